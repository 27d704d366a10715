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

// The clear password of a stored text.
CString UnscrambledPassword(const CString& stored);
