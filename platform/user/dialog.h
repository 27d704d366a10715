// USER: dialog boxes made from templates, the dialog manager's keyboard
// handling, and the messages of the system's controls (buttons, edits,
// statics, combo boxes).
#pragma once

#include "platform/types.h"
#include "platform/user/user.h"

// A dialog procedure returns nonzero for a message it handled; for
// WM_CTLCOLOR it returns the brush, for WM_INITDIALOG whether the dialog
// manager is to put the focus on the first tab stop.
typedef LRESULT (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- Messages --------------------------------------------------------------
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031

#define DM_GETDEFID (WM_USER + 0)
#define DC_HASDEFID 0x534B

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BST_UNCHECKED 0
#define BST_CHECKED 1

#define WM_SYSCOLORCHANGE 0x0015

// WM_CTLCOLOR control types (the high word of lParam).
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// ---- Dialogs ---------------------------------------------------------------
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam);
// Runs the dialog modally: the owner is disabled while it runs, every other
// window keeps its messages and timers. Returns EndDialog's result, or -1
// when the dialog could not be made.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam);
BOOL EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog manager's keys (Tab, Enter, Escape) for messages bound for the
// dialog or its controls; dispatches those messages and returns TRUE.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
// Dialog units to pixels, from the dialog font's average character width
// (x × width / 4) and height (y × height / 8).
BOOL MapDialogRect(HWND dialog, RECT* rect);
BOOL IsChild(HWND parent, HWND window);

// ---- Dialog items ------------------------------------------------------------
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most size - 1 characters; returns how many were copied.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
int GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
