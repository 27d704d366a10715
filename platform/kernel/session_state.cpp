#include "platform/kernel/session_state.h"

#include <utility>

namespace platform::kernel {
namespace {
SessionState* g_current = nullptr;
}

size_t SessionState::NewSlot() {
    static size_t next = 0;
    return next++;
}

// A part's destructor may reach for a part already gone, which is then made
// anew (empty) and destroyed in its turn.
SessionState::~SessionState() {
    while (!m_made.empty()) {
        const size_t slot = m_made.back();
        m_made.pop_back();
        std::unique_ptr<Part> part = std::move(m_parts[slot]);
        part.reset();
    }
}

SessionState* UseSessionState(SessionState* state) { return std::exchange(g_current, state); }

SessionState& CurrentSessionState() {
    // It holds nothing of a window system, and static objects (a program's
    // fonts, say) may still ask for it as the program ends.
    static SessionState* const withoutSession = new SessionState;
    return g_current ? *g_current : *withoutSession;
}

}  // namespace platform::kernel
