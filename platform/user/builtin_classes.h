// Inside USER: the system's own window classes (controls and dialogs).
#pragma once

#include "platform/user/user.h"

namespace platform::user {

// The class of dialog boxes made from templates.
constexpr LPCSTR kDialogClass = "#32770";

// Registers the control classes once; called before any class look-up.
void RegisterBuiltinClasses();
void RegisterClassRecord(const WNDCLASS& info);

}  // namespace platform::user
