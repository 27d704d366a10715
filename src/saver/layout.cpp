/*
 * Fixes where each element stands, as left, top, right and bottom for size classes 0, 1 and 2.
 * Right and bottom are exclusive, so a width is simply right minus left.
 */
#include "saver/layout.h"

namespace layout {

const LayoutTable kCanvas{{{0, 0, 640, 480}, {0, 0, 800, 600}, {0, 0, 1024, 768}}};
// Size class 1 gives the globe a taller rectangle than its 312×312 picture:
// the extra height only enlarges the hit area and the tour's probe range.
const LayoutTable kGlobe{{{160, 125, 472, 437}, {212, 178, 524, 592}, {286, 238, 598, 550}}};
const LayoutTable kTitle{{{316, 44, 628, 86}, {206, 84, 518, 126}, {344, 65, 656, 107}}};
const LayoutTable kLogo{{{0, 0, 200, 101}, {0, 0, 200, 101}, {0, 0, 200, 101}}};
// Sits on the canvas's bottom edge in each class: 480, 600 and 768.
const LayoutTable kWebButton{{{0, 459, 199, 480}, {0, 579, 199, 600}, {0, 747, 199, 768}}};
const LayoutTable kDateLine{{{0, 101, 200, 128}, {0, 108, 200, 135}, {0, 119, 200, 146}}};
const LayoutTable kProfileTop{{{427, 86, 631, 126}, {317, 126, 518, 168}, {454, 105, 656, 148}}};
// In class 0 the body continues directly below kProfileTop, at 126; in classes 1 and 2 it is a
// column of its own to the right.
const LayoutTable kProfileBody{{{427, 126, 631, 478}, {553, 60, 757, 598}, {724, 87, 929, 766}}};
const LayoutTable kTodayLabel{{{225, 0, 305, 42}, {225, 2, 305, 44}, {225, 2, 305, 44}}};
const LayoutTable kEvents{{{305, 0, 631, 42}, {305, 2, 757, 44}, {305, 2, 929, 44}}};
// One column of 160×60 clocks, top to bottom, indexed by clock first and size class second.
const LayoutTable kClocks[5] = {
    {{{0, 132, 160, 192}, {16, 163, 176, 223}, {9, 201, 169, 261}}},
    {{{0, 195, 160, 255}, {16, 241, 176, 301}, {9, 284, 169, 344}}},
    {{{0, 259, 160, 319}, {16, 318, 176, 378}, {9, 365, 169, 425}}},
    {{{0, 324, 160, 384}, {16, 394, 176, 454}, {9, 447, 169, 507}}},
    {{{0, 388, 160, 448}, {16, 471, 176, 531}, {9, 531, 169, 591}}},
};
const int kProfileSectionLimit[3] = {2, 3, 4};
const char* const kCalendar[3] = {"TDATA", "TDATA800", "TDATA1024"};

}  // namespace layout
