// A sectioned two-column table read from a text of TAB-separated lines: the
// country profiles. Headings start at the left edge in the element's colour;
// rows have their label a little in and their value at the right edge.
#pragma once

#include <string_view>

#include "elements/text_element.h"
#include "elements/text_lines.h"

class TableElement : public TextElement {
public:
    TableElement() = default;

    void Draw(CDC* pDC) override;

    void SetLabelColor(COLORREF colour) { m_labelColor = colour; }
    void SetValueColor(COLORREF colour) { m_valueColor = colour; }
    // How many sections are drawn at most; 0 draws as many as fit. With a
    // limit, each section after the first also starts a little lower.
    void SetSectionLimit(int limit) { m_sectionLimit = limit; }

private:
    struct TableCursor {
        int y;
        int sections;
    };

    // Draws one heading or row at the cursor and moves the cursor below it.
    // FALSE when the table is full: the line does not fit, or it starts a
    // section beyond the limit.
    bool DrawLine(CDC& dc, LineKind kind, std::string_view line, TableCursor& cursor) const;
    bool StartSection(TableCursor& cursor) const;

    COLORREF m_labelColor = RGB(255, 255, 255);
    COLORREF m_valueColor = RGB(255, 255, 255);
    int m_sectionLimit = 0;
};
