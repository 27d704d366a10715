// RegQueryValue on HKEY_CLASSES_ROOT, answered from the freedesktop
// associations through GIO: the two questions a program asks to find the
// web browser.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstring>
#include <optional>
#include <string>
#include <strings.h>

#include "platform/shell/command_line.h"
#include "platform/shell/shell.h"

namespace platform::shell {
namespace {

constexpr const char* kOpenCommand = "\\shell\\open\\command";

std::optional<std::string> DefaultBrowserId() {
    GAppInfo* app = g_app_info_get_default_for_type("text/html", FALSE);
    if (!app) app = g_app_info_get_default_for_type("x-scheme-handler/http", FALSE);
    if (!app) return std::nullopt;
    const char* id = g_app_info_get_id(app);
    std::optional<std::string> answer;
    if (id) answer = id;
    g_object_unref(app);
    return answer;
}

std::optional<std::string> OpenCommandOf(const std::string& id) {
    GDesktopAppInfo* app = g_desktop_app_info_new(id.c_str());
    if (!app) return std::nullopt;
    const char* command = g_app_info_get_commandline(G_APP_INFO(app));
    std::optional<std::string> answer;
    if (command) answer = WithoutFieldCodes(command);
    g_object_unref(app);
    return answer;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && strncasecmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

std::optional<std::string> ClassesRootValue(std::string_view key) {
    if (strcasecmp(std::string(key).c_str(), ".htm") == 0) return DefaultBrowserId();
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
