// The stored form of the saver password: every byte XORed with the byte
// before it (the first with a mask), written as two digits a byte. The form
// only keeps the password from being read at a glance; it is no encryption.
#pragma once

#include "platform/afx/afxcore.h"

// Scrambles the `length` bytes of `clear` in place and returns their
// 2 × length digits. A byte of 128 or more has one of "(" to "/" as its
// first digit, as the stored form has always had.
CString ScramblePassword(char* clear, int length);

// Turns the `length` digits in `text` back into the clear password, in
// place and NUL-terminated; an odd last digit is ignored.
void UnscramblePassword(char* text, int length);

// The password as the user typed it is UTF-8. One the code page can hold is
// stored in the code page, as it always was; any other is stored as its
// UTF-8 bytes scrambled, after a marker older profiles never hold.
CString StoredPassword(const CString& password);

// The clear password of a stored text, in UTF-8.
CString UnscrambledPassword(const CString& stored);
