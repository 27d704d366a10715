// The Qt application object behind the platform: made on first need, from
// the program's own arguments when AfxWinMain passed them on.
#pragma once

namespace platform::qt {

void SetArguments(int argc, char** argv);
// Creates the QApplication when there is none; ends the program with a clear
// message when there is no display to connect to.
void EnsureApplication();
bool HasApplication();

}  // namespace platform::qt
