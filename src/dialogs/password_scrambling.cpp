#include "dialogs/password_scrambling.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "dialogs/unicode_text.h"
#include "profile/settings.h"

namespace {

// The mask lives in the profile so that a site can choose its own; nothing
// writes it, and a profile without it uses this value.
constexpr const char* kPasswordMask = "PasswordMask";
constexpr int kDefaultPasswordMask = 0x5A;
// Never a digit of the scrambled form: what follows it is UTF-8.
constexpr const char* kUtf8Marker = "U8:";

char ScramblingMask() { return static_cast<char>(settings::ReadInt(kPasswordMask, kDefaultPasswordMask)); }

// Digit values run from -8 to 15: the high half of a byte keeps its sign.
char DigitFor(int value) { return static_cast<char>(value < 10 ? '0' + value : 'A' + (value - 10)); }

int ValueOfDigit(char digit) { return digit >= 'A' ? digit - 55 : digit - 48; }

}  // namespace

CString ScramblePassword(char* clear, int length) {
    if (length <= 0) return CString();
    clear[0] = static_cast<char>(clear[0] ^ ScramblingMask());
    for (int i = 1; i < length; ++i) clear[i] = static_cast<char>(clear[i] ^ clear[i - 1]);

    CString digits;
    char* out = digits.GetBufferSetLength(2 * length);
    for (int i = 0; i < length; ++i) {
        int8_t byte = static_cast<int8_t>(clear[i]);
        out[2 * i] = DigitFor(byte >> 4);
        out[2 * i + 1] = DigitFor(byte & 15);
    }
    return digits;
}

void UnscramblePassword(char* text, int length) {
    const std::string digits(text, static_cast<size_t>(length));
    const int count = length / 2;
    for (int i = 0; i < count; ++i) {
        int value = ValueOfDigit(digits[2 * i]) * 16 + ValueOfDigit(digits[2 * i + 1]);
        text[i] = static_cast<char>(static_cast<uint8_t>(value));
    }
    text[count] = '\0';
    // With no digits there is no byte to unmask; the empty password stays empty.
    if (count == 0) return;
    for (int i = count - 1; i >= 1; --i) text[i] = static_cast<char>(text[i] ^ text[i - 1]);
    text[0] = static_cast<char>(text[0] ^ ScramblingMask());
}

CString StoredPassword(const CString& password) {
    const std::optional<CString> ansi = AnsiFromUtf8(password);
    CString clear = ansi ? *ansi : password;
    const int length = clear.GetLength();
    const CString scrambled = ScramblePassword(clear.GetBuffer(length), length);
    return ansi ? scrambled : kUtf8Marker + scrambled;
}

CString UnscrambledPassword(const CString& stored) {
    const bool utf8 = stored.Left(int(std::strlen(kUtf8Marker))) == kUtf8Marker;
    CString clear = utf8 ? stored.Mid(int(std::strlen(kUtf8Marker))) : stored;
    const int length = clear.GetLength();
    UnscramblePassword(clear.GetBuffer(length), length);
    clear.ReleaseBuffer();
    return utf8 ? clear : Utf8FromAnsi(clear);
}
