#include "platform/kernel/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/kernel.h"

namespace platform::kernel {
namespace {

void (*g_showFatalMessage)(const char*) = nullptr;

}  // namespace

void SetFatalMessageHook(void (*show)(const char* text)) { g_showFatalMessage = show; }

}  // namespace platform::kernel

// Ends at once, without running destructors: the program is in a state it
// cannot go on from, and tearing down its windows could fail in turn.
void FatalAppExit(UINT action, LPCSTR text) {
    using platform::kernel::g_showFatalMessage;
    if (text && *text) {
        if (g_showFatalMessage)
            g_showFatalMessage(text);
        else
            std::fprintf(stderr, "%s\n", text);
    }
    std::fflush(nullptr);
    std::_Exit(1);
}
