// The colours and type of the saver's display: palette-relative colours,
// matched to the shared palette, and the two type families of its texts.
#pragma once

#include "elements/text_element.h"
#include "platform/windows.h"

namespace display_style {

inline constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);
inline constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);
// The underline of a country's name, the frame lines, the connector and the clocks' hour hands.
inline constexpr COLORREF kRed = PALETTERGB(208, 0, 32);
inline constexpr COLORREF kLightGrey = PALETTERGB(220, 220, 220);
inline constexpr COLORREF kGrey = PALETTERGB(192, 192, 192);
inline constexpr COLORREF kFrameGrey = PALETTERGB(96, 96, 96);

inline constexpr int kRoman = VARIABLE_PITCH | FF_ROMAN;
inline constexpr int kSwiss = VARIABLE_PITCH | FF_SWISS;

inline void SetTextStyle(TextElement& element, LPCSTR face, int points, int pitchAndFamily) {
    element.SetFontName(face);
    element.SetPointSize(points);
    element.SetPitchAndFamily(pitchAndFamily);
}

}  // namespace display_style
