// SHELL and the program start of KERNEL: WinExec, and the registration
// database's answers about the desktop's web browser.
#pragma once

#include "platform/types.h"

// ---- Starting programs -------------------------------------------------------
// Starts a program, detached: it outlives the caller. No shell is involved:
// the first word is the program, the rest its arguments, split by the Windows
// command-line rules (double quotes group). A program without a slash is
// looked for on PATH; a path that does not exist as written is matched
// component by component without regard to case. Returns 32 or more when
// the program started, else one of the codes below.
UINT WinExec(LPCSTR commandLine, UINT showCommand);
#define WINEXEC_OUT_OF_MEMORY 0
#define WINEXEC_FILE_NOT_FOUND 2
#define WINEXEC_PATH_NOT_FOUND 3
#define WINEXEC_NOT_EXECUTABLE 11

// ---- The registration database --------------------------------------------------
#define HKEY_CLASSES_ROOT ((HKEY)(uintptr_t)1)
#define ERROR_SUCCESS 0L
#define ERROR_BADDB 1L
#define ERROR_BADKEY 2L
#define ERROR_CANTOPEN 3L
#define ERROR_CANTREAD 4L
#define ERROR_OUTOFMEMORY 6L
#define ERROR_MORE_DATA 234L

// The default value of a key as text; *size is the buffer's size in, the
// bytes written (terminator included) out. HKEY_CLASSES_ROOT answers from
// the desktop's associations: ".htm" names the desktop's default web
// browser (the application for text/html, else the http handler), and
// "<that name>\shell\open\command" is its command line without field codes.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG* size);

// ---- Opening documents -----------------------------------------------------------
// Opens `file`, a path or an address (file://, http://, …), with the desktop's
// handler for it, as the desktop's own opener does; a program that would
// need a terminal is not started. Only the "open" operation (or none) is
// known. More than 32 when a program started, else one of the codes below.
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       int showCommand);
#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31

// ---- Addresses ---------------------------------------------------------------------
// The file:// address of an absolute path, "." and ".." steps resolved and
// every character an address may not hold escaped. *size is the buffer's
// size in and the address's length out (with the terminator when it did not
// fit, and E_POINTER returned).
HRESULT UrlCreateFromPath(LPCSTR path, LPSTR url, DWORD* size, DWORD flags);
#define S_OK ((HRESULT)0)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
