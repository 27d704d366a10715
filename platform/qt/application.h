// The Qt application object behind the platform: made on first need, from
// the program's own arguments when AfxWinMain passed them on.
#pragma once

namespace platform::qt {

void SetArguments(int argc, char** argv);
// Creates the QApplication when there is none; ends the program with a clear
// message when there is no display to connect to.
void EnsureApplication();
bool HasApplication();

// The application object lives while a lease on it is held (each backend
// holds one): the last lease to go deletes it, after everything the backend
// made with it.
class ApplicationLease {
public:
    ApplicationLease();
    ~ApplicationLease();
    ApplicationLease(const ApplicationLease&) = delete;
    ApplicationLease& operator=(const ApplicationLease&) = delete;
};

}  // namespace platform::qt
