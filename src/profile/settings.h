// The keys of section "Settings" in the profile "quor.ini" and their defaults.
// Integers are stored as "%d" text and read back as signed 16-bit values.
#pragma once

#include "platform/afx/afxwin.h"

namespace settings {

inline constexpr const char* kSection = "Settings";

inline constexpr const char* kBrowserPath = "BrowserPath";
inline constexpr const char* kBrowserSite = "BrowserSite";
inline constexpr const char* kGlobeActiveTime = "GlobeActiveTime";
inline constexpr const char* kSleepActiveTime = "SleepActiveTime";
inline constexpr const char* kBlobs = "Blobs";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kTimeZone = "TimeZone";
inline constexpr const char* kDaylightSaving = "DST";
// 0 shows the canvas one design pixel to one screen pixel on any screen.
inline constexpr const char* kFillScreen = "FillScreen";
// The idle start (quorvane --idle): on or off, and after how many idle
// minutes; IdleSeconds, set by hand, stands in for the minutes when trying it.
inline constexpr const char* kIdleStart = "IdleStart";
inline constexpr const char* kIdleMinutes = "IdleMinutes";
inline constexpr const char* kIdleSeconds = "IdleSeconds";
// Megabytes the saver may keep the globe's pictures in, enlarged to fill the
// screen, so that a step copies a picture instead of enlarging it; 0 keeps
// none.
inline constexpr const char* kEnlargedFramesMB = "EnlargedFramesMB";

inline constexpr int kDefaultGlobeActiveTime = 3;
inline constexpr int kDefaultSleepActiveTime = 2;
inline constexpr int kDefaultBlobs = 0;
inline constexpr int kDefaultTimeZone = 20;
inline constexpr int kDefaultDaylightSaving = 0;
inline constexpr int kDefaultFillScreen = 1;
inline constexpr int kDefaultIdleStart = 0;
inline constexpr int kDefaultIdleMinutes = 5;
inline constexpr int kMaximumIdleMinutes = 999;
inline constexpr int kDefaultEnlargedFramesMB = 64;
// The saver reads a missing password as "NONE"; both it and "" mean none.
inline constexpr const char* kNoPassword = "NONE";

// Reads an integer key as the signed 16-bit value it was written as.
inline int ReadInt(LPCSTR key, int defaultValue) {
    return static_cast<int16_t>(AfxGetApp()->GetProfileInt(kSection, key, defaultValue));
}

inline CString ReadString(LPCSTR key, LPCSTR defaultText) {
    return AfxGetApp()->GetProfileString(kSection, key, defaultText);
}

// The idle start's minutes; anything outside 1 to 999 counts as the default.
inline int IdleMinutes() {
    const int minutes = ReadInt(kIdleMinutes, kDefaultIdleMinutes);
    return minutes >= 1 && minutes <= kMaximumIdleMinutes ? minutes : kDefaultIdleMinutes;
}

// A stored password is hexadecimal digits, which "NONE" in no case can be.
inline bool MeansNoPassword(const CString& stored) {
    return stored.IsEmpty() || stored.CompareNoCase(kNoPassword) == 0;
}

}  // namespace settings
