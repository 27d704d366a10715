// Private profile files, with the documented semantics of the Windows
// functions, over the file access of profile_file.cpp.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/program.h"
#include "platform/kernel/start_trace.h"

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

const ProfileDocument& ReadProfile(const char* fileName) {
    static const ProfileDocument kNone;
    start_trace::Span span("profile");
    return fileName ? ReadProfileFile(ProfilePath(fileName)).document : kNone;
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

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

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
    const ProfileDocument& profile = ReadProfile(fileName);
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
    if (!section || !fileName) return Fail(ERROR_INVALID_PARAMETER);
    if (!FitsOnOneLine(section) || !FitsOnOneLine(key) || !FitsOnOneLine(text)) return Fail(ERROR_INVALID_PARAMETER);
    if (IsBareName(fileName) && !MakeDirectories(GetWindowsDirectoryPath())) return Fail(ErrorCodeOf(errno));
    DWORD error = ChangeProfileFile(ProfilePath(fileName), [&](ProfileDocument& profile) {
        if (!key) return profile.RemoveSection(section);
        if (!text) return profile.RemoveKey(section, key);
        profile.SetValue(section, key, text);
        return true;
    });
    SetLastError(error);
    return error == ERROR_SUCCESS;
}
