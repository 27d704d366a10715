// The rules work on local wall-clock time: the tests pin the time zone to
// UTC, so that the dates they name are the dates the code sees.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/afx/afxwin.h"
#include "support/profile_app.h"

class LocalTimeTest : public ::testing::Test {
protected:
    LocalTimeTest() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// Puts the computer in another zone for the life of the object, then back in UTC.
class ComputerInZone {
public:
    explicit ComputerInZone(const char* zone) { Set(zone); }
    ~ComputerInZone() { Set("UTC"); }
    ComputerInZone(const ComputerInZone&) = delete;
    ComputerInZone& operator=(const ComputerInZone&) = delete;

private:
    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
};

// Zones on either side of the world and of the date line, for suites that
// run once with the computer in each.
inline const auto kComputerZones = ::testing::Values("UTC", "America/New_York", "Australia/Sydney");

