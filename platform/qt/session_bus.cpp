#include "platform/qt/session_bus.h"

#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/start_trace.h"

namespace platform::qt {
namespace {

constexpr const char* kLogind = "org.freedesktop.login1";
constexpr const char* kLogindPath = "/org/freedesktop/login1";
constexpr const char* kLogindManager = "org.freedesktop.login1.Manager";
constexpr const char* kScreenSaver = "org.freedesktop.ScreenSaver";
// Programs ask at either path; KDE's own answers at both.
constexpr const char* kScreenSaverPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};
constexpr int kCallTimeoutMs = 500;

GDBusConnection* Bus(GBusType type) {
    start_trace::Span span("session bus");
    GDBusConnection* bus = g_bus_get_sync(type, nullptr, nullptr);
    if (bus) g_dbus_connection_set_exit_on_close(bus, FALSE);
    return bus;
}

// Connects to the bus on a thread of GLib's, and calls `connected` on this
// thread when it is done: finding the bus may itself wait (without an
// address in the environment, GLib starts a program to ask for one), not
// only the connecting.
void ConnectAside(GBusType type, GCancellable* cancellable, GAsyncReadyCallback connected, gpointer data) {
    GTask* task = g_task_new(nullptr, cancellable, connected, data);
    g_task_set_task_data(task, GINT_TO_POINTER(type), nullptr);
    g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer busType, GCancellable* cancel) {
        if (GDBusConnection* bus = g_bus_get_sync(GBusType(GPOINTER_TO_INT(busType)), cancel, nullptr))
            g_task_return_pointer(running, bus, g_object_unref);
        else
            g_task_return_new_error(running, G_IO_ERROR, G_IO_ERROR_NOT_CONNECTED, "no bus");
    });
    g_object_unref(task);
}

// The bus ConnectAside connected to, or null: none, or the connecting was
// cancelled (a cancelled connecting never gives a bus, even one that came).
GDBusConnection* ConnectedBus(GAsyncResult* result) {
    GError* error = nullptr;
    auto* bus = static_cast<GDBusConnection*>(g_task_propagate_pointer(G_TASK(result), &error));
    if (error) g_error_free(error);
    if (bus) g_dbus_connection_set_exit_on_close(bus, FALSE);
    return bus;
}

// The reply's first value, or null; the caller unrefs it.
GVariant* Call(GDBusConnection* bus, const char* name, const char* path, const char* interface, const char* method,
               GVariant* arguments, const char* replyType) {
    GVariant* reply = g_dbus_connection_call_sync(bus, name, path, interface, method, arguments,
                                                  G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                  kCallTimeoutMs, nullptr, nullptr);
    if (!reply) return nullptr;
    GVariant* first = g_variant_get_child_value(reply, 0);
    g_variant_unref(reply);
    return first;
}

bool CallForBoolean(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                    const char* method, GVariant* arguments) {
    GVariant* answer = Call(bus, name, path, interface, method, arguments, "(b)");
    if (!answer) return false;
    const bool yes = g_variant_get_boolean(answer);
    g_variant_unref(answer);
    return yes;
}

// One signal from the present owner of a well-known name: the subscription
// names the owner's unique name, and the handler checks it again, so that no
// other peer, even one sending straight to this program, is taken for it.
class OwnerSignal {
public:
    using Handler = std::function<void(GVariant* parameters)>;
    OwnerSignal(const char* interface, const char* member, std::string path = {})
        : m_interface(interface), m_member(member), m_path(std::move(path)) {}
    ~OwnerSignal() { Unsubscribe(); }

    void Subscribe(GDBusConnection* bus, const std::string& owner, Handler handler) {
        Unsubscribe();
        m_bus = bus;
        m_owner = owner;
        m_handler = std::move(handler);
        m_id = g_dbus_connection_signal_subscribe(bus, m_owner.c_str(), m_interface, m_member,
                                                  m_path.empty() ? nullptr : m_path.c_str(), nullptr,
                                                  G_DBUS_SIGNAL_FLAGS_NONE, &OwnerSignal::Arrived, this, nullptr);
    }
    void Unsubscribe() {
        if (m_id) g_dbus_connection_signal_unsubscribe(m_bus, m_id);
        m_id = 0;
    }
    void SetPath(std::string path) { m_path = std::move(path); }

private:
    static void Arrived(GDBusConnection*, const char* sender, const char*, const char*, const char*,
                        GVariant* parameters, gpointer self) {
        auto* signal = static_cast<OwnerSignal*>(self);
        if (sender && signal->m_owner == sender && signal->m_handler) signal->m_handler(parameters);
    }

