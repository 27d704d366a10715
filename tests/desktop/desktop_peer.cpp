// The other side of the saver's session, for the end-to-end tests:
//   desktop_peer blanking            prints the X server's screen-saver state
//                                    ("on" or "off") and the idle milliseconds
//   desktop_peer inhibit             holds an inhibition of the screen saver on
//                                    the session bus until SIGTERM or stdin ends
//   desktop_peer window W H X Y      maps a plain window of W×H at (X, Y) and
//                                    prints its id; a line "W H" on stdin
//                                    resizes it, the end of stdin destroys it
//   desktop_peer grab                succeeds when keyboard and pointer are free
//   desktop_peer logind              stands in for logind on the system bus
//                                    (DBUS_SYSTEM_BUS_ADDRESS): this process's
//                                    session is session/_31; SIGUSR1 sends Lock,
//                                    SIGUSR2 PrepareForSleep(true), each followed
//                                    by "grab after N ms": how long until the
//                                    keyboard and pointer could be grabbed (or
//                                    "grab free before the cue", sending none)
//   desktop_peer idle_monitor        stands in for GNOME's idle monitor on the
//                                    session bus: the user is idle from its
//                                    start, and from each line on stdin (the
//                                    user's input); the end of stdin ends it
#include <gio/gio.h>
#include <glib-unix.h>
#include <xcb/screensaver.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSessionPath = "/org/freedesktop/login1/session/_31";

int Blanking() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto* info = xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr);
    if (!info) return 1;
    std::printf("%s %u\n", info->state == XCB_SCREENSAVER_STATE_ON ? "on" : "off", info->ms_since_user_input);
    std::free(info);
    xcb_disconnect(connection);
    return 0;
}

gboolean Quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

gboolean StdinClosed(gint, GIOCondition, gpointer loop) { return Quit(loop); }

int Inhibit() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return 1;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "Inhibit",
        g_variant_new("(ss)", "desktop_peer", "a test film"), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000,
        nullptr, &error);
    if (!reply) {
        std::fprintf(stderr, "desktop_peer: Inhibit: %s\n", error->message);
        return 1;
    }
    guint32 cookie = 0;
    g_variant_get(reply, "(u)", &cookie);
    std::printf("inhibited %u\n", cookie);
    std::fflush(stdout);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGTERM, Quit, loop);
    g_unix_fd_add(0, GIOCondition(G_IO_HUP | G_IO_IN), StdinClosed, loop);
    g_main_loop_run(loop);
    g_dbus_connection_call_sync(bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                "org.freedesktop.ScreenSaver", "UnInhibit", g_variant_new("(u)", cookie), nullptr,
                                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    return 0;
}

// How long from now until this client could grab keyboard and pointer,
// trying for at most `limit`; -1 when it could not.
long MillisecondsUntilGrab(std::chrono::milliseconds limit) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return -1;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto start = std::chrono::steady_clock::now();
    long elapsed = -1;
    do {
        auto* keyboard = xcb_grab_keyboard_reply(
            connection, xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        auto* pointer = xcb_grab_pointer_reply(
            connection,
            xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                             XCB_CURRENT_TIME),
            nullptr);
        const bool both = keyboard && pointer && keyboard->status == XCB_GRAB_STATUS_SUCCESS &&
                          pointer->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(keyboard);
        std::free(pointer);
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
        if (both) {
            elapsed = long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                               .count());
            break;
        }
        g_usleep(2000);
    } while (std::chrono::steady_clock::now() - start < limit);
    xcb_disconnect(connection);
    return elapsed;
}

GDBusConnection* g_system = nullptr;

// Says "grab free before the cue" when the saver held no grab to release.
void Emit(const char* path, const char* interface, const char* member, GVariant* parameters) {
    if (MillisecondsUntilGrab(std::chrono::milliseconds(0)) >= 0) {
        std::printf("grab free before the cue\n");
        std::fflush(stdout);
        return;
    }
    g_dbus_connection_emit_signal(g_system, nullptr, path, interface, member, parameters, nullptr);
    g_dbus_connection_flush_sync(g_system, nullptr, nullptr);
    std::printf("grab after %ld ms\n", MillisecondsUntilGrab(std::chrono::seconds(5)));
    std::fflush(stdout);
}

