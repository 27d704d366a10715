// Inside KERNEL: loaded resources share the handle table of global memory, as
// views of the embedded data that are locked and freed like memory blocks.
#pragma once

#include <optional>
#include <span>

#include "platform/types.h"

namespace platform::kernel {

// NULL when the table cannot grow.
HGLOBAL AddResourceView(std::span<const BYTE> data);
// The data it viewed; none when the handle is not a resource view.
std::optional<std::span<const BYTE>> RemoveResourceView(HGLOBAL view);

}  // namespace platform::kernel
