// Inside USER: the system's own window classes (controls).
#pragma once

#include "platform/user/user.h"

namespace platform::user {

// Registers the control classes once; called before any class look-up.
void RegisterBuiltinClasses();
void RegisterClassRecord(const WNDCLASS& info);

}  // namespace platform::user
