/*
 * Tests a desktop entry's Terminal key, giving false for null or other GAppInfo kinds.
 */
#include "platform/shell/desktop_apps.h"

#include <gio/gdesktopappinfo.h>

namespace platform::shell {

bool RunsInTerminal(GAppInfo* app) {
    return G_IS_DESKTOP_APP_INFO(app) && g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(app), "Terminal");
}

}  // namespace platform::shell
