// The profile on disk. Every read and change of a file takes a lock on the
// file itself (shared to read, exclusive to change) and checks, once it has
// the lock, that the name still leads to the file it locked: a writer
// replaces the file by renaming a finished copy over it, so one that waited
// for the lock may hold a file no name leads to any more, and opens the
// name again. A file with several hard links is rewritten in place instead,
// so that every name keeps seeing it.
#include "platform/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>

#include "platform/kernel/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program.h"

namespace platform::kernel {
namespace {

// As many as the system itself follows.
constexpr int kMostLinks = 40;
constexpr mode_t kPrivate = S_IRUSR | S_IWUSR;

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// What tells one state of a file from another without reading it.
struct Identity {
    dev_t device;
    ino_t inode;
    off_t size;
    int64_t modifiedNs;

    static Identity Of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size,
                int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
    }
    bool operator==(const Identity&) const = default;
};

// A file changed within this time may change again without its identity
// showing it (timestamps are coarser than a write): it is read again.
constexpr int64_t kSettledNs = 2'000'000'000;

bool IsSettled(const struct stat& info) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return Identity::Of(info).modifiedNs < int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec - kSettledNs;
}

bool IsOwn(const struct stat& info) { return info.st_uid == geteuid(); }

// A folder the user can trust: their own, and closed to other users. A
// missing one is no danger: nothing can be read from it.
DWORD CheckFolder(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return errno == ENOENT ? ERROR_SUCCESS : ErrorCodeOf(errno);
    if (!S_ISDIR(info.st_mode)) return ERROR_PATH_NOT_FOUND;
    if (!IsOwn(info) || (info.st_mode & (S_IWGRP | S_IWOTH))) return ERROR_INVALID_OWNER;
    return ERROR_SUCCESS;
}

struct Location {
    std::string file;                 // the path with every symbolic link followed
    std::optional<struct stat> info;  // none while the file does not exist
    DWORD error = ERROR_SUCCESS;
};

// Follows symbolic links to the file they lead to, which need not exist
// yet (writing creates it there); the folder of each step must be the
// user's own, and so must the file.
Location Locate(const std::string& path) {
    Location location{path, std::nullopt};
    for (int links = 0; links <= kMostLinks; ++links) {
        if ((location.error = CheckFolder(FolderOf(location.file)))) return location;
        struct stat info;
        if (lstat(location.file.c_str(), &info) != 0) {
            location.error = errno == ENOENT ? ERROR_SUCCESS : ErrorCodeOf(errno);
            return location;
        }
        if (!S_ISLNK(info.st_mode)) {
            location.info = info;
            if (!IsOwn(info)) location.error = ERROR_INVALID_OWNER;
            return location;
        }
        char target[PATH_MAX];
        ssize_t length = readlink(location.file.c_str(), target, sizeof target);
        if (length < 0 || length == sizeof target) {
            location.error = length < 0 ? ErrorCodeOf(errno) : ERROR_CANT_RESOLVE_FILENAME;
            return location;
        }
        std::string next(target, static_cast<size_t>(length));
        location.file = next.front() == '/' ? next : FolderOf(location.file) + "/" + next;
    }
    location.error = ERROR_CANT_RESOLVE_FILENAME;
    return location;
}

// What can be told of a file before opening it: opening a FIFO would wait
// for a writer, and a device or a huge file is no profile.
DWORD CheckFileKind(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return ERROR_BAD_FILE_TYPE;
    if (static_cast<size_t>(info.st_size) > kLargestProfile) return ERROR_FILE_TOO_LARGE;
    return ERROR_SUCCESS;
}

