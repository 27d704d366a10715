// What the platform keeps for a run (the window table, the message queue, the
// GDI handles, the class library's maps...): each part keeps its state here,
// made on first use, and the session (platform/session) that owns the whole
// destroys it when it ends, the parts in the reverse order of their making,
// before the window system behind them goes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::kernel {

class SessionState {
public:
    SessionState() = default;
    ~SessionState();
    SessionState(const SessionState&) = delete;
    SessionState& operator=(const SessionState&) = delete;

    template <class T>
    T& Get() {
        const size_t slot = SlotOf<T>();
        if (slot >= m_parts.size()) m_parts.resize(slot + 1);
        if (!m_parts[slot]) {
            // T's constructor may make other parts first: those go after it.
            auto part = std::make_unique<Holder<T>>();
            m_parts[slot] = std::move(part);
            m_made.push_back(slot);
        }
        return static_cast<Holder<T>&>(*m_parts[slot]).value;
    }

private:
    struct Part {
        virtual ~Part() = default;
    };
    template <class T>
    struct Holder final : Part {
        T value{};
    };

    static size_t NewSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NewSlot();
        return slot;
    }

    std::vector<std::unique_ptr<Part>> m_parts;
    std::vector<size_t> m_made;
};

// Installed by the session for its lifetime; returns the one it replaces.
SessionState* UseSessionState(SessionState* state);
// The session's state; without a session (a tool that only decodes), one
// for the process.
SessionState& CurrentSessionState();

// The running session's part of type T.
template <class T>
T& SessionPart() {
    return CurrentSessionState().Get<T>();
}

}  // namespace platform::kernel
