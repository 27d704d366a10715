// Inside KERNEL: a private profile file on disk, read and changed under a
// lock on the file itself, so that processes sharing it never lose each
// other's changes, and never replaced when it cannot be read.
#pragma once

#include <functional>
#include <string>

#include "platform/kernel/profile_document.h"
#include "platform/types.h"

namespace platform::kernel {

struct ProfileRead {
    ProfileDocument document;  // empty when the file is missing or unusable
    DWORD error = 0;           // why an existing file cannot be used
};

// The file's contents; read again only when the file has changed since
// this process last read or wrote it.
const ProfileRead& ReadProfileFile(const std::string& path);

// Reads the file, lets `change` alter it and, when it reports a change,
// writes it back, all under one lock. ERROR_SUCCESS or why not; the file
// is as it was unless the change was written whole.
DWORD ChangeProfileFile(const std::string& path, const std::function<bool(ProfileDocument&)>& change);

// The largest file taken for a profile.
inline constexpr size_t kLargestProfile = 1 << 20;

}  // namespace platform::kernel
