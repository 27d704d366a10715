// A memory context on a small bitmap, for drawing and then reading pixels.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/gdi/colour.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

// RECT lives in the global namespace, so its test printers do too.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace gdi_test {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

class Canvas {
public:
    Canvas(int width, int height) {
        HDC screen = platform::gdi::CreateScreenDC();
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        DeleteDC(screen);
        previousBitmap = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        SelectObject(dc, previousBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    platform::gdi::Surface& Surface() const { return *platform::gdi::SurfaceOf(dc); }
    // Read as it is: reading writes nothing.
    uint32_t At(int x, int y) const { return std::as_const(Surface()).Row(y)[x]; }
    void Fill(uint32_t pixel) const {
        std::fill(Surface().Pixels().begin(), Surface().Pixels().end(), pixel);
    }

    // The surface as rows of characters, one per pixel, from a legend of
    // pixel values; pixels the legend lacks show as '?'.
    std::vector<std::string> Picture(const std::map<uint32_t, char>& legend) const {
        std::vector<std::string> rows;
        for (int y = 0; y < Surface().height; ++y) {
            std::string row;
            for (int x = 0; x < Surface().width; ++x) {
                const auto found = legend.find(At(x, y));
                row.push_back(found == legend.end() ? '?' : found->second);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The smallest rectangle holding every pixel that differs from `background`.
    RECT InkBounds(uint32_t background) const {
        RECT bounds{Surface().width, Surface().height, 0, 0};
        for (int y = 0; y < Surface().height; ++y) {
            for (int x = 0; x < Surface().width; ++x) {
                if (At(x, y) != background) {
                    bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                                  std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
                }
            }
        }
        return bounds;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
};

// Selects a pen or brush for a scope and deletes it afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(dc_, previous_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
};

// Each test starts on a true-colour display with the start-up system palette.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { UseDisplay(24); }
    static void UseDisplay(int colourBits) {
        platform::display::Configure(1024, 768, colourBits);
        platform::gdi::ResetSystemPalette();
    }
};

}  // namespace gdi_test
