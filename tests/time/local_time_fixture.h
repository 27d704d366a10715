// The rules work on local wall-clock time: the tests pin the time zone to
// UTC, so that the dates they name are the dates the code sees.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/afx/afxwin.h"

class LocalTimeTest : public ::testing::Test {
protected:
    LocalTimeTest() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// The profile functions go through the application object.
class ProfileApp : public CWinApp {
public:
    ProfileApp() { m_pszProfileName = "quor.ini"; }
};
