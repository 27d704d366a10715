/*
 * Shows one entry of a growing list at a time, on one or two lines. Add appends, Advance steps to
 * the next entry and wraps, and Draw shows the entry at m_current.
 */
#include "elements/text_list_element.h"

#include "elements/text_font.h"

void TextListElement::Draw(CDC* pDC) {
    DisplayElement::Draw(pDC);
    if (!pDC || !m_visible || !m_entries) return;
    RECT textRect = TextRect();
    // In range because Clear resets the index and Advance wraps it.
    const CString& entry = m_entries[m_current];
    if (entry.IsEmpty()) return;
    SelectedTextFont font(*pDC, m_fontName, m_pointSize, m_bold, m_pitchAndFamily, m_color);
    if (!font.IsSelected()) return;

    const UINT format = DT_SINGLELINE | HorizontalFormat();
    // The first TAB splits the entry: "ab\tcd" gives 2, so "ab" stands above "cd".
    const int tab = entry.Find('\t');
    const CString firstLine = tab < 0 ? entry : entry.Left(tab);
    pDC->DrawText(firstLine, firstLine.GetLength(), &textRect, format);
    if (tab < 0) return;
    // The second line goes one text height lower, measured on the whole entry.
    textRect.top += pDC->GetTextExtent(entry, entry.GetLength()).cy;
    const CString secondLine = entry.Mid(tab + 1);
    pDC->DrawText(secondLine, secondLine.GetLength(), &textRect, format);
}

void TextListElement::Clear() {
    m_entries.reset();
    m_count = 0;
    m_current = 0;
}

void TextListElement::Add(LPCSTR text) {
    if (!text) return;
    // The array is replaced by one a slot larger; m_current still points at the same entry.
    auto entries = std::make_unique<CString[]>(m_count + 1);
    for (int i = 0; i < m_count; ++i) entries[i] = m_entries[i];
    entries[m_count] = text;
    m_entries = std::move(entries);
    ++m_count;
}

void TextListElement::Advance() {
    // Without entries m_count is 0, and the remainder below would divide by zero.
    if (!m_entries) return;
    m_current = (m_current + 1) % m_count;
}