    const char* m_interface;
    const char* m_member;
    std::string m_path;
    GDBusConnection* m_bus = nullptr;
    std::string m_owner;
    Handler m_handler;
    guint m_id = 0;
};

bool FirstBoolean(GVariant* parameters) {
    gboolean value = FALSE;
    if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) g_variant_get(parameters, "(b)", &value);
    return value;
}

// Follows the owner of a well-known name on a bus, subscribing anew each time
// it changes hands.
class NameFollower {
public:
    using OwnerChanged = std::function<void(const std::string& owner)>;
    NameFollower(GDBusConnection* bus, const char* name, OwnerChanged changed)
        : m_changed(std::move(changed)) {
        m_watch = g_bus_watch_name_on_connection(bus, name, G_BUS_NAME_WATCHER_FLAGS_NONE, &NameFollower::Appeared,
                                                 &NameFollower::Vanished, this, nullptr);
    }
    ~NameFollower() { g_bus_unwatch_name(m_watch); }

private:
    static void Appeared(GDBusConnection*, const char*, const char* owner, gpointer self) {
        static_cast<NameFollower*>(self)->m_changed(owner);
    }
    static void Vanished(GDBusConnection*, const char*, gpointer self) { static_cast<NameFollower*>(self)->m_changed({}); }

    OwnerChanged m_changed;
    guint m_watch = 0;
};

// logind's Lock for this session and PrepareForSleep, and the desktop screen
// saver's ActiveChanged. The buses are connected to while the program goes
// on (a full-screen saver asks at start-up, and connecting waits for each
// bus's answers): no signal could arrive before the program's loop runs
// anyway.
class SessionWatch {
public:
    explicit SessionWatch(std::function<void(SessionEvent)> handler)
        : m_handler(std::move(handler)), m_connecting(g_cancellable_new()) {
        ConnectAside(G_BUS_TYPE_SYSTEM, m_connecting, &SessionWatch::SystemConnected, this);
        ConnectAside(G_BUS_TYPE_SESSION, m_connecting, &SessionWatch::SessionConnected, this);
    }
    ~SessionWatch() {
        g_cancellable_cancel(m_connecting);
        g_object_unref(m_connecting);
        m_logind.reset();
        m_desktopSaver.reset();
        m_lock.Unsubscribe();
        m_sleep.Unsubscribe();
        m_active.Unsubscribe();
        if (m_system) g_object_unref(m_system);
        if (m_session) g_object_unref(m_session);
    }
    void SetHandler(std::function<void(SessionEvent)> handler) { m_handler = std::move(handler); }

private:
    // Cancelled, the watch is gone: `self` is touched only once a bus came.
    static void SystemConnected(GObject*, GAsyncResult* result, gpointer self) {
        GDBusConnection* bus = ConnectedBus(result);
        if (!bus) return;
        auto* watch = static_cast<SessionWatch*>(self);
        watch->m_system = bus;
        watch->m_logind = std::make_unique<NameFollower>(bus, kLogind,
                                                         [watch](const std::string& owner) { watch->FollowLogind(owner); });
    }
    static void SessionConnected(GObject*, GAsyncResult* result, gpointer self) {
        GDBusConnection* bus = ConnectedBus(result);
        if (!bus) return;
        auto* watch = static_cast<SessionWatch*>(self);
        watch->m_session = bus;
        watch->m_desktopSaver = std::make_unique<NameFollower>(
            bus, kScreenSaver, [watch](const std::string& owner) { watch->FollowDesktopSaver(owner); });
    }