gboolean SendLock(gpointer) {
    Emit(kSessionPath, "org.freedesktop.login1.Session", "Lock", nullptr);
    return G_SOURCE_CONTINUE;
}

gboolean SendSleep(gpointer) {
    Emit("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", g_variant_new("(b)", TRUE));
    return G_SOURCE_CONTINUE;
}

constexpr const char* kManager =
    "<node><interface name='org.freedesktop.login1.Manager'>"
    "<method name='GetSession'><arg type='s' direction='in'/><arg type='o' direction='out'/></method>"
    "<method name='GetSessionByPID'><arg type='u' direction='in'/><arg type='o' direction='out'/></method>"
    "</interface></node>";

void ManagerCall(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                 GDBusMethodInvocation* invocation, gpointer) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kSessionPath));
}

// Serves the one interface of `xml` at `path` under the well-known `name`,
// its methods answered by `call`; prints "NAME ready" once the name is ours.
bool Serve(GDBusConnection* bus, const char* name, const char* path, const char* xml, GDBusInterfaceMethodCallFunc call) {
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(xml, nullptr);
    static GDBusInterfaceVTable table{};
    table.method_call = call;
    g_dbus_connection_register_object(bus, path, info->interfaces[0], &table, nullptr, nullptr, nullptr);
    constexpr guint32 kDoNotQueue = 4;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name, kDoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
        nullptr);
    if (!reply) return false;
    std::printf("%s ready\n", name);
    std::fflush(stdout);
    return true;
}

int Logind() {
    g_system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (!g_system || !Serve(g_system, "org.freedesktop.login1", "/org/freedesktop/login1", kManager, ManagerCall))
        return 1;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGUSR1, SendLock, nullptr);
    g_unix_signal_add(SIGUSR2, SendSleep, nullptr);
    g_unix_signal_add(SIGTERM, Quit, loop);
    g_main_loop_run(loop);
    return 0;
}

constexpr const char* kIdleMonitor =
    "<node><interface name='org.gnome.Mutter.IdleMonitor'>"
    "<method name='GetIdletime'><arg type='t' direction='out'/></method>"
    "</interface></node>";

gint64 g_lastInputUs = 0;

void IdleMonitorCall(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                     GDBusMethodInvocation* invocation, gpointer) {
    const guint64 idleMs = guint64(g_get_monotonic_time() - g_lastInputUs) / 1000;
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(t)", idleMs));
}

gboolean InputArrived(gint fd, GIOCondition, gpointer loop) {
    char bytes[256];
    if (read(fd, bytes, sizeof bytes) <= 0) return Quit(loop);
    g_lastInputUs = g_get_monotonic_time();
    return G_SOURCE_CONTINUE;
}

int IdleMonitor() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    g_lastInputUs = g_get_monotonic_time();
    if (!bus || !Serve(bus, "org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core", kIdleMonitor,
                       IdleMonitorCall))
        return 1;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_fd_add(0, G_IO_IN, InputArrived, loop);
    g_unix_signal_add(SIGTERM, Quit, loop);
    g_main_loop_run(loop);
    return 0;
}

int Window(int width, int height, int x, int y) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y), uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::printf("%u\n", window);
    std::fflush(stdout);
    int w = 0, h = 0;
    while (std::scanf("%d %d", &w, &h) == 2) {
        const uint32_t size[] = {uint32_t(w), uint32_t(h)};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(connection);
        std::printf("resized\n");
        std::fflush(stdout);
    }
    xcb_destroy_window(connection, window);
    xcb_disconnect(connection);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "blanking") return Blanking();
    if (mode == "inhibit") return Inhibit();
    if (mode == "logind") return Logind();
    if (mode == "idle_monitor") return IdleMonitor();
    if (mode == "window" && argc == 6)
        return Window(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (mode == "grab") return MillisecondsUntilGrab(std::chrono::milliseconds(0)) >= 0 ? 0 : 1;
    std::fprintf(stderr, "usage: desktop_peer blanking|inhibit|logind|idle_monitor|grab|window W H X Y\n");
    return 2;
}
