/*
 * Decodes RLE8 data into an index per pixel and a mask of the pixels set. One loop reads byte
 * pairs and moves a shared cursor over stream and image. Put checks only the column, so the loop
 * must check the row before each pair.
 */
#include "platform/gdi/rle8.h"

#include <algorithm>

namespace platform::gdi {
namespace {

enum Escape : uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

class Rle8Decoder {
public:
    Rle8Decoder(const uint8_t* stream, size_t size, IndexedImage& image)
        : stream_(stream), size_(size), image_(image) {}

    void Run() {
        while (Remaining() >= 2 && y_ < image_.height) {
            const uint8_t count = stream_[at_];
            const uint8_t value = stream_[at_ + 1];
            at_ += 2;
            if (count > 0) {
                Repeat(value, count);
            } else if (value == kEndOfLine) {
                x_ = 0;
                ++y_;
            } else if (value == kEndOfBitmap) {
                return;
            } else if (value == kDelta) {
                if (Remaining() < 2) {
                    return;
                }
                x_ = std::min(x_ + stream_[at_], image_.width);
                // The row may pass the image's height here; the loop's condition then ends
                // decoding before anything is written.
                y_ += stream_[at_ + 1];
                at_ += 2;
            } else if (!CopyAbsolute(value)) {
                return;
            }
        }
    }

private:
    size_t Remaining() const { return size_ - at_; }

    void Put(uint8_t index) {
        if (x_ < image_.width) {
            // With a width of 10, column 3 of row 2 is entry 23.
            const size_t pixel = size_t(y_) * size_t(image_.width) + size_t(x_);
            image_.indices[pixel] = index;
            image_.written[pixel] = 1;
            ++x_;
        }
    }

    void Repeat(uint8_t index, int count) {
        for (int i = 0; i < count; ++i) {
            Put(index);
        }
    }

    // False when the stream ends inside the run.
    bool CopyAbsolute(size_t count) {
        // A run cut short by the stream's end still writes the indices that are there.
        const size_t available = std::min(count, Remaining());
        for (size_t i = 0; i < available; ++i) {
            Put(stream_[at_ + i]);
        }
        if (available < count) {
            return false;
        }
        // Three indices take four bytes, the last one padding. The limit covers a stream that ends
        // without its padding: at_ must not pass size_, or the unsigned Remaining would wrap to a
        // huge number.
        at_ += std::min(count + (count & 1), Remaining());
        return true;
    }

    const uint8_t* stream_;
    size_t size_;
    size_t at_ = 0;
    IndexedImage& image_;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace

IndexedImage DecodeRle8(const uint8_t* stream, size_t size, int width, int height) {
    IndexedImage image(width, height);
    Rle8Decoder(stream, size, image).Run();
    return image;
}

}  // namespace platform::gdi
