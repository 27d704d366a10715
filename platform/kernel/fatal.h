// Inside the platform: how FatalAppExit shows its text. USER installs a hook
// that shows a message box; without one the text goes to the standard error.
#pragma once

namespace platform::kernel {

void SetFatalMessageHook(void (*show)(const char* text));

}  // namespace platform::kernel
