// A whole bitmap copied onto another is only named there until its pixels
// are needed, and a stretch of the area knows it by that name: whatever
// reads, draws on, copies or stretches the destination afterwards, and
// whatever becomes of the bitmap, sees the pixels a plain copy gives.
#include <memory>

#include "canvas.h"
#include "platform/drawing.h"
#include "platform/gdi/device_context.h"

namespace gdi_test {
namespace {

void Paint(const Canvas& canvas, uint32_t seed) {
    platform::gdi::Surface& pixels = canvas.Surface();
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.Row(y)[x] = (uint32_t(seed * 7919 + y * 31 + x) * 2654435761u) & 0xFFFFFF;
}

// A canvas, two pictures to copy onto it, a bitmap the canvas is copied on
// to and a destination it is enlarged onto by 1.5 with blending. Pictures
// go onto the canvas whole (named) or in two halves (plain copies, the
// reference); what every step looks at is recorded.
struct Scene {
    explicit Scene(bool named) : named(named) {
        Paint(canvas, 1);
        Paint(*picture, 2);
        Paint(*other, 3);
        reader.Fill(kBlack);
        screen.Fill(kBlack);
        SetStretchBltMode(screen.dc, HALFTONE);
    }

    void Put(const Canvas& from, int x, int y) const {
        const platform::gdi::Surface& pixels = *platform::gdi::LookupDC(from.dc)->SourceAsItIs();
        const int width = pixels.width, height = pixels.height;
        if (named) {
            BitBlt(canvas.dc, x, y, width, height, from.dc, 0, 0, SRCCOPY);
            return;
        }
        BitBlt(canvas.dc, x, y, width / 2, height, from.dc, 0, 0, SRCCOPY);
        BitBlt(canvas.dc, x + width / 2, y, width - width / 2, height, from.dc, width / 2, 0, SRCCOPY);
    }
    void Enlarge() const { StretchBlt(screen.dc, 0, 0, 24, 18, canvas.dc, 0, 0, 16, 12, SRCCOPY); }
    // The pixels through GetPixel, as a program reads them.
    void Look(const Canvas& at) {
        const platform::gdi::Surface* surface = platform::gdi::LookupDC(at.dc)->SourceAsItIs();
        for (int y = 0; y < surface->height; ++y)
            for (int x = 0; x < surface->width; ++x) seen.push_back(GetPixel(at.dc, x, y));
    }

    bool named;
    Canvas canvas{16, 12};
    std::unique_ptr<Canvas> picture = std::make_unique<Canvas>(6, 4), other = std::make_unique<Canvas>(6, 4);
    Canvas reader{16, 12}, screen{24, 18};
    std::vector<COLORREF> seen;
};

class NamedCopyTest : public GdiTest {
protected:
    void TearDown() override {
        platform::drawing::KeepStretchedAreas(0);
        GdiTest::TearDown();
    }
};

struct Steps {
    const char* name;
    void (*run)(Scene& scene);
};

const RECT kOverPart{5, 3, 8, 5};

void Fill(HDC dc, const RECT& rect) { FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); }

TEST_F(NamedCopyTest, WhatComesAfterSeesThePixelsAPlainCopyGives) {
    const Steps cases[] = {
        {"a fill over part of it", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             Fill(s.canvas.dc, kOverPart);
             s.Look(s.canvas);
         }},
        {"a pixel read in it, then a fill", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             s.seen.push_back(GetPixel(s.canvas.dc, 4, 3));
             Fill(s.canvas.dc, kOverPart);
             s.Look(s.canvas);
         }},
        {"the picture drawn on afterwards", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             Fill(s.picture->dc, RECT{0, 0, 6, 4});
             s.Look(s.canvas);
             s.Look(*s.picture);
         }},
        {"the picture freed and another made", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             s.picture = std::make_unique<Canvas>(6, 4);
             Paint(*s.picture, 4);
             s.Look(s.canvas);
         }},
        {"another picture over part of it", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             s.Put(*s.other, 6, 4);
             s.Look(s.canvas);
         }},
        {"the same picture again, overlapping", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             s.Put(*s.picture, 5, 3);
             s.Look(s.canvas);
         }},
        {"the canvas copied on, then drawn on", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             BitBlt(s.reader.dc, 0, 0, 16, 12, s.canvas.dc, 0, 0, SRCCOPY);
             Fill(s.canvas.dc, kOverPart);
             s.Look(s.reader);
             s.Look(s.canvas);
         }},
        {"the canvas copied within itself over it", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             BitBlt(s.canvas.dc, 4, 3, 8, 6, s.canvas.dc, 2, 1, SRCCOPY);
             s.Look(s.canvas);
         }},
    };
    for (const Steps& steps : cases) {
        Scene named(true), copied(false);
        steps.run(named);
        steps.run(copied);
        EXPECT_EQ(named.seen, copied.seen) << steps.name;
    }
}

