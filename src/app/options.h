// The options every Linux program answers beside the saver's own switches:
// --help (or -h), --version, and a clear refusal of any other "--" option.
#pragma once

#include "platform/afx/afxwin.h"

// The exit status of one of those options, its text already written to
// standard output (or to standard error for an unknown option); -1 when the
// command line is none of them and belongs to the saver's switches.
int RunStandardOption(const CString& commandLine);

CString UsageText();
CString VersionText();
