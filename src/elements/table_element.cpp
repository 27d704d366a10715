#include "elements/table_element.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "elements/text_font.h"
#include "elements/text_lines.h"

namespace {

// Longer lines are cut to the room of the line buffer.
constexpr size_t kLineBufferSize = 80;
constexpr int kLabelIndent = 8;
constexpr int kSectionGap = 2;
// Rows stand this much closer than the font's full height.
constexpr int kRowOverlap = 2;

// The line as a C string in the line buffer: up to its first NUL (the
// padding after a profile text) and at most one character less than the buffer.
std::string_view BufferedLine(const CString& line) {
    const LPCSTR text = line;
    return {text, strnlen(text, std::min<size_t>(line.GetLength(), kLineBufferSize - 1))};
}

// A heading's or row's first two fields. Runs of TAB and LF separate them
// and leading ones are ignored; spaces belong to the fields.
struct TableFields {
    std::string_view label;
    std::string_view value;
};

TableFields SplitFields(std::string_view line) {
    constexpr std::string_view separators = "\t\n";
    std::string_view fields[2];
    size_t position = 0;
    for (std::string_view& field : fields) {
        const size_t start = line.find_first_not_of(separators, position);
        if (start == std::string_view::npos) break;
        position = line.find_first_of(separators, start);
        field = line.substr(start, position - start);
    }
    return {fields[0], fields[1]};
}

SIZE TextExtent(CDC& dc, std::string_view text) {
    return dc.GetTextExtent(text.data(), static_cast<int>(text.size()));
}

void DrawField(CDC& dc, std::string_view text, int x, int y, COLORREF colour) {
    dc.SetTextColor(colour);
    dc.TextOut(x, y, text.data(), static_cast<int>(text.size()));
}

}  // namespace

// Lines are drawn with plain TextOut, unclipped: a long label can run under
// its value. The text is scanned from its start at every draw.
void TableElement::Draw(CDC* pDC) {
    DisplayElement::Draw(pDC);
    if (!pDC || !m_visible || m_text.IsEmpty()) return;
    SelectedTextFont font(*pDC, m_fontName, m_pointSize, m_bold, m_pitchAndFamily, m_color);
    if (!font.IsSelected()) return;

    TableCursor cursor{m_rect.top, 0};
    size_t position = 0;
    CString line;
    while (ReadLine(m_text, line, position)) {
        const LineKind kind = ClassifyLine(line);
        if (kind == LineEmpty || kind == LineComment) continue;
        if (!DrawLine(*pDC, kind, BufferedLine(line), cursor)) break;
    }
}

bool TableElement::DrawLine(CDC& dc, LineKind kind, std::string_view line, TableCursor& cursor) const {
    const int step = TextExtent(dc, line).cy - kRowOverlap;
    if (m_rect.bottom < cursor.y + step) return false;
    const TableFields fields = SplitFields(line);
    if (!fields.label.empty()) {
        if (kind == LineHeading) {
            if (!StartSection(cursor)) return false;
            DrawField(dc, fields.label, m_rect.left, cursor.y, m_color);
        } else {
            DrawField(dc, fields.label, m_rect.left + kLabelIndent, cursor.y, m_labelColor);
        }
    }
    if (!fields.value.empty())
        DrawField(dc, fields.value, m_rect.right - TextExtent(dc, fields.value).cx, cursor.y, m_valueColor);
    cursor.y += step;
    return true;
}

// Sections are counted, and set apart, only when there is a limit.
bool TableElement::StartSection(TableCursor& cursor) const {
    if (m_sectionLimit == 0) return true;
    if (++cursor.sections > m_sectionLimit) return false;
    if (cursor.sections > 1) cursor.y += kSectionGap;
    return true;
}
