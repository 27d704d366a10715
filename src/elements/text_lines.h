// The line scanners of the table texts: the country profiles and the tables
// that show them read their text one line at a time and sort each line by
// its first character.
#pragma once

#include <cstddef>

#include "platform/afx/afxcore.h"

enum LineKind {
    LineEmpty = 0,
    LineBreak = 1,
    LineComment = 2,
    LineHeading = 3,
    LineRow = 4,
};

// Reads the line that starts at `position` into `line` and moves `position`
// past it and every line end that follows, so that blank lines never come
// out (except a first one, when the text begins with a line end). FALSE when
// the text has no more lines. The index reaches every length a text can have.
BOOL ReadLine(const CString& text, CString& line, size_t& position);

LineKind ClassifyLine(const CString& line);
