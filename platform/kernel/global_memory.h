// Inside KERNEL: loaded resources share the handle table of global memory, as
// views of the embedded data that are locked and freed like memory blocks.
#pragma once

#include <span>

#include "platform/types.h"

namespace platform::kernel {

// NULL when the table cannot grow.
HGLOBAL AddResourceView(std::span<const BYTE> data);
// False when the handle is not a resource view.
bool RemoveResourceView(HGLOBAL view);

}  // namespace platform::kernel
