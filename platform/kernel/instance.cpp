// ClaimInstance: an exclusive flock on a file in the user's runtime folder,
// named for the display. The descriptor is close-on-exec, so programs the
// holder starts (the web browser) do not keep the claim alive after it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/program.h"

namespace platform::kernel {
namespace {

bool IsAbsoluteFolder(const char* path) {
    struct stat info;
    return path && path[0] == '/' && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// $XDG_RUNTIME_DIR, or else a private folder of this user's under /tmp.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsAbsoluteFolder(runtime)) return runtime;
    std::string folder = "/tmp/" + ProgramName() + "-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return "";
    return folder;
}

// An X display without its screen number: ":0.0" and ":0" are one display.
std::string WithoutScreen(std::string display) {
    size_t colon = display.rfind(':');
    size_t dot = display.rfind('.');
    if (colon != std::string::npos && dot != std::string::npos && dot > colon) display.erase(dot);
    return display;
}

// The display the program shows on, as a file-name part ("x11-:0").
std::string DisplayKey() {
    std::string key;
    if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) key = "x11-" + WithoutScreen(x11);
    else if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) key = std::string("wayland-") + wayland;
    else key = "none";
    for (char& c : key)
        if (c == '/') c = '_';
    return key;
}

std::set<std::string>& HeldNames() {
    static std::set<std::string> held;
    return held;
}

// The lock file of the claim, or "" without a runtime folder.
std::string InstanceLockPath(LPCSTR name) {
    std::string folder = RuntimeFolder();
    return folder.empty() ? folder : folder + "/" + name + "-" + DisplayKey() + ".lock";
}

}  // namespace
}  // namespace platform::kernel

BOOL IsInstanceClaimed(LPCSTR name) {
    using namespace platform::kernel;
    if (HeldNames().contains(name)) return TRUE;
    std::string path = InstanceLockPath(name);
    int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return FALSE;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

BOOL ClaimInstance(LPCSTR name) {
    using namespace platform::kernel;
    if (HeldNames().contains(name)) return TRUE;
    std::string path = InstanceLockPath(name);
    if (path.empty()) return TRUE;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return TRUE;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return heldElsewhere ? FALSE : TRUE;
    }
    // The descriptor stays open, and the lock held, until the process ends.
    HeldNames().insert(name);
    return TRUE;
}
