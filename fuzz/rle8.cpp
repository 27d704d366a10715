// Run-length encoded pictures as the drawing layer decodes and draws them
// for the saver: a bitmap file whose header is taken as it stands (as a
// resource's is), with its pixels read as a BI_RLE8 stream of whatever length
// follows the colour table.
#include <cstring>
#include <vector>

#include "fuzz_support.h"

namespace {

constexpr size_t kFileHeader = sizeof(BITMAPFILEHEADER);
constexpr size_t kTable = 256 * sizeof(RGBQUAD);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t pixels = kFileHeader + sizeof(BITMAPINFOHEADER) + kTable;
    if (size < pixels) return 0;
    std::vector<uint8_t> dib(data + kFileHeader, data + size);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biBitCount = 8;
    header->biCompression = BI_RLE8;
    header->biClrUsed = 256;
    header->biSizeImage = DWORD(size - pixels);
    static fuzz::Canvas canvas(64, 64);
    const BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER) + kTable;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
    StretchDIBits(canvas.dc(), 0, 0, 64, 64, 0, 0, 64, 64, bits, info, DIB_RGB_COLORS, SRCCOPY);
    return 0;
}
