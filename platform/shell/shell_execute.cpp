// ShellExecute's "open": the desktop's own handler for a file or an address,
// found and started by GIO, as the desktop's opener does.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstring>
#include <string>

#include "platform/shell/desktop_apps.h"
#include "platform/shell/shell.h"

namespace platform::shell {
namespace {

// Any value above 32 says "started"; 16-bit Windows gave the instance.
constexpr uintptr_t kStarted = 33;

HINSTANCE Result(uintptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

bool IsAddress(const char* file) { return g_uri_peek_scheme(file) != nullptr; }

uintptr_t OpenWithDefaultHandler(GFile* target) {
    GError* error = nullptr;
    GAppInfo* handler = g_file_query_default_handler(target, nullptr, &error);
    if (!handler) {
        bool missing = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND);
        g_clear_error(&error);
        return missing ? SE_ERR_FNF : SE_ERR_NOASSOC;
    }
    uintptr_t result = SE_ERR_NOASSOC;
    if (!RunsInTerminal(handler)) {
        GList files = {target, nullptr, nullptr};
        result = g_app_info_launch(handler, &files, nullptr, &error) ? kStarted : SE_ERR_NOASSOC;
        g_clear_error(&error);
    }
    g_object_unref(handler);
    return result;
}

}  // namespace
}  // namespace platform::shell

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int) {
    using namespace platform::shell;
    if (!file || !*file) return Result(SE_ERR_FNF);
    if (operation && std::strcmp(operation, "open") != 0) return Result(SE_ERR_NOASSOC);
    GFile* target = IsAddress(file) ? g_file_new_for_uri(file) : g_file_new_for_path(file);
    uintptr_t result = OpenWithDefaultHandler(target);
    g_object_unref(target);
    return Result(result);
}
