// Who the program is to the platform, said first thing at start-up by every
// executable that runs the saver: the name it goes by, which also begins its
// environment switches (QUORVANE_SCREEN...), and the folder of its settings
// under the user's configuration home.
#pragma once

void IntroduceProgram();
