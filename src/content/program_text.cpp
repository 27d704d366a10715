/*
 * Reads string-table entries through a fixed buffer that holds 259 bytes of text.
 */
#include "content/program_text.h"

CString LoadText(UINT id) {
    char text[260];
    return LoadString(GetProgramInstance(), id, text, sizeof text) ? CString(text) : CString();
}
