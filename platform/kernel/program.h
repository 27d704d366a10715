// Who the program is, as it said at start-up (SetProgramIdentity).
#pragma once

#include <string>

namespace platform::kernel {

// "program" until the program has said.
const std::string& ProgramName();
// Empty until the program has said: profiles then go to the configuration
// home itself.
const std::string& ProfileFolder();
// The program's environment switch of that name: NAME_<name> for a program
// called name ("SCREEN" of a program "viewer" is VIEWER_SCREEN), or null.
const char* ProgramSwitch(const char* name);

}  // namespace platform::kernel
