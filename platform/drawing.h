// How the platform's drawing may spend memory to save time.
#pragma once

#include <cstddef>

namespace platform::drawing {

// The memory stretches may keep their results in (and copies one to one
// onto a window, which the window may then be shown from). A stretch of
// pixels that were stretched the same way before then finds the result
// kept: an enlarged screen that shows the same pictures again and again (a
// turning globe) enlarges each only twice. A result is kept the second time it is
// made, while the memory allows, unless it alone would take a sixteenth of
// it; those unused for long make room for new ones. Setting the memory
// forgets what was kept (a screen of another size stretches to other
// places). 0, the default, keeps none.
void KeepStretchedAreas(size_t bytes);
// For tests: the bytes of the results kept now.
size_t StretchedAreaBytes();

}  // namespace platform::drawing
