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
// Like everything here, it follows the code page, never the process locale.
int CompareAnsiNoCase(std::string_view a, std::string_view b);

// The order people read a sorted list in: letters without their accents and
// case first ("São Paulo" among the S's, as "sao paulo"; "Æ" as "ae"),
// apostrophes and hyphens passed over ("Xi'an" beside "Xian"); then accents,
// then case, so that only identical texts tie: <0, 0 or >0.
int CompareAnsiForReading(std::string_view a, std::string_view b);

// Whether `text` begins with `prefix` in that order's first sense (accents
// and case aside).
bool AnsiStartsForReading(std::string_view text, std::string_view prefix);

// Letter case of the ASCII letters alone, for names that may be UTF-8 (file
// names) or are ASCII by rule (class names, extensions).
int CompareAsciiNoCase(std::string_view a, std::string_view b);
bool EqualAsciiNoCase(std::string_view a, std::string_view b);
char AsciiUpperChar(char c);

}  // namespace platform::kernel
