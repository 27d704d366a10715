// Starting the user's web browser on the publisher's site: the program named
// by the settings, else the desktop's default browser, else whatever the
// user locates with the file dialog.
#pragma once

#include "platform/afx/afxwin.h"

// The program of the desktop's "open" command for ".htm" files, upper-cased
// and without its arguments; empty when there is none.
CString FindDefaultBrowser();

// The program part of an open command: `command` upper-cased, cut after the
// first `extension` (upper-cased as well), with one surrounding quote
// dropped at each end.
CString BrowserProgramOf(const CString& command, const CString& extension);

// Asks the user for the browser program with the file dialog, owned by
// `owner`; on IDOK `path` is the chosen file. Returns the dialog's result,
// which is neither IDOK nor IDCANCEL when it could not be shown.
int LocateBrowser(CWnd* owner, CString& path);

// Starts `browserPath` with `site`, asking for another program for as long
// as the one named does not start. TRUE when a program started; FALSE when
// the user gave up or the dialog could not be shown.
BOOL LaunchBrowserLoop(CWnd* owner, CString& browserPath, const CString& site);
