// Reading files by name: OpenFile's search for a bare name, and the
// descriptor-level reads behind HFILE.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"

namespace platform::kernel {
namespace {

constexpr WORD kErrorFileNotFound = 2;
constexpr WORD kErrorAccessDenied = 5;

// readlink adds no NUL, so the string is built from the returned length. An empty result means the
// link could not be read.
std::string ProgramPath() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    return std::string(path, static_cast<size_t>(length));
}

std::string ProgramDirectory() {
    std::string program = ProgramPath();
    if (program.empty()) return ".";
    // "/opt/app/prog" gives "/opt/app". A program directly under the root gives "", which still
    // works once the caller adds "/" and the name.
    return program.substr(0, program.rfind('/'));
}

// A name with a directory is taken as it stands; a bare one is looked for in
// the current directory, the program's directory and the Windows directory.
std::vector<std::string> Candidates(const std::string& name) {
    if (name.find('/') != std::string::npos) return {name};
    // The order matters: OpenFile takes the first of these that opens, so a file in the current
    // directory hides one of the same name elsewhere.
    return {name, ProgramDirectory() + "/" + name,
            std::string(GetWindowsDirectoryPath()) + "/" + name};
}

std::string FullPath(const std::string& path) {
    // front() needs a non-empty path, which OpenFile ensures by refusing empty names before it
    // searches.
    if (path.front() == '/') return path;
    char directory[PATH_MAX];
    return getcwd(directory, sizeof directory) ? std::string(directory) + "/" + path : path;
}

void Describe(OFSTRUCT* info, WORD error, const std::string& path) {
    if (!info) return;
    *info = OFSTRUCT{};
    info->cBytes = sizeof(OFSTRUCT);
    info->fFixedDisk = 1;
    info->nErrCode = error;
    // The structure was zeroed above, so the last byte stays NUL even when the path is cut to 127
    // bytes.
    std::strncpy(info->szPathName, path.c_str(), OFS_MAXPATHNAME - 1);
}

// Only regular files open: a directory of the same name is passed over.
int OpenRegularFile(const std::string& path) {
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (descriptor >= 0 && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(descriptor);
        // Set after close, which may itself change errno. OpenFile reads errno next, and this
        // makes a directory count as not found rather than as access denied.
        errno = ENOENT;
        return -1;
    }
    return descriptor;
}

}  // namespace
}  // namespace platform::kernel

using namespace platform::kernel;

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
    if (!fileName || !*fileName) {
        Describe(info, kErrorFileNotFound, "");
        return HFILE_ERROR;
    }
    WORD error = kErrorFileNotFound;
    for (const std::string& path : Candidates(fileName)) {
        int descriptor = OpenRegularFile(path);
        if (descriptor >= 0) {
            Describe(info, 0, FullPath(path));
            if (!(style & OF_EXIST)) return descriptor;
            close(descriptor);
            // Not a descriptor, merely a value other than HFILE_ERROR: the file is already closed
            // and the caller must not read from or close this result.
            return 1;
        }
        // Once a candidate was refused, a later one that is merely missing does not hide it, so
        // the caller hears of the refusal unless some candidate opens.
        if (errno == EACCES) error = kErrorAccessDenied;
    }
    Describe(info, error, fileName);
    return HFILE_ERROR;
}

// Keeps reading until `count` bytes are in, since a single read may return fewer. A result below
// `count` therefore means the end of the file was reached.
UINT _lread(HFILE file, void* buffer, UINT count) {
    auto* bytes = static_cast<char*>(buffer);
    UINT total = 0;
    while (total < count) {
        ssize_t got = read(file, bytes + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        // An error counts for the whole call, even when earlier rounds had already put bytes in
        // the buffer.
        if (got < 0) return static_cast<UINT>(HFILE_ERROR);
        if (got == 0) break;
        total += static_cast<UINT>(got);
    }
    return total;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return HFILE_ERROR;
    off_t position = lseek(file, offset, kWhence[origin]);
    // LONG has 32 bits, so a position beyond INT32_MAX cannot be returned and is reported as an
    // error instead of wrapping negative.
    return position < 0 || position > INT32_MAX ? HFILE_ERROR : static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) { return close(file) == 0 ? 0 : HFILE_ERROR; }

DWORD GetModuleFileName(HINSTANCE module, LPSTR fileName, DWORD size) {
    if (!fileName || size == 0 || (module && module != GetProgramInstance())) return 0;
    std::string program = platform::kernel::ProgramPath();
    // One byte is kept for the NUL: with size 8, "/opt/app/prog" is cut to "/opt/ap" and 7 is
    // returned. An unknown program path leaves an empty string and returns 0.
    size_t copied = std::min<size_t>(program.size(), size - 1);
    std::memcpy(fileName, program.data(), copied);
    fileName[copied] = '\0';
    return static_cast<DWORD>(copied);
}
