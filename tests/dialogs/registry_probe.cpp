// Asks the registry the browser questions in a process of its own (GIO reads
// the XDG folders once per process) and prints "name rc value" lines; opens
// REGISTRY_PROBE_OPEN with ShellExecute first when it is set.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    if (const char* file = std::getenv("REGISTRY_PROBE_OPEN")) {
        HINSTANCE opened = ShellExecute(nullptr, "open", file, nullptr, nullptr, SW_SHOW);
        std::printf("open %ld\n", static_cast<long>(reinterpret_cast<uintptr_t>(opened)));
    }
    char id[260] = {};
    LONG size = sizeof id;
    RegQueryValue(HKEY_CLASSES_ROOT, ".htm", id, &size);
    Ask("htm", ".htm", sizeof id);
    Ask("command", std::string(id) + "\\shell\\open\\command", 260);
    Ask("small", ".htm", 4);
    Ask("other", ".txt", 260);
    return 0;
}
