// Private profile files, with the documented semantics of the Windows
// functions. Each call reads the file afresh, and each write replaces it
// whole, atomically, so that a crash never leaves half a file behind.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/program.h"

namespace platform::kernel {
namespace {

std::string ConfigHome() {
    // A relative XDG_CONFIG_HOME is to be ignored.
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && configured[0] == '/') return configured;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "";
    }
    return std::string(home) + "/.config";
}

bool IsBareName(const char* fileName) { return !std::strchr(fileName, '/'); }

std::string ProfilePath(const char* fileName) {
    if (!IsBareName(fileName)) return fileName;
    return std::string(GetWindowsDirectoryPath()) + "/" + fileName;
}

// Creates the directory and any missing parents, private to the user.
bool MakeDirectories(const std::string& directory) {
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        std::string part = directory.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

ProfileDocument ReadDocument(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return ProfileDocument::Parse(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

ProfileDocument ReadProfile(const char* fileName) {
    return fileName ? ReadDocument(ProfilePath(fileName)) : ProfileDocument();
}

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void SyncDirectory(const std::string& directory) {
    int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

struct ProfilePlace {
    std::string directory;
    std::string name;  // the file's own name, without the directory

    static ProfilePlace Of(const std::string& path) {
        size_t slash = path.rfind('/');
        if (slash == std::string::npos) return {".", path};
        return {path.substr(0, slash ? slash : 1), path.substr(slash + 1)};
    }
    std::string In(const std::string& fileName) const { return directory + "/" + fileName; }
    // One temporary name per profile: a write killed midway leaves at most
    // this one file behind, and the next write reuses it.
    std::string Temporary() const { return In("." + name + ".new"); }
    // Earlier writes named their temporary files as mkstemp does: the
    // profile's name, a dot and six letters or digits.
    bool IsEarlierTemporary(std::string_view fileName) const {
        const std::string prefix = "." + name + ".";
        if (fileName.size() != prefix.size() + 6 || !fileName.starts_with(prefix)) return false;
        return std::all_of(fileName.begin() + long(prefix.size()), fileName.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    }
};

bool IsStillNamed(int descriptor, const std::string& path) {
    struct stat opened, named;
    return fstat(descriptor, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool Lock(int descriptor) {
    while (flock(descriptor, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Opens the temporary file emptied, private to the user (as a file holding
// the scrambled password must be) and locked against other writers. A
// writer that waited for the lock may find that the file it opened has
// become the profile meanwhile: it opens the name again.
int OpenTemporary(const std::string& temporary) {
    for (;;) {
        int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0) return -1;
        if (!Lock(descriptor)) {
            close(descriptor);
            return -1;
        }
        if (IsStillNamed(descriptor, temporary)) {
            if (fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 && ftruncate(descriptor, 0) == 0) return descriptor;
            close(descriptor);
            return -1;
        }
        close(descriptor);
    }
}

void RemoveEarlierTemporaries(const ProfilePlace& place) {
    DIR* directory = opendir(place.directory.c_str());
    if (!directory) return;
    while (const dirent* entry = readdir(directory))
        if (place.IsEarlierTemporary(entry->d_name)) unlink(place.In(entry->d_name).c_str());
    closedir(directory);
}

// Writes the temporary file beside the profile and renames it over the old
// one; the rename releases the temporary name for the next writer.
bool ReplaceFile(const std::string& path, std::string_view text) {
    const ProfilePlace place = ProfilePlace::Of(path);
    const std::string temporary = place.Temporary();
    int descriptor = OpenTemporary(temporary);
    if (descriptor < 0) return false;
    bool written = WriteAll(descriptor, text) && fsync(descriptor) == 0;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        close(descriptor);
        return false;
    }
    close(descriptor);
    SyncDirectory(place.directory);
    RemoveEarlierTemporaries(place);
    return true;
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
    size_t copied = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied);
}

// Names one after another, each ended by a NUL, and a NUL after the last. A
// list that does not fit is cut and ended by two NULs; the count is then
// size - 2, as documented.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    std::string list;
    for (const std::string& name : names) list += name + '\0';
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<DWORD>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = buffer[size - 1] = '\0';
    return size - 2;
}

// As documented, trailing blanks of the default are dropped.
std::string_view DefaultText(LPCSTR defaultText) {
    std::string_view text = defaultText ? defaultText : "";
    size_t last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// Read as the 16-bit function read it: an optional sign, then decimal digits
// up to the first other character, so "12abc" reads 12 and "abc" reads 0. The
// digits are taken modulo 65536 and the result as a signed 16-bit number, so
// "40000" reads -25536 and every value reads the same through int and
// int16_t.
int ReadProfileInteger(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    uint16_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        magnitude = static_cast<uint16_t>(magnitude * 10 + (c - '0'));
    }
    return static_cast<int16_t>(negative ? static_cast<uint16_t>(-magnitude) : magnitude);
}

// A line break inside a section, key or value would make lines of its own:
// a value coming from outside could add keys to the file.
bool FitsOnOneLine(LPCSTR text) { return !text || !std::strpbrk(text, "\r\n"); }

}  // namespace
}  // namespace platform::kernel

using namespace platform::kernel;

const char* GetWindowsDirectoryPath() {
    // Worked out on each call, since the environment may change.
    static std::string directory;
    const std::string& folder = ProfileFolder();
    directory = folder.empty() ? ConfigHome() : ConfigHome() + "/" + folder;
    return directory.c_str();
}

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                              DWORD size, LPCSTR fileName) {
    if (!buffer || size == 0) return 0;
    ProfileDocument profile = ReadProfile(fileName);
    if (!section) return CopyList(profile.Sections(), buffer, size);
    if (!key) return CopyList(profile.Keys(section), buffer, size);
    auto value = profile.Value(section, key);
    return CopyText(value ? std::string_view(*value) : DefaultText(defaultText), buffer, size);
}

// A key whose value is empty reads as missing, as documented.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    auto value = section && key ? ReadProfile(fileName).Value(section, key) : std::nullopt;
    if (!value || value->empty()) return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(ReadProfileInteger(*value));
}

// A NULL key removes the whole section, a NULL text the key.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR fileName) {
    if (!section || !fileName) return FALSE;
    if (!FitsOnOneLine(section) || !FitsOnOneLine(key) || !FitsOnOneLine(text)) return FALSE;
    std::string path = ProfilePath(fileName);
    ProfileDocument profile = ReadDocument(path);
    if (!key) {
        if (!profile.RemoveSection(section)) return TRUE;
    } else if (!text) {
        if (!profile.RemoveKey(section, key)) return TRUE;
    } else {
        profile.SetValue(section, key, text);
    }
    if (IsBareName(fileName) && !MakeDirectories(GetWindowsDirectoryPath())) return FALSE;
    return ReplaceFile(path, profile.Text());
}
