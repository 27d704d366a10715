// The Qt side of a top-level window: a widget that shows the window's
// surface and turns the user's input into posted messages. Only a forward
// declaration of Qt appears here, so USER can hold it without including Qt.
#pragma once

#include <memory>

#include "platform/types.h"

class QWidget;

namespace platform::qt {

class WindowBackend {
public:
    // None when the platform runs headless (tests, the shot tool).
    static std::unique_ptr<WindowBackend> Create(HWND window);
    virtual ~WindowBackend() = default;

    virtual void Show(bool visible) = 0;
    // Takes over the window's position, size and style after a change.
    virtual void Sync() = 0;
    virtual void Activate() = 0;
    // Copies that part of the surface (client coordinates) to the display.
    virtual void Present(const RECT& area) = 0;
    virtual void SetPointer(HCURSOR cursor) = 0;
    // The widget the window's controls live in.
    virtual QWidget* Widget() = 0;
};

}  // namespace platform::qt
