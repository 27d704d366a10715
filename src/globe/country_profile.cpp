/*
 * Fetches a country's profile text and divides it into the two strings its tables show.
 * LoadTextResource tries the program's resources first and turns to a file only when no such
 * resource exists, not when loading a found one fails. SplitProfile then works on the text alone,
 * line by line.
 */
#include "globe/country_profile.h"

#include "elements/text_lines.h"
#include "platform/windows.h"

namespace {

const LPCSTR kTextType = MAKEINTRESOURCE(301);  // the program's text type

BOOL LoadFromResource(HINSTANCE module, HRSRC found, CString& text) {
    DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return FALSE;
    const char* data = static_cast<const char*>(LockResource(loaded));
    if (!data) {
        FreeResource(loaded);
        return FALSE;
    }
    text = CString(data, static_cast<int>(size));
    UnlockResource(loaded);
    FreeResource(loaded);
    return TRUE;
}

// The caller's text changes only after a complete read; a missing, empty or partly read file
// returns FALSE and leaves it as it was.
BOOL LoadFromFile(LPCSTR name, CString& text) {
    OFSTRUCT info;
    HFILE file = OpenFile(name, &info, OF_READ);
    if (file == HFILE_ERROR) return FALSE;
    LONG length = _llseek(file, 0, 2);
    BOOL read = FALSE;
    if (length > 0 && _llseek(file, 0, 0) == 0) {
        CString contents;
        char* buffer = contents.GetBufferSetLength(length);
        read = _lread(file, buffer, static_cast<UINT>(length)) == static_cast<UINT>(length);
        // The length is given so that a NUL within the file does not cut the text short.
        contents.ReleaseBuffer(length);
        if (read) text = contents;
    }
    _lclose(file);
    return read;
}

}  // namespace

BOOL LoadTextResource(LPCSTR name, CString& text) {
    HINSTANCE module = GetProgramInstance();
    if (HRSRC found = FindResource(module, name, kTextType)) return LoadFromResource(module, found, text);
    return LoadFromFile(name, text);
}

void SplitProfile(const CString& text, int count, CString& head, CString& body) {
    head.Empty();
    body.Empty();
    CString line;
    size_t position = 0;
    while (ReadLine(text, line, position)) {
        LineKind kind = ClassifyLine(line);
        if (kind == LineBreak || kind == LineComment) continue;
        // Skipped lines do not use up the count: with a count of 3 and five lines kept, three go
        // to head and two to body.
        CString& target = count > 0 ? head : body;
        if (count > 0) --count;
        target += line;
        target += "\r";
    }
}
