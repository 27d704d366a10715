// Linked into the tests of the program's own code, which run as the program
// does: under its name, with its switches and its settings folder.
#include "app/program_identity.h"

namespace {

const bool g_introduced = (IntroduceProgram(), true);

}  // namespace
