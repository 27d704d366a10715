// Bitmap files found by bare name: read, then drawn and made into a palette
// as the saver does with a picture.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "fuzz_support.h"
#include "image/dib.h"

namespace {

// Made once, and removed when the run ends.
const std::string& InputFile() {
    static const std::string path = [] {
        std::atexit([] { unlink(InputFile().c_str()); });
        return "/dev/shm/quorvane-fuzz-" + std::to_string(getpid()) + ".bmp";
    }();
    return path;
}

bool WriteInput(const uint8_t* data, size_t size) {
    int file = open(InputFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return false;
    bool complete = write(file, data, size) == ssize_t(size);
    close(file);
    return complete;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteInput(data, size)) return 0;
    HGLOBAL block = ReadDibFile(InputFile().c_str());
    if (!block) return 0;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(block));
    static fuzz::Canvas canvas(64, 64);
    StretchDib(canvas.dc(), 0, 0, -1, -1, header, 0, 0, -1, -1, SRCCOPY, DIB_RGB_COLORS);
    if (HPALETTE palette = CreateDibPalette(header)) DeleteObject(palette);
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
