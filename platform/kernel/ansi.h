// Windows-1252, the code page of every text of the program: conversion from
// the UTF-16 of resources, and letter case.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::kernel {

// The code page's byte for a character, none when it has none.
std::optional<char> AnsiCharOf(char32_t c);

// Converts little-endian UTF-16 code units (at most `units`, stopping at a
// NUL); a character the code page lacks becomes '?'.
std::string AnsiFromUtf16(std::span<const BYTE> utf16, size_t units);
std::string AnsiFromUtf16(std::u16string_view text);

// Each byte as the character the code page gives it (an unassigned one as
// the control character of its value).
std::u16string Utf16FromAnsi(std::string_view text);

char AnsiUpperChar(char c);
char AnsiLowerChar(char c);

// Compares byte by byte after folding letters to lower case: <0, 0 or >0.
int CompareAnsiNoCase(std::string_view a, std::string_view b);

}  // namespace platform::kernel