class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_descriptor(other.m_descriptor) { other.m_descriptor = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    int Get() const { return m_descriptor; }
    bool IsOpen() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

bool LockAs(int descriptor, int operation) {
    while (flock(descriptor, operation) != 0)
        if (errno != EINTR) return false;
    return true;
}

bool IsStillNamed(int descriptor, const std::string& path) {
    struct stat opened, named;
    return fstat(descriptor, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

struct LockedFile {
    Descriptor descriptor;
    bool created = false;  // by this change: an empty file to take the lock on
    DWORD error = ERROR_SUCCESS;
};

enum class Access { kRead, kChange };

// Opens the file and locks it. A change of a file that does not exist yet
// creates it empty, so that there is a file to hold the lock on.
LockedFile OpenLocked(const std::string& file, Access access) {
    for (;;) {
        LockedFile locked;
        const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
        locked.descriptor = Descriptor(open(file.c_str(), flags));
        if (!locked.descriptor.IsOpen() && errno == ENOENT && access == Access::kChange) {
            locked.descriptor = Descriptor(open(file.c_str(), flags | O_CREAT | O_EXCL, kPrivate));
            if (!locked.descriptor.IsOpen() && errno == EEXIST) continue;
            if (!locked.descriptor.IsOpen() && errno == ENOENT) errno = ENOTDIR;
            locked.created = locked.descriptor.IsOpen();
        }
        if (!locked.descriptor.IsOpen()) {
            locked.error = ErrorCodeOf(errno);
            return locked;
        }
        struct stat info;
        if (fstat(locked.descriptor.Get(), &info) != 0) locked.error = ErrorCodeOf(errno);
        else locked.error = CheckFileKind(info);
        if (locked.error) return locked;
        if (!LockAs(locked.descriptor.Get(), access == Access::kChange ? LOCK_EX : LOCK_SH)) {
            locked.error = ERROR_LOCK_VIOLATION;
            return locked;
        }
        if (IsStillNamed(locked.descriptor.Get(), file)) return locked;
    }
}

DWORD ReadContents(int descriptor, std::string* text) {
    struct stat info;
    if (fstat(descriptor, &info) != 0) return ErrorCodeOf(errno);
    if (DWORD error = CheckFileKind(info)) return error;
    text->clear();
    char buffer[16384];
    for (;;) {
        ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EIO ? ERROR_READ_FAULT : ErrorCodeOf(errno);
        if (got == 0) return ERROR_SUCCESS;
        text->append(buffer, static_cast<size_t>(got));
        if (text->size() > kLargestProfile) return ERROR_FILE_TOO_LARGE;
    }
}

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteWhole(int descriptor, std::string_view text) {
    return lseek(descriptor, 0, SEEK_SET) == 0 && ftruncate(descriptor, 0) == 0 && WriteAll(descriptor, text) &&
           fsync(descriptor) == 0;
}

void SyncFolder(const std::string& folder) {
    Descriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.IsOpen()) fsync(descriptor.Get());
}

DWORD Failed(int systemError) { return ErrorCodeOf(systemError); }

// The finished copy is written under the one temporary name of this
// profile; a copy left by a writer that was killed is replaced.
DWORD ReplaceByRename(const std::string& file, std::string_view text) {
    const std::string folder = FolderOf(file);
    const std::string temporary = folder + "/." + NameOf(file) + ".new";
    if (unlink(temporary.c_str()) != 0 && errno != ENOENT) return Failed(errno);
    Descriptor descriptor(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivate));
    if (!descriptor.IsOpen()) return Failed(errno);
    // It holds the scrambled password: private whatever the umask.
    if (fchmod(descriptor.Get(), kPrivate) != 0 || !WriteWhole(descriptor.Get(), text) ||
        std::rename(temporary.c_str(), file.c_str()) != 0) {
        DWORD failed = Failed(errno);
        unlink(temporary.c_str());
        return failed;
    }
    SyncFolder(folder);
    return ERROR_SUCCESS;
}

// A write that fails midway puts the old text back.
DWORD RewriteInPlace(const std::string& file, std::string_view text, std::string_view old) {
    Descriptor descriptor(open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!descriptor.IsOpen()) return Failed(errno);
    if (fchmod(descriptor.Get(), kPrivate) != 0 || !WriteWhole(descriptor.Get(), text)) {
        DWORD failed = Failed(errno);
        WriteWhole(descriptor.Get(), old);
        return failed;
    }
    return ERROR_SUCCESS;
}

struct CachedRead {
    std::optional<Identity> identity;
    ProfileRead read;
};

std::map<std::string, CachedRead>& Cache() {
    static auto* cache = new std::map<std::string, CachedRead>;
    return *cache;
}

void WarnOnce(const std::string& path, DWORD error) {
    static auto* warned = new std::set<std::string>;
    if (!warned->insert(path).second) return;
    char reason[256] = "";
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                  sizeof reason, nullptr);
    std::fprintf(stderr, "%s: %s cannot be used: %s The defaults are used, and the file is left as it is.\n",
                 ProgramName().c_str(), path.c_str(), reason);
}

ProfileRead ReadLocated(const Location& location, std::optional<Identity>* identity) {
    if (location.error || !location.info) return {{}, location.error};
    if (DWORD error = CheckFileKind(*location.info)) return {{}, error};
    LockedFile locked = OpenLocked(location.file, Access::kRead);
    if (locked.error) return {{}, locked.error};
    std::string text;
    if (DWORD error = ReadContents(locked.descriptor.Get(), &text)) return {{}, error};
    struct stat info;
    if (fstat(locked.descriptor.Get(), &info) == 0 && IsSettled(info)) *identity = Identity::Of(info);
    return {ProfileDocument::Parse(text)};
}

}  // namespace

const ProfileRead& ReadProfileFile(const std::string& path) {
    CachedRead& cached = Cache()[path];
    Location location = Locate(path);
    std::optional<Identity> now;
    if (location.info) now = Identity::Of(*location.info);
    if (!now || !cached.identity || *now != *cached.identity) {
        cached.identity.reset();
        cached.read = ReadLocated(location, &cached.identity);
    }
    if (cached.read.error) WarnOnce(path, cached.read.error);
    return cached.read;
}

DWORD ChangeProfileFile(const std::string& path, const std::function<bool(ProfileDocument&)>& change) {
    Location location = Locate(path);
    if (location.error) return location.error;
    LockedFile locked = OpenLocked(location.file, Access::kChange);
    if (locked.error) return locked.error;
    // The empty file made to hold the lock goes when nothing replaces it.
    auto abandon = [&](DWORD error) {
        if (locked.created && IsStillNamed(locked.descriptor.Get(), location.file)) unlink(location.file.c_str());
        return error;
    };
    std::string old;
    if (DWORD error = ReadContents(locked.descriptor.Get(), &old)) return abandon(error);
    ProfileDocument document = ProfileDocument::Parse(old);
    if (!change(document)) return abandon(ERROR_SUCCESS);

    struct stat info;
    if (fstat(locked.descriptor.Get(), &info) != 0) return abandon(ErrorCodeOf(errno));
    if (!(info.st_mode & S_IWUSR)) return ERROR_WRITE_PROTECT;
    const std::string text = document.Text();
    DWORD error = info.st_nlink > 1 ? RewriteInPlace(location.file, text, old) : ReplaceByRename(location.file, text);
    if (error) return abandon(error);
    // Just written, it is not settled: the next read reads it.
    Cache().erase(path);
    return ERROR_SUCCESS;
}

}  // namespace platform::kernel
