// The QFont behind a realised font, for the Qt side only: the controls'
// widgets draw their text with the very font that GDI measures.
#pragma once

#include <QFont>

#include "platform/qt/font_engine.h"

namespace platform::qt {

const QFont& QtFontOf(const RealFont& font);

}  // namespace platform::qt
