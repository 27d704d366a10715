// The look of the system's controls where it differs from Qt's own style:
// a check box's box is small and close to its text, a group box's title is
// set into the frame line, and a dropped list opens below its box.
#pragma once

class QStyle;

namespace platform::qt {

// One style for every control widget, made on first use over the
// application's own style and kept for the life of the program.
QStyle* ControlStyle();

}  // namespace platform::qt
