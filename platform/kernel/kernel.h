// KERNEL: resources, global memory, private profile files, file reading,
// string helpers and the end of the program.
#pragma once

#include <cstdarg>

#include "platform/types.h"

// ---- Resources -----------------------------------------------------------
// Resource types are either small ordinals (MAKEINTRESOURCE) or names.
#define MAKEINTRESOURCE(i) ((LPCSTR)((uintptr_t)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// The module handle of the program itself: its resources are the embedded .res.
HINSTANCE GetProgramInstance();
// The full path of the program's executable file (the module is the program
// itself, or null for it), cut to size - 1 bytes and a NUL; returns the
// bytes copied without the NUL, 0 when it cannot be told.
DWORD GetModuleFileName(HINSTANCE module, LPSTR fileName, DWORD size);

// Names are matched without regard to case; "#123" names ordinal 123.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
// The data stays at one address from LoadResource to FreeResource.
void* LockResource(HGLOBAL loaded);
BOOL UnlockResource(HGLOBAL loaded);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);
// Copies string-table entry id into buffer (at most size - 1 bytes and a NUL);
// returns the number of bytes copied, 0 when there is no such string.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

// ---- Global memory ------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// A movable block may move only while it is not locked.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // NULL on success
DWORD GlobalSize(HGLOBAL block);

// ---- The program ----------------------------------------------------------
// Told by the program first thing at start-up: the name messages and the
// window system know it by, whose upper case begins the names of its
// environment switches (NAME_SCREEN), and the folder under the user's
// configuration home that is its Windows directory.
void SetProgramIdentity(LPCSTR name, LPCSTR profileFolder);

// ---- Private profile files ----------------------------------------------
// A file name without a directory lives in the Windows directory,
// $XDG_CONFIG_HOME/<profile folder>/ (default ~/.config/<profile folder>/).
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                              DWORD size, LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// A write leaves the file whole: as it was, or with the change. It fails
// (FALSE, and GetLastError says why) rather than replace a file that exists
// but cannot be read: not a regular file, larger than 1 MB, unreadable. A
// read-only file stays read-only and the write fails. A symbolic link is
// written through to its target, and a file with several hard links keeps
// them. Reads and writes of one file by several processes are serialised:
// no write loses another's key. A file, or the folder it lives in, that
// belongs to another user or that other users can change is neither read
// nor written. Reading a file that cannot be used gives the defaults, with
// one warning on the standard error per file and process. A file is read
// again only when it has changed since the last read.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR fileName);
// The directory profile files live in (created when first written).
const char* GetWindowsDirectoryPath();

// ---- Errors ------------------------------------------------------------------
// The calls that document it set the last error when they fail (the private
// profile writes among them); FormatMessage gives a sentence for each code.
DWORD GetLastError();
void SetLastError(DWORD code);
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_GEN_FAILURE 31L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_BAD_FILE_TYPE 222L
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_INVALID_OWNER 1307L
#define ERROR_CANT_RESOLVE_FILENAME 1921L

// Only the system's own messages, without inserts: the code's sentence is
// copied into buffer with its NUL; returns its length, 0 for an unknown code
// or a buffer too small.
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                    va_list* arguments);

// ---- Files ----------------------------------------------------------------
#define OFS_MAXPATHNAME 128
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];
};
#define OF_READ 0x0000
// Opens and closes again: a result other than HFILE_ERROR says the file is there.
#define OF_EXIST 0x4000

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style);
UINT _lread(HFILE file, void* buffer, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);  // origin 0 start, 1 current, 2 end
HFILE _lclose(HFILE file);

// ---- Strings --------------------------------------------------------------
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR AnsiUpper(LPSTR text);
int MulDiv(int number, int numerator, int denominator);
int wsprintf(LPSTR buffer, LPCSTR format, ...);

// Code pages: CP_ACP is the program's Windows-1252. A length of -1 takes the
// text up to and with its NUL; a size of 0 asks for the size needed. Both
// return the units written (or needed), 0 on failure.
#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize);
// A character CP_ACP lacks becomes defaultChar ("?" when null) and sets
// *usedDefaultChar.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

// ---- Time and the end of the program ----------------------------------------
// Milliseconds since the program started, on the platform clock.
DWORD GetTickCount();
// Shows the text (when not empty) and ends the program with a non-zero status.
[[noreturn]] void FatalAppExit(UINT action, LPCSTR text);

// ---- One instance at a time ------------------------------------------------
// Claims `name` for this process among this user's processes on this
// display, for as long as the process lives. The claim is a lock the system
// drops when the process ends, however it ends, so a crashed holder never
// blocks the next claim. FALSE only when another running process holds it;
// when no lock can be made at all the claim is granted, since refusing would
// keep the program from ever starting. Claiming again in the holding process
// succeeds.
BOOL ClaimInstance(LPCSTR name);
// Whether a process of this user holds that claim on this display now.
BOOL IsInstanceClaimed(LPCSTR name);
