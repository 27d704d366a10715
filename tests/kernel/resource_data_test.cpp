#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/kernel/resource_data.h"
#include "support/case_names.h"

namespace {

using platform::kernel::FindDialogTemplate;
using platform::kernel::LoadCursorResource;
using platform::kernel::LoadIconResource;
using platform::kernel::ModuleDescription;

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The 4 × 2 picture make_test_images.py writes in every depth: top row first,
// a masked black pixel (clear) at the top left and a masked coloured one
// (inverting, so black) at the bottom right.
const std::vector<uint32_t> kPicture = {kClear,     0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                        kWhite,     0xFF0A141E, 0xFF28323C, kBlack};
// The 32-bit picture is masked by its alpha channel instead.
const std::vector<uint32_t> kAlphaPicture = {kClear,     0x80FF0000, 0xFF00FF00, 0xFF0000FF,
                                             kWhite,     0xFF0A141E, 0xFF28323C, 0x4046505A};

TEST(CursorResource, DecodesMasksAndHotSpot) {
    auto cursor = LoadCursorResource(GetProgramInstance(), "arrow");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->width, 8);
    EXPECT_EQ(cursor->height, 4);
    EXPECT_EQ(cursor->hotX, 5);
    EXPECT_EQ(cursor->hotY, 2);
    // Clear, black, white and inverting (shown black), twice; then rows of
    // white, black and clear.
    std::vector<uint32_t> expected = {kClear, kBlack, kWhite, kBlack, kClear, kBlack, kWhite, kBlack};
    expected.insert(expected.end(), 8, kWhite);
    expected.insert(expected.end(), 8, kBlack);
    expected.insert(expected.end(), 8, kClear);
    EXPECT_EQ(cursor->argb, expected);
}

TEST(CursorResource, MissingCursorIsNotFound) {
    EXPECT_FALSE(LoadCursorResource(GetProgramInstance(), MAKEINTRESOURCE(132)));
    EXPECT_FALSE(LoadCursorResource(nullptr, "arrow"));
}

struct IconCase {
    const char* name;
    const std::vector<uint32_t>* pixels;
};

class IconDepth : public testing::TestWithParam<IconCase> {};

TEST_P(IconDepth, DecodesColoursAndMask) {
    auto icon = LoadIconResource(GetProgramInstance(), GetParam().name);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 4);
    EXPECT_EQ(icon->height, 2);
    EXPECT_EQ(icon->argb, *GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Depths, IconDepth,
                         testing::Values(IconCase{"Depth4", &kPicture},
                                         IconCase{"Depth8", &kPicture},
                                         IconCase{"Depth24", &kPicture},
                                         IconCase{"Depth32", &kAlphaPicture}),
                         testing_support::ByCaseName());

TEST(IconResource, ChoosesThe32PixelImageOfMostColours) {
    // The group also holds a PNG image, which is passed over, and 16, 48 and
    // 4-bit 32-pixel images; the 24-bit one is green.
    auto icon = LoadIconResource(GetProgramInstance(), "choice");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    EXPECT_EQ(icon->argb, std::vector<uint32_t>(32 * 32, 0xFF00FF00));
}

TEST(IconResource, UnreadableOrMissingIconIsNotFound) {
    EXPECT_FALSE(LoadIconResource(GetProgramInstance(), "PngOnly"));
    EXPECT_FALSE(LoadIconResource(GetProgramInstance(), "Nothing"));
}

TEST(DialogTemplate, IsTheTemplateInPlace) {
    auto dialog = FindDialogTemplate(GetProgramInstance(), MAKEINTRESOURCE(50));
    ASSERT_TRUE(dialog);
    ASSERT_GE(dialog->size(), 18u);
    DWORD style = (*dialog)[0] | ((*dialog)[1] << 8) | ((*dialog)[2] << 16) |
                  (static_cast<DWORD>((*dialog)[3]) << 24);
    EXPECT_EQ(style, DWORD{0x80C00080});  // popup, caption, modal frame
    EXPECT_EQ((*dialog)[8], 1);           // one control
    EXPECT_FALSE(FindDialogTemplate(GetProgramInstance(), MAKEINTRESOURCE(51)));
}

TEST(ModuleDescription, IsTheVersionBlocksFileDescription) {
    EXPECT_EQ(ModuleDescription(), "Test module");
}

}  // namespace
