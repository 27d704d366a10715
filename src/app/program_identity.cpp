/*
 * Hands the platform both names before main starts the application.
 */
#include "app/program_identity.h"

#include "platform/windows.h"

void IntroduceProgram() { SetProgramIdentity("quorvane", "quorvane"); }
