// What every test executable gets: Qt's offscreen platform, no Qt windows
// (headless USER), XDG_CONFIG_HOME in a fresh temporary folder, and message
// boxes recorded instead of shown.
#pragma once

#include <string>
#include <vector>

#include "platform/user/hooks.h"

namespace testing_support {

// The message boxes shown since the last Clear, oldest first.
const std::vector<platform::user::MessageBoxCall>& MessageBoxes();
void ClearMessageBoxes();
// The answer the next message boxes give (IDOK unless set).
void SetMessageBoxAnswer(int answer);

// The folder profile files go to in this test run.
std::string ConfigHome();
// Removes every file under ConfigHome, so that a test starts with no profile.
void ClearConfigHome();

}  // namespace testing_support
