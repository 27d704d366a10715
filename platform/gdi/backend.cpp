#include "platform/gdi/backend.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform::gdi {
namespace {
GraphicsBackend* g_backend = nullptr;
}

GraphicsBackend* UseGraphicsBackend(GraphicsBackend* backend) { return std::exchange(g_backend, backend); }

bool HasGraphicsBackend() { return g_backend != nullptr; }

GraphicsBackend& Graphics() {
    // A program error, not a user's: every entry point starts a session first.
    if (!g_backend) {
        std::fputs("platform: drawing text before a session has started\n", stderr);
        std::abort();
    }
    return *g_backend;
}

}  // namespace platform::gdi
