/*
 * Keeps the program's name and profile folder in one function-local static, made on first use, and
 * builds the names of environment switches from the upper-cased program name.
 */
#include "platform/kernel/program.h"

#include <cstdlib>

#include "platform/kernel/kernel.h"
#include "platform/kernel/ansi.h"

namespace platform::kernel {
namespace {

struct Identity {
    std::string name = "program";
    std::string profileFolder;
};

Identity& Current() {
    static Identity identity;
    return identity;
}

}  // namespace

const std::string& ProgramName() { return Current().name; }
const std::string& ProfileFolder() { return Current().profileFolder; }

const char* ProgramSwitch(const char* name) {
    std::string variable;
    for (char c : ProgramName()) variable += AsciiUpperChar(c);
    return std::getenv((variable + "_" + name).c_str());
}

}  // namespace platform::kernel

void SetProgramIdentity(LPCSTR name, LPCSTR profileFolder) {
    platform::kernel::Identity& identity = platform::kernel::Current();
    // A null or empty name leaves the earlier one standing, while a null folder empties the
    // folder.
    if (name && *name) identity.name = name;
    identity.profileFolder = profileFolder ? profileFolder : "";
}
