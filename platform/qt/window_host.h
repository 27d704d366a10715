// The Qt side of a top-level window: a host that owns the window's surface,
// shows it in a widget and turns the user's input into USER's input. Only a
// forward declaration of Qt appears here.
//
// Two kinds: a screen host shows its widget and presents through the
// presenter it chooses (presenter.h); a headless host never shows anything,
// as Qt's offscreen platform and Wine's null driver do not, yet keeps the
// very widgets a user would use for the window's controls, and draws the
// window, controls and all, when asked for a snapshot.
#pragma once

#include <memory>

#include "platform/qt/presenter.h"
#include "platform/types.h"
#include "platform/user/backend.h"

class QWidget;

namespace platform::qt {

std::unique_ptr<user::WindowHost> CreateScreenHost(HWND window, const user::WindowState& state);
std::unique_ptr<user::WindowHost> CreateHeadlessHost(HWND window, const user::WindowState& state);
// Shows nothing of its own: every change goes through `presenter`.
std::unique_ptr<user::WindowHost> CreatePresentingHost(HWND window, const user::WindowState& state,
                                                       std::unique_ptr<Presenter> presenter);

// The widget a host shows the window in and holds its controls in (for the
// owner of the backend's own dialogs, and for tests); null for none.
QWidget* WidgetOf(user::WindowHost* host);
// The host's widget while it shows: the parent of a dialog of the backend's
// own over that window; else null, and the dialog stands on its own.
QWidget* ShownWidgetOf(user::WindowHost* host);

}  // namespace platform::qt
