// The printf conversions of the Windows API and its class library: %d %i %u
// %x %X %o %c %s and %%, with flags, width and precision. A size letter l or
// h is accepted and names the 32-bit LONG or a 16-bit value, never the 64-bit
// long of this platform, so that a LONG passed for "%ld" is read correctly.
#pragma once

#include <cstdarg>
#include <string>

namespace platform::kernel {

std::string FormatText(const char* format, va_list arguments);

}  // namespace platform::kernel
