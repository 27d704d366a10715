// A surface made in memory of another's (shared with the X server) starts
// black: cleared when that memory comes as it was, left alone when it comes
// zeroed already.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/gdi/surface.h"

namespace gdi_test {
namespace {

// Gives memory filled with a mark; says whether its memory is zeroed.
class MarkedSource final : public platform::gdi::PixelSource {
public:
    MarkedSource(unsigned char mark, bool zeroed) : m_mark(mark), m_zeroed(zeroed) {}
    void* Allocate(size_t bytes) override {
        void* memory = std::malloc(bytes);
        if (memory) std::memset(memory, m_mark, bytes);
        return memory;
    }
    void Release(void* memory, size_t) override { std::free(memory); }
    bool GivesZeroedMemory() const override { return m_zeroed; }

private:
    unsigned char m_mark;
    bool m_zeroed;
};

struct SourceCase {
    const char* name;
    unsigned char mark;
    bool zeroed;
    uint32_t expected;  // every pixel of the new surface
};

class PixelMemoryTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(PixelMemoryTest, ANewSurfaceIsClearedUnlessItsMemoryComesZeroed) {
    const SourceCase& c = GetParam();
    auto source = std::make_shared<MarkedSource>(c.mark, c.zeroed);
    platform::gdi::Surface surface(640, 480, platform::gdi::PixelMemory<uint32_t>(source));
    EXPECT_TRUE(std::all_of(surface.Pixels().begin(), surface.Pixels().end(),
                            [&](uint32_t pixel) { return pixel == c.expected; }));
    // A copy is the program's own memory, and holds the same pixels.
    platform::gdi::Surface copy = surface;
    EXPECT_EQ(copy.Pixels().get_allocator().source, nullptr);
    EXPECT_EQ(copy.Pixels().front(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sources, PixelMemoryTest,
                         ::testing::Values(SourceCase{"AsItWas", 0xAB, false, 0},
                                           SourceCase{"Zeroed", 0, true, 0},
                                           // Trusted: what comes zeroed is not written over.
                                           SourceCase{"TakenAtItsWord", 0x11, true, 0x11111111}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's own memory is asked for cleared, and not cleared again:
// a surface made where another one lay, drawn all over, is still black,
// below the size that goes on huge pages and above it.
class OwnMemoryTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Whether a new surface of that size is black; it is then drawn all over.
bool NewSurfaceIsBlack(int width, int height) {
    platform::gdi::Surface surface(width, height);
    const bool black = std::all_of(surface.Pixels().begin(), surface.Pixels().end(), [](uint32_t pixel) { return pixel == 0; });
    std::fill(surface.Pixels().begin(), surface.Pixels().end(), 0xFFFFFFu);
    return black;
}

TEST_P(OwnMemoryTest, ASurfaceMadeWhereAnotherLayIsBlack) {
    const auto [width, height] = GetParam();
    for (int round = 0; round < 3; ++round) EXPECT_TRUE(NewSurfaceIsBlack(width, height)) << "round " << round;
}

INSTANTIATE_TEST_SUITE_P(Sizes, OwnMemoryTest,
                         ::testing::Values(std::pair{64, 48}, std::pair{1024, 768}, std::pair{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace gdi_test
