// The screen layout: one rectangle per screen-size class (640×480, 800×600,
// 1024×768) for each element, in design coordinates.
#pragma once

#include "platform/afx/afxcore.h"

struct LayoutTable {
    RECT rects[3];

    CRect For(int sizeClass) const { return CRect(rects[sizeClass]); }
};

namespace layout {

extern const LayoutTable kCanvas;
extern const LayoutTable kGlobe;
extern const LayoutTable kTitle;
extern const LayoutTable kLogo;
extern const LayoutTable kWebButton;
extern const LayoutTable kDateLine;
extern const LayoutTable kProfileTop;
extern const LayoutTable kProfileBody;
extern const LayoutTable kTodayLabel;
extern const LayoutTable kEvents;
extern const LayoutTable kClocks[5];
// How many sections of a country profile the body table shows.
extern const int kProfileSectionLimit[3];
// The calendar whose pages are laid out for the events panel's width.
extern const char* const kCalendar[3];

}  // namespace layout
