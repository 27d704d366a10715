// Inside KERNEL: the system's error numbers as the error codes GetLastError
// reports.
#pragma once

#include "platform/types.h"

namespace platform::kernel {

DWORD ErrorCodeOf(int systemError);

}  // namespace platform::kernel
