/*
 * Turns a command line, and the window id found in the environment, into a request for the display
 * mode. An empty line or a root switch uses the environment's window, while the window-id switches
 * carry their own. The caller gets nothing back when the line belongs to other switches, else a
 * window or an error text.
 */
#include "app/display_mode.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

// X11 window ids are decimal or 0x hex and fit in 29 bits; 0 is no window.
std::optional<DWORD> ParseWindowId(const CString& text) {
    const char* begin = text;
    // strtoull would accept a sign and wrap, so "-18446744073709551615" would pass as window 1.
    if (!*begin || *begin == '-' || *begin == '+' || *begin == ' ') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(begin, &end, 0);
    if (errno != 0 || *end != '\0' || value == 0 || value > 0x1FFFFFFFull) return std::nullopt;
    return static_cast<DWORD>(value);
}

DisplayModeRequest WindowNamed(const CString& text, LPCSTR source) {
    DisplayModeRequest request;
    if (auto window = ParseWindowId(text)) request.window = *window;
    else request.error = CString("quorvane: ") + source + " \"" + text + "\" is not a window id\n";
    return request;
}

}  // namespace

std::optional<DisplayModeRequest> ParseDisplayMode(const CString& commandLine, const char* environmentWindow) {
    const bool fromEnvironment = environmentWindow && *environmentWindow;
    if (commandLine.IsEmpty() || commandLine == "--root" || commandLine == "-root") {
        if (fromEnvironment) return WindowNamed(environmentWindow, "XSCREENSAVER_WINDOW");
        // With neither a switch nor the variable, the line is left for the settings dialog.
        if (commandLine.IsEmpty()) return std::nullopt;
        return DisplayModeRequest{};
    }
    for (LPCSTR option : {"-window-id ", "--window-id "}) {
        const CString prefix = option;
        if (commandLine.Left(prefix.GetLength()) == prefix)
            return WindowNamed(commandLine.Mid(prefix.GetLength()), "the window id");
    }
    if (commandLine == "-window-id" || commandLine == "--window-id")
        return DisplayModeRequest{0, "quorvane: " + commandLine + " wants a window id\n"};
    return std::nullopt;
}
