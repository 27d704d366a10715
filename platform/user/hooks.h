// Hooks for tests and tools: they see message boxes and dialogs instead of a
// user. Without a hook, message boxes are real modal Qt message boxes.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

namespace platform::user {

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Called instead of showing a message box; its result is MessageBox's result.
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;
void SetMessageBoxHook(MessageBoxHook hook);  // an empty hook restores the real box

}  // namespace platform::user
