// RegQueryValue on HKEY_CLASSES_ROOT, answered from the freedesktop
// associations through GIO: the two questions a program asks to find the
// web browser.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/shell/command_line.h"
#include "platform/shell/desktop_apps.h"
#include "platform/shell/shell.h"
#include "platform/kernel/ansi.h"

namespace platform::shell {
namespace {

constexpr const char* kOpenCommand = "\\shell\\open\\command";

// The browser asked for is the handler of web addresses; a desktop that
// names none may still name one for HTML files.
constexpr const char* kBrowserTypes[] = {"x-scheme-handler/http", "text/html"};

std::optional<std::string> IdOf(GAppInfo* app) {
    const char* id = g_app_info_get_id(app);
    if (!id) return std::nullopt;
    return std::string(id);
}

// The default application of a type, then the others that claim it outright
// (not by a parent type: every text editor handles text/plain).
std::optional<std::string> FirstWindowedAppFor(const char* type) {
    std::optional<std::string> found;
    if (GAppInfo* app = g_app_info_get_default_for_type(type, FALSE)) {
        if (!RunsInTerminal(app)) found = IdOf(app);
        g_object_unref(app);
    }
    if (found) return found;
    GList* apps = g_app_info_get_recommended_for_type(type);
    for (GList* at = apps; at && !found; at = at->next)
        if (!RunsInTerminal(G_APP_INFO(at->data))) found = IdOf(G_APP_INFO(at->data));
    g_list_free_full(apps, g_object_unref);
    return found;
}

std::optional<std::string> DefaultBrowserId() {
    for (const char* type : kBrowserTypes)
        if (auto id = FirstWindowedAppFor(type)) return id;
    return std::nullopt;
}

// The entry's Exec as a command line WinExec runs as the entry means it: its
// words in WinExec's quoting, the program found on PATH when it has no slash.
std::optional<std::string> OpenCommandOf(const std::string& id) {
    GDesktopAppInfo* app = g_desktop_app_info_new(id.c_str());
    if (!app) return std::nullopt;
    const char* exec = g_app_info_get_commandline(G_APP_INFO(app));
    std::vector<std::string> words = SplitDesktopExec(exec ? exec : "");
    g_object_unref(app);
    if (words.empty()) return std::nullopt;
    if (words[0].find('/') == std::string::npos) {
        gchar* found = g_find_program_in_path(words[0].c_str());
        if (!found) return std::nullopt;
        words[0] = found;
        g_free(found);
    }
    return JoinCommandLine(words);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && kernel::EqualAsciiNoCase(text.substr(text.size() - end.size()), end);
}

std::optional<std::string> ClassesRootValue(std::string_view key) {
    if (kernel::EqualAsciiNoCase(key, ".htm")) return DefaultBrowserId();
    if (EndsWithNoCase(key, kOpenCommand) && key.size() > std::strlen(kOpenCommand))
        return OpenCommandOf(std::string(key.substr(0, key.size() - std::strlen(kOpenCommand))));
    return std::nullopt;
}

}  // namespace
}  // namespace platform::shell

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG* size) {
    if (key != HKEY_CLASSES_ROOT || !subKey) return ERROR_BADKEY;
    std::optional<std::string> answer = platform::shell::ClassesRootValue(subKey);
    if (!answer) return ERROR_BADKEY;
    if (!size) return ERROR_CANTREAD;
    LONG needed = static_cast<LONG>(answer->size() + 1);
    if (!value || *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(value, answer->c_str(), answer->size() + 1);
    *size = needed;
    return ERROR_SUCCESS;
}