    void FollowLogind(const std::string& owner) {
        m_lock.Unsubscribe();
        m_sleep.Unsubscribe();
        if (owner.empty()) return;
        m_sleep.Subscribe(m_system, owner, [this](GVariant* parameters) {
            if (FirstBoolean(parameters)) Notify(SessionEvent::Sleep);
        });
        std::string session = SessionPath(owner);
        if (session.empty()) return;
        m_lock.SetPath(session);
        m_lock.Subscribe(m_system, owner, [this](GVariant*) { Notify(SessionEvent::Lock); });
    }

    // This session's object: the one XDG_SESSION_ID names, else the one this
    // process belongs to.
    std::string SessionPath(const std::string& owner) {
        const char* id = std::getenv("XDG_SESSION_ID");
        GVariant* path = id && *id ? Call(m_system, owner.c_str(), kLogindPath, kLogindManager, "GetSession",
                                          g_variant_new("(s)", id), "(o)")
                                   : nullptr;
        if (!path)
            path = Call(m_system, owner.c_str(), kLogindPath, kLogindManager, "GetSessionByPID",
                        g_variant_new("(u)", guint32(getpid())), "(o)");
        if (!path) return {};
        std::string session = g_variant_get_string(path, nullptr);
        g_variant_unref(path);
        return session;
    }

    void FollowDesktopSaver(const std::string& owner) {
        m_active.Unsubscribe();
        if (owner.empty() || owner == g_dbus_connection_get_unique_name(m_session)) return;
        m_active.Subscribe(m_session, owner, [this](GVariant* parameters) {
            if (FirstBoolean(parameters)) Notify(SessionEvent::Lock);
        });
    }

    void Notify(SessionEvent event) {
        if (m_handler) m_handler(event);
    }

    std::function<void(SessionEvent)> m_handler;
    GCancellable* m_connecting;
    GDBusConnection* m_system = nullptr;
    GDBusConnection* m_session = nullptr;
    OwnerSignal m_lock{"org.freedesktop.login1.Session", "Lock"};
    OwnerSignal m_sleep{kLogindManager, "PrepareForSleep", kLogindPath};
    OwnerSignal m_active{kScreenSaver, "ActiveChanged"};
    std::unique_ptr<NameFollower> m_logind;
    std::unique_ptr<NameFollower> m_desktopSaver;
};

std::unique_ptr<SessionWatch>& TheSessionWatch() {
    static std::unique_ptr<SessionWatch> watch;
    return watch;
}

constexpr const char* kInhibitorInterface =
    "<node><interface name='org.freedesktop.ScreenSaver'>"
    "<method name='Inhibit'><arg type='s' name='application_name' direction='in'/>"
    "<arg type='s' name='reason_for_inhibit' direction='in'/><arg type='u' name='cookie' direction='out'/></method>"
    "<method name='UnInhibit'><arg type='u' name='cookie' direction='in'/></method>"
    "<method name='GetActive'><arg type='b' name='active' direction='out'/></method>"
    "</interface></node>";

// The session's list of inhibitions, kept here while no one else keeps it:
// each lasts until its program gives it back or leaves the bus, and only the
// program that asked may give it back.
class InhibitorList {
public:
    InhibitorList() {
        if (!(m_bus = Bus(G_BUS_TYPE_SESSION))) return;
        m_info = g_dbus_node_info_new_for_xml(kInhibitorInterface, nullptr);
        static const GDBusInterfaceVTable table{&InhibitorList::MethodCalled, nullptr, nullptr, {}};
        for (const char* path : kScreenSaverPaths)
            if (guint id = g_dbus_connection_register_object(m_bus, path, m_info->interfaces[0], &table, this, nullptr,
                                                             nullptr))
                m_objects.push_back(id);
        m_name = g_bus_own_name_on_connection(m_bus, kScreenSaver, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                                              &InhibitorList::Acquired, &InhibitorList::Lost, this, nullptr);
    }

    // Until the bus has answered whether the name is ours, nothing is known.
    bool Inhibited() {
        if (!m_bus || !m_decided) return false;
        if (m_owned) return !m_inhibitions.empty();
        return DesktopSaysInhibited();
    }

