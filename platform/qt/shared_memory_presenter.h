// On X11, a full-screen window's pixels reach the display from shared memory
// that the X server reads in place. Through Qt's backing store every frame
// would be copied once more and pass through Qt's repaint machinery, which
// costs a program that animates all the time a third of its time when idle.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/qt/presenter.h"

class QWidget;

namespace platform::qt {

// None unless the display is X11 and the widget's window takes pixels laid
// out as a surface's. Its memory is shared with the X server; without the
// shared-memory extension it puts plain images (qt/put_image_presenter.h).
std::unique_ptr<Presenter> CreateSharedMemoryPresenter(QWidget* widget);
// The same for an X11 window of any program's, on Qt's display connection.
std::unique_ptr<Presenter> CreateSharedMemoryPresenter(uint32_t window);

}  // namespace platform::qt
