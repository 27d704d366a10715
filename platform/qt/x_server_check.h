// What the program asks of an X server before the toolkit connects to it:
// that it answers at all (Qt would abort on a server it cannot reach), and
// that its screen shows true colour (Qt draws nothing on a colour-mapped
// one: neither the saver nor any dialog would ever be seen).
#pragma once

#include <optional>
#include <string>

namespace platform::qt {

// Why the display named `display` cannot be used, or nothing when it can.
std::optional<std::string> XServerUnusable(const char* display);

}  // namespace platform::qt
