// MessageBox: the window system's modal message box, or the test hook's answer. The
// owner takes no input while the box is up. FatalAppExit shows its text in
// one before the program ends.
#include <utility>

#include "platform/kernel/fatal.h"
#include "platform/user/hooks.h"
#include "platform/user/modal_loop.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

MessageBoxHook g_hook;

void ShowFatalMessage(const char* text) { MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONHAND | MB_SYSTEMMODAL); }

const bool g_fatalMessagesShown = (kernel::SetFatalMessageHook(ShowFatalMessage), true);

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return std::exchange(g_hook, std::move(hook)); }

}  // namespace platform::user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    platform::user::MessageBoxCall call{owner, text ? text : "", caption ? caption : "Error", type};
    if (platform::user::g_hook) return platform::user::g_hook(call);
    bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    int result = platform::user::Windows().ShowMessageBox(
        call, platform::user::HostOf(owner),
        [](const std::function<bool()>& closed) { platform::user::RunModalLoop(nullptr, closed); });
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    return result;
}
