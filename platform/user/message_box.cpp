// MessageBox: a real modal Qt message box, or the test hook's answer.
#include "platform/qt/message_box.h"
#include "platform/user/hooks.h"
#include "platform/user/user.h"

namespace platform::user {
namespace {
MessageBoxHook g_hook;
}

void SetMessageBoxHook(MessageBoxHook hook) { g_hook = std::move(hook); }

}  // namespace platform::user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    platform::user::MessageBoxCall call{owner, text ? text : "", caption ? caption : "Error", type};
    if (platform::user::g_hook) return platform::user::g_hook(call);
    return platform::qt::ShowMessageBox(call);
}
