// Without shared memory (an X server without the extension, one across the
// network, or a client the server does not trust with it), a full-screen
// window's pixels still go straight from its surface to the window: in plain
// image requests, as many rows to a request as the server takes.
#pragma once

#include <xcb/xcb.h>

#include <memory>

#include "platform/qt/presenter.h"

namespace platform::qt {

std::unique_ptr<Presenter> MakePutImagePresenter(xcb_connection_t* connection, xcb_window_t window);

}  // namespace platform::qt
