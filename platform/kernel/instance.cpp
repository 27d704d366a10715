// ClaimInstance: an exclusive flock on a file in the user's runtime folder,
// named for the display. The descriptor is close-on-exec, so programs the
// holder starts (the web browser) do not keep the claim alive after it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/kernel/instance.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program.h"

namespace platform::kernel {
namespace {

// The user's own, and closed to everyone else: a lock in a folder others
// can write to could be planted and held by them, keeping the user's saver
// from ever starting.
bool IsPrivateFolder(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && !(info.st_mode & (S_IWGRP | S_IWOTH));
}

bool IsPrivateFolder(const char* path) {
    struct stat info;
    return path && path[0] == '/' && stat(path, &info) == 0 && IsPrivateFolder(info);
}

// $XDG_RUNTIME_DIR when it is the user's private folder, as it should be;
// else a private folder of this user's under /tmp, made for the purpose.
// Empty when neither can be had.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime)) return runtime;
    std::string folder = "/tmp/" + ProgramName() + "-" + std::to_string(geteuid());
    mkdir(folder.c_str(), 0700);
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !IsPrivateFolder(info)) return "";
    if (runtime && *runtime)
        std::fprintf(stderr, "%s: $XDG_RUNTIME_DIR (%s) is not a private folder of this user's: using %s\n",
                     ProgramName().c_str(), runtime, folder.c_str());
    return folder;
}

bool IsLocalHost(std::string_view host) {
    if (host.empty() || host == "unix" || host == "localhost" || host == "127.0.0.1") return true;
    char own[256];
    return gethostname(own, sizeof own) == 0 && host == std::string_view(own);
}

// The display the program shows on, as a file-name part ("x11-:0").
std::string DisplayKey() {
    std::string key;
    if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) key = "x11-" + X11ServerName(x11);
    else if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) key = std::string("wayland-") + wayland;
    else key = "none";
    for (char& c : key)
        if (c == '/') c = '_';
    return key;
}

}  // namespace

std::string X11ServerName(std::string_view display) {
    // A socket path names its server by the number after "X".
    if (display.starts_with('/')) {
        size_t x = display.rfind("/X");
        std::string_view number = x == std::string_view::npos ? "" : display.substr(x + 2);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
            return std::string(display);
        return ":" + std::string(number);
    }
    size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::string(display);
    std::string_view host = display.substr(0, colon);
    // "unix/host:0" and "tcp/host:0" name the transport first.
    if (size_t slash = host.find('/'); slash != std::string_view::npos) host = host.substr(slash + 1);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    return std::string(IsLocalHost(host) ? "" : host) + ":" + std::string(number);
}

namespace {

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
    // Only a lock of the user's own can keep the program from running.
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid()) {
        close(fd);
        return TRUE;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return heldElsewhere ? FALSE : TRUE;
    }
    // The descriptor stays open, and the lock held, until the process ends.
    HeldNames().insert(name);
    return TRUE;
}
