// Country profile texts: a type-301 resource, or a file of that name, split
// into the head table (the first three shown lines) and the body.
#pragma once

#include "platform/afx/afxcore.h"

// Reads resource `name` of type 301, or the file of exactly that name, into
// `text` (exactly as many characters as the resource or file holds).
BOOL LoadTextResource(LPCSTR name, CString& text);
// The first `count` lines that are neither breaks nor comments go to head,
// the rest to body; each line is followed by one CR.
void SplitProfile(const CString& text, int count, CString& head, CString& body);
