// Dialog templates as USER reads them from a resource.
#include "fuzz_support.h"
#include "platform/user/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = platform::user::ParseDialogTemplate(std::span<const BYTE>(data, size));
    if (parsed && parsed->items.size() > size) __builtin_trap();
    return 0;
}
