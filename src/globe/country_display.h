// Showing a country: its name over a red underline, its flag beside the
// line, its profile tables, and the red connector from its marker to the
// name, drawn straight onto the screen. Chosen by pointing, by a click or by
// the tour.
#pragma once

#include "elements/display_canvas.h"
#include "elements/image_elements.h"
#include "elements/table_element.h"
#include "elements/text_element.h"
#include "globe/globe_element.h"

// Where the country's texts go on the canvas.
struct CountryLayout {
    CRect title;
    CRect profileTop;
    CRect profileBody;
    // How many sections of a profile the body shows.
    int profileSectionLimit = 0;
};

class CountryDisplay {
public:
    CountryDisplay(DisplayCanvas& canvas, GlobeElement& globe) : m_canvas(canvas), m_globe(globe) {}
    CountryDisplay(const CountryDisplay&) = delete;
    CountryDisplay& operator=(const CountryDisplay&) = delete;

    void Compose(const CountryLayout& layout);
    // The name and the profile tables, as the whole display is drawn.
    void Draw(CDC& dc);

    // Shows the country's name, profile, flag and connector. TRUE when the
    // country has a profile number (the tour holds the display for it).
    BOOL Show(int index);
    // Shows the country nearest a random point of the globe's vertical
    // centre line; TRUE when it has a profile number.
    BOOL TourStep();
    // The pointer over the display held still: over the globe, names the
    // country nearest to it (or none) and remembers it for a click; beside
    // the globe, hides what is shown.
    void Point(POINT design);
    // The country last pointed at, -1 for none.
    int PointedCountry() const { return m_globe.GetPointedCountry(); }
    // Clears the name, the flag, the profile and the connector.
    void Hide();

    CString Name() const { return m_title.GetText(); }
    const TextElement& Title() const { return m_title; }
    const ImageElement& Flag() const { return m_flag; }
    // The tables as shown, to be drawn elsewhere too.
    TableElement& ProfileTop() { return m_profileTop; }
    TableElement& ProfileBody() { return m_profileBody; }
    const TableElement& ProfileTop() const { return m_profileTop; }
    const TableElement& ProfileBody() const { return m_profileBody; }

private:
    void PlaceFlag();
    // From the marker of the country to the name's underline; -1 wipes the
    // line by repainting the whole screen from the canvas.
    void DrawConnector(int index);
    void ClearName();
    void ClearFlag();
    void ClearProfile();

    DisplayCanvas& m_canvas;
    GlobeElement& m_globe;
    TextElement m_title;
    ImageElement m_flag;
    TableElement m_profileTop;
    TableElement m_profileBody;
};
