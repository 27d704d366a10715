/*
 * Asks the X server, over Qt's connection, how long the user has been idle and whether something
 * else holds the screen, and suspends the server's screen saver on request. The questions wait for
 * their replies, and a missing connection, extension or reply ends in nullopt or false. The hold
 * is one object for the whole process, whose timer compares the idle time with the monitor's
 * timeouts.
 */
#include "platform/qt/x_screen_saver.h"

#include <xcb/dpms.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/qt/application.h"
#include "platform/qt/event_loop.h"

namespace platform::qt {
namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb allocates replies with malloc and leaves freeing them to the caller.
template <typename Reply>
Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

xcb_connection_t* Connection() {
    // The application has to exist before qGuiApp can be asked for its connection.
    EnsureApplication();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool HasExtension(xcb_connection_t* connection, xcb_extension_t* extension) {
    // This answer belongs to xcb's cache for the connection, so it must not go through Own.
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(connection, extension);
    return present && present->present;
}

Owned<xcb_screensaver_query_info_reply_t> QueryInfo(xcb_connection_t* connection) {
    if (!connection || !HasExtension(connection, &xcb_screensaver_id)) return Own<xcb_screensaver_query_info_reply_t>(nullptr);
    return Own(xcb_screensaver_query_info_reply(
        connection, xcb_screensaver_query_info(connection, RootWindow(connection)), nullptr));
}

// The shortest of the monitor's power-saving timeouts in milliseconds, or 0
// when power saving is off or not there. Both questions go out before either
// answer is waited for.
uint32_t PowerSavingAfterMs(xcb_connection_t* connection) {
    if (!HasExtension(connection, &xcb_dpms_id)) return 0;
    const xcb_dpms_info_cookie_t infoAsked = xcb_dpms_info(connection);
    const xcb_dpms_get_timeouts_cookie_t timeoutsAsked = xcb_dpms_get_timeouts(connection);
    auto info = Own(xcb_dpms_info_reply(connection, infoAsked, nullptr));
    auto timeouts = Own(xcb_dpms_get_timeouts_reply(connection, timeoutsAsked, nullptr));
    if (!info || !info->state || !timeouts) return 0;
    uint32_t shortest = 0;
    // A timeout of 0 means that stage is disabled and is skipped: 600, 0 and 900 seconds give
    // 600000. The largest 16-bit value, 65535, still fits 32 bits as milliseconds.
    for (uint16_t seconds : {timeouts->standby_timeout, timeouts->suspend_timeout, timeouts->off_timeout})
        if (seconds && (!shortest || seconds * 1000u < shortest)) shortest = seconds * 1000u;
    return shortest;
}

void Suspend(xcb_connection_t* connection, bool suspend) {
    // The server counts suspensions per client, so each one needs its own release; Apply keeps
    // them paired.
    xcb_screensaver_suspend(connection, suspend ? 1 : 0);
    xcb_flush(connection);
}

// The hold, checked every few seconds against the idle time: the user may
// move the pointer over the saver, which wakes the monitor and starts its
// power-saving count again.
class BlankingHold {
public:
    void Set(bool hold) {
        xcb_connection_t* connection = Connection();
        if (!connection || !HasExtension(connection, &xcb_screensaver_id)) return;
        // Recorded only past the check above, so Held stays false where there is no extension to
        // hold with.
        m_wanted = hold;
        if (!hold) {
            m_timer.reset();
            Apply(connection, false);
            return;
        }
        if (!m_timer) m_timer = std::make_unique<LazyTimer>(kCheckMs, kCheckSlackMs, [this] { Follow(); });
        Follow();
    }
    bool Held() const { return m_wanted; }

private:
    static constexpr int kCheckMs = 5000, kCheckSlackMs = 500;

    // The idle time is asked with the power saving, so that each look waits
    // for the server once: every round trip costs the program and the server
    // a few wake-ups.
    void Follow() {
        xcb_connection_t* connection = Connection();
        if (!connection) return;
        const xcb_screensaver_query_info_cookie_t idleAsked =
            xcb_screensaver_query_info(connection, RootWindow(connection));
        const uint32_t powerSaving = PowerSavingAfterMs(connection);
        auto info = Own(xcb_screensaver_query_info_reply(connection, idleAsked, nullptr));
        // Looks one check ahead, since the next one could come too late: with a timeout of 600000
        // ms the hold goes at 595000 ms idle. Fresh input brings the idle time down, and a later
        // check suspends again. With no idle time to go by, the hold stays.
        const bool monitorMaySleep = powerSaving && info && info->ms_since_user_input + kCheckMs >= powerSaving;
        Apply(connection, m_wanted && !monitorMaySleep);
    }

    void Apply(xcb_connection_t* connection, bool suspended) {
        if (suspended == m_suspended) return;
        Suspend(connection, suspended);
        m_suspended = suspended;
    }

    // What the caller asked for; it stays true while the hold is given back for power saving.
    bool m_wanted = false;
    bool m_suspended = false;
    std::unique_ptr<LazyTimer> m_timer;
};

BlankingHold& Hold() {
    static BlankingHold hold;
    return hold;
}

bool KeyboardGrabbedByOthers(xcb_connection_t* connection) {
    auto reply = Own(xcb_grab_keyboard_reply(
        connection,
        xcb_grab_keyboard(connection, 0, RootWindow(connection), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                          XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (!reply) return false;
    if (reply->status == XCB_GRAB_STATUS_SUCCESS) {
        // A grab that succeeded must go back at once, or key presses would no longer reach other
        // programs.
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
        return false;
    }
    return reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED || reply->status == XCB_GRAB_STATUS_FROZEN;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 1 asks for an existing atom only, so asking creates nothing; NONE means no client has
    // named it.
    auto reply = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// xscreensaver keeps its state on the root window: the first number is the
// atom BLANK or LOCK while it shows, 0 otherwise.
bool XScreenSaverShowing(xcb_connection_t* connection) {
    const xcb_atom_t status = Atom(connection, "_SCREENSAVER_STATUS");
    if (status == XCB_ATOM_NONE) return false;
    auto reply = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, RootWindow(connection), status, XCB_ATOM_INTEGER, 0, 1),
        nullptr));
    // A property that is absent or of another type comes back without a value, so the length is
    // checked before reading.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return false;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) != 0;
}

}  // namespace

std::optional<uint32_t> MillisecondsSinceInput() {
    auto info = QueryInfo(Connection());
    if (!info) return std::nullopt;
    return info->ms_since_user_input;
}

void HoldBlanking(bool hold) { Hold().Set(hold); }

bool HoldsBlanking() { return Hold().Held(); }

bool ScreenHeldByOthers() {
    xcb_connection_t* connection = Connection();
    if (!connection) return false;
    auto info = QueryInfo(connection);
    if (info && info->state == XCB_SCREENSAVER_STATE_ON) return true;
    // The grab comes after the saver's state, as it briefly takes the keyboard; the property is
    // read only if it finds nothing.
    return KeyboardGrabbedByOthers(connection) || XScreenSaverShowing(connection);
}

}  // namespace platform::qt
