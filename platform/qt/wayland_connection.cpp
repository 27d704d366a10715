#include "platform/qt/wayland_connection.h"

#include <dlfcn.h>

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

namespace platform::qt {
namespace {

struct wl_display;
using RoundTrip = int (*)(wl_display*);

// Qt's Wayland plugin loaded the client library; the program does not link
// it, so that it runs where no Wayland library is installed.
RoundTrip LoadedRoundTrip() {
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return nullptr;
    auto roundTrip = reinterpret_cast<RoundTrip>(dlsym(library, "wl_display_roundtrip"));
    dlclose(library);  // Qt's own reference keeps it loaded
    return roundTrip;
}

}  // namespace

bool OnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

// Qt's Wayland client (6.4) has two threads reading the connection, and
// stopping them can leave the first owing the connection a read; when
// anything arrives after that (the release of the button that ended the
// saver, the compositor's answer to a window's removal), the second waits
// for that read forever and the program never ends. After one round trip
// the compositor has nothing more to send: no window of the program is
// left to take input.
void SettleWaylandConnection() {
    if (!OnWayland()) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native) return;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    RoundTrip roundTrip = LoadedRoundTrip();
    if (display && roundTrip) roundTrip(display);
}

}  // namespace platform::qt
