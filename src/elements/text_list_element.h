// A list of texts of which one is shown at a time, as one line or, when it
// holds a TAB, as two: the day's events.
#pragma once

#include <memory>

#include "elements/text_element.h"

class TextListElement : public TextElement {
public:
    TextListElement() = default;

    void Draw(CDC* pDC) override;

    // Empties the list and shows its first entry again.
    void Clear();
    // Appends a copy of the text; a null text is ignored.
    void Add(LPCSTR text);
    // Shows the next entry, the first again after the last.
    void Advance();
    int GetCount() const { return m_count; }

private:
    // A day holds only a few events, so the array is simply made anew,
    // one entry longer, for each one added.
    std::unique_ptr<CString[]> m_entries;
    int m_current = 0;
    int m_count = 0;
};
