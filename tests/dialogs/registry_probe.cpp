// Asks the registry the browser questions in a process of its own (GIO reads
// the XDG folders once per process) and prints "name rc value" lines.
#include <cstdio>
#include <string>

#include "platform/windows.h"

namespace {

void Ask(const char* name, const std::string& key, LONG size) {
    char value[260] = {};
    LONG rc = RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value, &size);
    if (rc == ERROR_MORE_DATA)
        std::printf("%s %ld %ld\n", name, static_cast<long>(rc), static_cast<long>(size));
    else
        std::printf("%s %ld %s\n", name, static_cast<long>(rc), value);
}

}  // namespace

int main() {
    char id[260] = {};
    LONG size = sizeof id;
    RegQueryValue(HKEY_CLASSES_ROOT, ".htm", id, &size);
    Ask("htm", ".htm", sizeof id);
    Ask("command", std::string(id) + "\\shell\\open\\command", 260);
    Ask("small", ".htm", 4);
    Ask("other", ".txt", 260);
    return 0;
}