// With memory for stretched areas, a canvas holding a named picture is
// enlarged by name: whatever changes what the stretch reads gives another
// result, the one stretching it again gives.
TEST_F(NamedCopyTest, AStretchOfANamedPictureIsRecalledForThoseVeryPixelsOnly) {
    const Steps cases[] = {
        {"another picture in its place", [](Scene& s) {
             s.Put(*s.other, 3, 2);
             s.Enlarge();
         }},
        {"the picture drawn on, then put again", [](Scene& s) {
             Fill(s.picture->dc, RECT{1, 1, 3, 3});
             s.Put(*s.picture, 3, 2);
             s.Enlarge();
         }},
        {"the picture freed, another made and put", [](Scene& s) {
             // Nothing else names it then: the new one may take its memory.
             s.picture.reset();
             Fill(s.canvas.dc, RECT{0, 0, 16, 12});
             s.picture = std::make_unique<Canvas>(6, 4);
             Paint(*s.picture, 4);
             s.Put(*s.picture, 3, 2);
             s.Enlarge();
         }},
        {"the same picture one pixel over", [](Scene& s) {
             s.Put(*s.picture, 4, 2);
             s.Enlarge();
         }},
        {"a pixel beside it that the taps reach", [](Scene& s) {
             SetPixel(s.canvas.dc, 9, 3, RGB(255, 255, 255));
             s.Put(*s.picture, 3, 2);
             s.Enlarge();
         }},
        {"a fill over part of it", [](Scene& s) {
             s.Put(*s.picture, 3, 2);
             Fill(s.canvas.dc, kOverPart);
             s.Enlarge();
         }},
    };
    for (const Steps& steps : cases) {
        std::vector<COLORREF> results[2];
        for (bool named : {true, false}) {
            platform::drawing::KeepStretchedAreas(named ? size_t(1) << 20 : 0);
            Scene scene(named);
            for (int round = 0; round < 3; ++round) {
                scene.Put(*scene.picture, 3, 2);
                scene.Enlarge();
            }
            scene.Look(scene.screen);
            steps.run(scene);
            scene.Look(scene.screen);
            results[named] = scene.seen;
        }
        EXPECT_EQ(results[true], results[false]) << steps.name;
    }
}

// The point of it all: a picture shown again is named on the canvas and its
// enlargement recalled by that name, no pixel of the canvas copied in.
TEST_F(NamedCopyTest, APictureShownAgainIsNeitherCopiedNorReadForItsEnlargement) {
    platform::drawing::KeepStretchedAreas(size_t(1) << 20);
    Scene scene(true);
    for (int round = 0; round < 3; ++round) {
        scene.Put(*scene.picture, 3, 2);
        scene.Enlarge();
    }
    const platform::gdi::Surface* canvas = platform::gdi::LookupDC(scene.canvas.dc)->SourceAsItIs();
    ASSERT_TRUE(canvas->duplicate.has_value());
    EXPECT_TRUE(canvas->duplicate->onlyThere);
    const platform::gdi::Surface* picture = platform::gdi::LookupDC(scene.picture->dc)->SourceAsItIs();
    EXPECT_EQ(canvas->duplicate->rows->data(), picture->Pixels().data());
    const platform::gdi::Surface* screen = platform::gdi::LookupDC(scene.screen.dc)->SourceAsItIs();
    ASSERT_TRUE(screen->duplicate.has_value());
    EXPECT_TRUE(screen->duplicate->onlyThere);
}

}  // namespace
}  // namespace gdi_test
