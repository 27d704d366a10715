// Prints what FindDefaultBrowser answers in this process's desktop, then
// launches DEFAULT_BROWSER_PROBE_SITE with it as the saver does, cancelling
// every file dialog: "launched L dialogs D".
#include <cstdio>
#include <cstdlib>

#include "content/browser.h"
#include "platform/user/hooks.h"

int main() {
    CString browser = FindDefaultBrowser();
    std::printf("%s\n", static_cast<LPCSTR>(browser));
    const char* site = std::getenv("DEFAULT_BROWSER_PROBE_SITE");
    if (!site) return 0;
    int dialogs = 0;
    platform::user::SetFileDialogHook([&dialogs](const platform::user::FileDialogCall&) {
        ++dialogs;
        return std::optional<std::string>();
    });
    BOOL launched = LaunchBrowserLoop(nullptr, browser, site);
    std::printf("launched %d dialogs %d\n", launched ? 1 : 0, dialogs);
    return 0;
}
