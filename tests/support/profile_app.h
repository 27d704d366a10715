// The application object a test program makes so that the profile
// functions, which go through it, read and write the saver's own file.
#pragma once

#include "platform/afx/afxwin.h"

namespace testing_support {

class ProfileApp : public CWinApp {
public:
    ProfileApp() { m_pszProfileName = "quor.ini"; }
};

}  // namespace testing_support
