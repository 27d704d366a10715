// Starting the user's web browser on the publisher's site: the program named
// by the settings, else the desktop's default browser, else the desktop's
// own opener, else whatever the user locates with the file dialog.
#pragma once

#include "platform/afx/afxwin.h"

// The address of the publisher's home page: string-table entry 2 when it is
// a full address; else entry 2 is the installed page's path relative to the
// program's folder, so that a tree installed anywhere (or moved) finds it.
CString DefaultSiteAddress();

// The program of the desktop's "open" command for ".htm" files, without its
// arguments when the command names a ".exe"; empty when there is none.
CString FindDefaultBrowser();

// The program part of an open command: with an `extension` in it (found
// without regard to case), `command` cut after the first one, with one
// surrounding quote dropped at each end; otherwise the whole command as it
// is, a command line WinExec runs as it stands. The case is kept.
CString BrowserProgramOf(const CString& command, const CString& extension);

// The command line WinExec runs: a `browserPath` that names a file as a
// whole is that one program, blanks and all (a path Browse… gave, stored as
// it is); any other is a command line as it stands, a program and its
// arguments as the desktop's look-up gives them (a program with blanks in
// quotes). The site follows as one argument, quoted when it must be; an
// empty one leaves a trailing blank and no argument.
CString BrowserCommand(const CString& browserPath, const CString& site);

// Asks the user for the browser program with the file dialog, owned by
// `owner`; on IDOK `path` is the chosen file. Returns the dialog's result,
// which is neither IDOK nor IDCANCEL when it could not be shown.
int LocateBrowser(CWnd* owner, CString& path);

// Starts `browserPath` with `site`, asking for another program for as long
// as the one named does not start. With no program named, the desktop opens
// `site` with its own handler first. TRUE when a program started; FALSE when
// the user gave up or the dialog could not be shown.
BOOL LaunchBrowserLoop(CWnd* owner, CString& browserPath, const CString& site);