    bool DesktopActive() {
        if (!m_bus || m_owned) return false;
        return CallForBoolean(m_bus, kScreenSaver, kScreenSaverPaths[0], kScreenSaver, "GetActive", nullptr);
    }

private:
    struct Inhibition {
        std::string peer;
        guint watch = 0;
    };

    // GNOME's session manager answers for the idle inhibitions (flag 8) of
    // every program; KDE's power management answers whether any is held.
    bool DesktopSaysInhibited() {
        constexpr guint32 kInhibitIdle = 8;
        return CallForBoolean(m_bus, "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
                              "IsInhibited", g_variant_new("(u)", kInhibitIdle)) ||
               CallForBoolean(m_bus, "org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit",
                              "org.freedesktop.PowerManagement.Inhibit", "HasInhibit", nullptr);
    }

    static void Acquired(GDBusConnection*, const char*, gpointer self) {
        auto* list = static_cast<InhibitorList*>(self);
        list->m_owned = list->m_decided = true;
    }
    static void Lost(GDBusConnection*, const char*, gpointer self) {
        auto* list = static_cast<InhibitorList*>(self);
        list->m_owned = false;
        list->m_decided = true;
        list->DropAll();
    }

    void DropAll() {
        for (auto& [cookie, inhibition] : m_inhibitions) g_bus_unwatch_name(inhibition.watch);
        m_inhibitions.clear();
    }

    static void PeerLeft(GDBusConnection*, const char* peer, gpointer self) {
        auto* list = static_cast<InhibitorList*>(self);
        std::erase_if(list->m_inhibitions, [peer](auto& entry) {
            if (entry.second.peer != peer) return false;
            g_bus_unwatch_name(entry.second.watch);
            return true;
        });
    }

    static void MethodCalled(GDBusConnection*, const char* sender, const char*, const char*, const char* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* list = static_cast<InhibitorList*>(self);
        const std::string name = method;
        if (name == "Inhibit") {
            const guint32 cookie = list->m_nextCookie++;
            Inhibition inhibition{sender, 0};
            inhibition.watch = g_bus_watch_name_on_connection(list->m_bus, sender, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                                              &InhibitorList::PeerLeft, list, nullptr);
            list->m_inhibitions[cookie] = inhibition;
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", cookie));
        } else if (name == "UnInhibit") {
            guint32 cookie = 0;
            g_variant_get(parameters, "(u)", &cookie);
            auto found = list->m_inhibitions.find(cookie);
            if (found != list->m_inhibitions.end() && found->second.peer == sender) {
                g_bus_unwatch_name(found->second.watch);
                list->m_inhibitions.erase(found);
            }
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else {
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
        }
    }

    GDBusConnection* m_bus = nullptr;
    GDBusNodeInfo* m_info = nullptr;
    std::vector<guint> m_objects;
    guint m_name = 0;
    bool m_owned = false;
    bool m_decided = false;
    guint32 m_nextCookie = 1;
    std::map<guint32, Inhibition> m_inhibitions;
};

InhibitorList& Inhibitors() {
    // Lives as long as the program: it holds a name on the bus.
    static auto* list = new InhibitorList;
    return *list;
}

}  // namespace

void WatchSession(std::function<void(SessionEvent)> handler) {
    auto& watch = TheSessionWatch();
    if (!handler) watch.reset();
    else if (watch) watch->SetHandler(std::move(handler));
    else watch = std::make_unique<SessionWatch>(std::move(handler));
}

bool ScreenSaverInhibited() { return Inhibitors().Inhibited(); }

bool DesktopScreenSaverActive() { return Inhibitors().DesktopActive(); }

std::optional<uint32_t> DesktopIdleMilliseconds() {
    // Lives as long as the program, as the session bus's connection does.
    static GDBusConnection* bus = Bus(G_BUS_TYPE_SESSION);
    if (!bus) return std::nullopt;
    GVariant* idle = Call(bus, "org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                          "org.gnome.Mutter.IdleMonitor", "GetIdletime", nullptr, "(t)");
    if (!idle) return std::nullopt;
    const guint64 milliseconds = g_variant_get_uint64(idle);
    g_variant_unref(idle);
    return uint32_t(std::min<guint64>(milliseconds, UINT32_MAX));
}

}  // namespace platform::qt
