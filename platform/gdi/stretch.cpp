// StretchBlt: a source rectangle drawn over a destination rectangle of
// another size. Each destination pixel finds its source along each axis on
// its own (a tap: a source pixel and how much of the next one it blends in),
// so the columns are worked out once, each source row is stretched along
// them once, and each destination row is one such row or a blend of two.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/drawing.h"
#include "platform/kernel/start_trace.h"
#include "platform/gdi/raster.h"

namespace platform::gdi {
namespace {

constexpr uint32_t kWhole = 256;  // tap weights are in 256ths

// Destination pixel j of `to` pixels over `from` source pixels. Averaging,
// an enlarged pixel covers at most two source pixels and takes each in the
// share of its width it covers; otherwise it takes the source pixel under
// its centre. The quotients are of whole numbers far below 2^53, so the
// floor of a double division is exact, and much quicker than a 64-bit one.
struct Tap {
    int index;
    uint32_t weight;  // of source pixel index + 1

    static Tap Of(int64_t j, int64_t to, int64_t from, bool average) {
        if (!average || to < from) return Tap{Quotient((2 * j + 1) * from, 2 * to), 0};
        const int64_t index = Quotient(j * from, to);
        const int64_t beyond = (j + 1) * from - (index + 1) * to;  // past the boundary, in 1/to
        return Tap{int(index), beyond > 0 ? uint32_t(Quotient(beyond * kWhole + from / 2, from)) : 0};
    }

    static int Quotient(int64_t a, int64_t b) { return int(std::floor(double(a) / double(b))); }
};

// c = (a × keep + b × far) / 256, byte by byte, sixteen bytes at a time in
// 16-bit lanes (keep + far is 256, so the sum stays below 2^16). Written
// out in vectors: at -O2 the compiler leaves a loop of unknown length
// byte by byte.
using Bytes = uint8_t __attribute__((vector_size(16)));
using Words = uint16_t __attribute__((vector_size(32)));
constexpr size_t kLanes = sizeof(Bytes);

// Sixteen bytes blended by sixteen pairs of weights.
void BlendLanes(const uint8_t* a, const uint8_t* b, const uint16_t* keep, const uint16_t* far, uint8_t* c) {
    Bytes near, beyond;
    Words keeps, fars;
    std::memcpy(&near, a, sizeof near);
    std::memcpy(&beyond, b, sizeof beyond);
    std::memcpy(&keeps, keep, sizeof keeps);
    std::memcpy(&fars, far, sizeof fars);
    const Words sum = __builtin_convertvector(near, Words) * keeps + __builtin_convertvector(beyond, Words) * fars + 128;
    const Bytes blended = __builtin_convertvector(sum >> 8, Bytes);
    std::memcpy(c, &blended, sizeof blended);
}

uint8_t BlendByte(uint8_t a, uint8_t b, uint16_t keep, uint16_t far) { return uint8_t((a * keep + b * far + 128) >> 8); }

void BlendBytes(const uint8_t* a, const uint8_t* b, const uint16_t* keep, const uint16_t* far, uint8_t* c,
                size_t count) {
    size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) BlendLanes(a + i, b + i, keep + i, far + i, c + i);
    for (; i < count; ++i) c[i] = BlendByte(a[i], b[i], keep[i], far[i]);
}

// Two rows blended by one weight, the same way.
void BlendRows(const uint32_t* upper, const uint32_t* lower, uint32_t weight, uint32_t* out, int count) {
    const auto* a = reinterpret_cast<const uint8_t*>(upper);
    const auto* b = reinterpret_cast<const uint8_t*>(lower);
    auto* c = reinterpret_cast<uint8_t*>(out);
    uint16_t keep[kLanes], far[kLanes];
    std::fill_n(keep, kLanes, uint16_t(kWhole - weight));
    std::fill_n(far, kLanes, uint16_t(weight));
    const size_t bytes = 4 * size_t(count);
    size_t i = 0;
    for (; i + kLanes <= bytes; i += kLanes) BlendLanes(a + i, b + i, keep, far, c + i);
    for (; i < bytes; ++i) c[i] = BlendByte(a[i], b[i], keep[0], far[0]);
}

// One axis of the copy: the taps of the destination pixels [first, last)
// (device coordinates), moved onto the source surface and limited to it. The
// pixels whose source lies outside it form the two ends, which are left as
// they were.
class Axis {
public:
    Axis(int first, int last, int destOrigin, int destLength, int sourceOrigin, int sourceLength, int surfaceLength,
         bool average) {
        for (int position = first; position < last; ++position) {
            Tap tap = Tap::Of(position - destOrigin, destLength, sourceLength, average);
            tap.index += sourceOrigin;
            if (tap.index < 0) {
                ++first;
                continue;
            }
            if (tap.index >= surfaceLength) break;
            const bool lastPixel = tap.index + 1 >= surfaceLength;
            m_index.push_back(tap.index);
            m_next.push_back(lastPixel ? tap.index : tap.index + 1);
            m_weight.push_back(lastPixel ? 0 : tap.weight);
        }
        m_first = first;
    }

    int First() const { return m_first; }
    int Count() const { return int(m_index.size()); }
    int Index(int i) const { return m_index[size_t(i)]; }
    int Next(int i) const { return m_next[size_t(i)]; }
    uint32_t Weight(int i) const { return m_weight[size_t(i)]; }

private:
    int m_first = 0;
    std::vector<int> m_index;
    std::vector<int> m_next;
    std::vector<uint32_t> m_weight;
};

// One source row stretched along the columns: the pixel each column takes
// and the one it blends in, gathered into two rows, then blended by the
// columns' weights. Enlarged, eight neighbouring columns take their pixels
// from eight neighbouring source pixels, so such a group is one load and
// two shuffles; the rest (the row's end, and a source that runs out) are
// gathered one by one.
class RowPlan {
public:
    RowPlan(const Axis& columns, int sourceWidth) : m_count(size_t(columns.Count())) {
        for (int c = 0; c < columns.Count(); ++c) {
            const uint32_t weight = columns.Weight(c);
            m_blends = m_blends || weight != 0;
            m_index.push_back(columns.Index(c));
            m_next.push_back(columns.Next(c));
            m_keep.insert(m_keep.end(), 4, uint16_t(kWhole - weight));
            m_far.insert(m_far.end(), 4, uint16_t(weight));
        }
        for (size_t first = 0; first + kGroup <= m_count; first += kGroup) m_groups.push_back(GroupAt(first, sourceWidth));
        m_near.resize(m_count);
        m_beyond.resize(m_count);
    }

    void Stretch(const uint32_t* line, uint32_t* out) {
        Gather(line, m_blends ? m_near.data() : out);
        if (m_blends)
            BlendBytes(reinterpret_cast<const uint8_t*>(m_near.data()),
                       reinterpret_cast<const uint8_t*>(m_beyond.data()), m_keep.data(), m_far.data(),
                       reinterpret_cast<uint8_t*>(out), 4 * m_count);
    }

private:
    static constexpr size_t kGroup = 8;
    using Pixels = uint32_t __attribute__((vector_size(4 * kGroup)));
    using Picks = int32_t __attribute__((vector_size(4 * kGroup)));

    // Kept as plain arrays: a vector member would ask its holder for an
    // alignment that the group list's memory need not have.
    struct Group {
        int32_t near[kGroup], beyond[kGroup];  // from the source pixel `base` on
        int base;
        bool shuffles;
    };

    // Writes to `out` the pixel of `source` each of `picks` names (counted
    // modulo the group): one shuffle with g++; clang, which the fuzz targets
    // are built with, has no such builtin and takes the pixels one by one.
    static void Shuffle(const uint32_t* source, const int32_t* picks, uint32_t* out) {
#if defined(__clang__)
        for (size_t k = 0; k < kGroup; ++k) out[k] = source[picks[k] & int(kGroup - 1)];
#else
        Pixels pixels;
        Picks lanes;
        std::memcpy(&pixels, source, sizeof pixels);
        std::memcpy(&lanes, picks, sizeof lanes);
        const Pixels taken = __builtin_shuffle(pixels, lanes);
        std::memcpy(out, &taken, sizeof taken);
#endif
    }

    Group GroupAt(size_t first, int sourceWidth) const {
        Group group{{}, {}, m_index[first], true};
        for (size_t k = 0; k < kGroup; ++k) {
            group.near[k] = m_index[first + k] - group.base;
            group.beyond[k] = m_next[first + k] - group.base;
            group.shuffles = group.shuffles && group.beyond[k] < int(kGroup);
        }
        group.shuffles = group.shuffles && group.base + int(kGroup) <= sourceWidth;
        return group;
    }

    void Gather(const uint32_t* line, uint32_t* near) {
        size_t c = 0;
        for (const Group& group : m_groups) {
            if (group.shuffles) {
                Shuffle(line + group.base, group.near, near + c);
                if (m_blends) Shuffle(line + group.base, group.beyond, m_beyond.data() + c);
            } else {
                GatherOneByOne(line, near, c, c + kGroup);
            }
            c += kGroup;
        }
        GatherOneByOne(line, near, c, m_count);
    }

    void GatherOneByOne(const uint32_t* line, uint32_t* near, size_t from, size_t to) {
        for (size_t c = from; c < to; ++c) {
            near[c] = line[m_index[c]];
            m_beyond[c] = line[m_next[c]];
        }
    }

    size_t m_count;
    bool m_blends = false;
    std::vector<int> m_index, m_next;
    std::vector<Group> m_groups;
    std::vector<uint16_t> m_keep, m_far;  // per byte of the row
    std::vector<uint32_t> m_near, m_beyond;
};

// What a stretch is worked out from: the two axes' geometry. A saver
// paints the same rectangles at the same scale over and over, so the plans
// made from one are kept and found again by it.
struct StretchShape {
    RECT area;
    POINT destOrigin, sourceOrigin;
    int width, height, srcWidth, srcHeight, surfaceWidth, surfaceHeight;
    bool average;

    auto Key() const {
        return std::tie(area.left, area.top, area.right, area.bottom, destOrigin.x, destOrigin.y, sourceOrigin.x,
                        sourceOrigin.y, width, height, srcWidth, srcHeight, surfaceWidth, surfaceHeight, average);
    }
    bool operator==(const StretchShape& other) const { return Key() == other.Key(); }
};

struct StretchPlan {
    StretchPlan(const StretchShape& shape)
        : columns(shape.area.left, shape.area.right, shape.destOrigin.x, shape.width, shape.sourceOrigin.x,
                  shape.srcWidth, shape.surfaceWidth, shape.average),
          rows(shape.area.top, shape.area.bottom, shape.destOrigin.y, shape.height, shape.sourceOrigin.y,
               shape.srcHeight, shape.surfaceHeight, shape.average),
          plan(columns, shape.surfaceWidth),
          scratch{std::vector<uint32_t>(size_t(columns.Count())), std::vector<uint32_t>(size_t(columns.Count()))} {}

    Axis columns, rows;
    RowPlan plan;
    std::vector<uint32_t> scratch[2];  // stretched rows that only a blend reads
};

// The destination pixels a plan writes.
RECT AreaOf(const StretchPlan& plan) {
    const int left = plan.columns.First(), top = plan.rows.First();
    return RECT{left, top, left + plan.columns.Count(), top + plan.rows.Count()};
}

// The plans of the last few shapes stretched, the latest first.
StretchPlan& PlanFor(const StretchShape& shape) {
    static constexpr size_t kKept = 8;
    struct Kept {
        StretchShape shape;
        std::unique_ptr<StretchPlan> plan;
    };
    static std::vector<Kept> kept;
    auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.shape == shape; });
    if (found == kept.end()) {
        if (kept.size() == kKept) kept.pop_back();
        found = kept.insert(kept.begin(), Kept{shape, std::make_unique<StretchPlan>(shape)});
    } else if (found != kept.begin()) {
        std::rotate(kept.begin(), found, found + 1);
        found = kept.begin();
    }
    return *found->plan;
}

// The source rectangle a plan's taps read.
RECT ReadArea(const StretchPlan& plan) {
    const Axis& columns = plan.columns;
    const Axis& rows = plan.rows;
    return RECT{columns.Index(0), rows.Index(0), columns.Next(columns.Count() - 1) + 1,
                rows.Next(rows.Count() - 1) + 1};
}

// A rectangle of source pixels as one number, from `seed` on: equal numbers
// mean the same pixels.
uint64_t Fingerprint(const Surface& source, const RECT& area, uint64_t seed) {
    auto mix = [](uint64_t lane, uint64_t word) {
        lane = (lane ^ word) * 0x9E3779B97F4A7C15u;
        return lane << 31 | lane >> 33;
    };
    auto word = [](const uint32_t* pixels) {
        uint64_t two;
        std::memcpy(&two, pixels, sizeof two);
        return two;
    };
    // Eight named lanes, which the compiler keeps in registers: a multiply
    // takes a few cycles to come out, and eight chains keep the multiplier
    // busy in the meantime.
    uint64_t a = seed ^ (uint64_t(area.left) << 32 | uint32_t(area.top)),
             b = uint64_t(area.right) << 32 | uint32_t(area.bottom), c = 3, d = 4, e = 5, f = 6, g = 7, h = 8;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* row = source.Row(y) + area.left;
        const size_t count = size_t(area.right - area.left);
        size_t i = 0;
        for (; i + 16 <= count; i += 16) {
            a = mix(a, word(row + i));
            b = mix(b, word(row + i + 2));
            c = mix(c, word(row + i + 4));
            d = mix(d, word(row + i + 6));
            e = mix(e, word(row + i + 8));
            f = mix(f, word(row + i + 10));
            g = mix(g, word(row + i + 12));
            h = mix(h, word(row + i + 14));
        }
        for (; i < count; ++i) a = mix(a, row[i]);
    }
    return mix(mix(mix(mix(mix(mix(mix(a, b), c), d), e), f), g), h);
}

// What a stretch reads of its source, told apart from any other reading.
// Where its taps reach into the rectangle the source names as kept
// elsewhere (Surface::duplicate: a bitmap copied there whole, whose pixels
// never change while anything holds them), those pixels go by name and
// place; the rest by a fingerprint. A globe picture shown again is then
// known without reading it.
struct SourceKey {
    std::shared_ptr<const PixelRows> named;
    RECT namedArea{};
    uint64_t print = 0;

    bool operator==(const SourceKey& other) const {
        return named == other.named && SameRect(namedArea, other.namedArea) && print == other.print;
    }
    uint64_t Number() const { return print ^ uint64_t(reinterpret_cast<uintptr_t>(named.get())); }
};

SourceKey KeyOf(const Surface& source, const StretchPlan& plan) {
    const RECT read = ReadArea(plan);
    const RECT inside = source.duplicate ? Intersection(read, source.duplicate->area) : RECT{};
    if (IsEmptyRect(inside)) return SourceKey{nullptr, RECT{}, Fingerprint(source, read, 0)};
    // What is read around it: the rows above and below, then the columns
    // left and right of it.
    const RECT around[] = {{read.left, read.top, read.right, inside.top},
                           {read.left, inside.bottom, read.right, read.bottom},
                           {read.left, inside.top, inside.left, inside.bottom},
                           {inside.right, inside.top, read.right, inside.bottom}};
    uint64_t print = 0;
    for (const RECT& part : around)
        if (!IsEmptyRect(part)) print = Fingerprint(source, part, print);
    return SourceKey{source.duplicate->rows, source.duplicate->area, print};
}

// The results of stretches kept for the next time the same pixels are
// stretched the same way. A result is kept only the second time it is made:
// most areas (a clock, the date) are not drawn from the same pixels again,
// and keeping each the first time would fill the memory with them. The rest are kept while they fit, making room only by dropping
// results unused for long, so that a set of pictures shown in turn is not
// pushed out by its own members.
class StretchMemory {
public:
    void SetBudget(size_t bytes) {
        m_budget = bytes;
        m_kept.clear();
        m_aside = {};
        m_used = 0;
        m_seen.fill(0);
    }
    bool Enabled() const { return m_budget > 0; }
    size_t Used() const { return m_used; }

    // The result kept for these pixels, named as `dest`'s duplicate of its
    // rectangle: a window that shows it from there needs no copy of it, and
    // the surface makes one when it is next read or drawn on. False when
    // none is kept.
    bool Recall(const StretchShape& shape, const SourceKey& source, const StretchPlan& plan, Surface& dest) {
        ++m_clock;
        for (Kept& kept : m_kept) {
            if (!(kept.source == source) || !(kept.shape == shape)) continue;
            kept.lastUse = m_clock;
            dest.duplicate = Surface::Duplicate{AreaOf(plan), kept.pixels, true};
            return true;
        }
        return false;
    }

    // Notes that these pixels are stretched this way once more: true when
    // they were before.
    bool SeenBefore(const StretchShape& shape, const SourceKey& source) {
        const uint64_t sighting = source.Number() ^ ShapeNumber(shape);
        if (std::find(m_seen.begin(), m_seen.end(), sighting) != m_seen.end()) return true;
        m_seen[m_nextSeen] = sighting;
        m_nextSeen = (m_nextSeen + 1) % m_seen.size();
        return false;
    }

    // Whether a result of the plan's may be kept, making room for it.
    bool MakeRoomFor(const StretchPlan& plan) {
        const size_t bytes = BytesOf(plan);
        return bytes <= m_budget / kLargestShare && MakeRoom(bytes);
    }

    // Keeps the result just made into `dest`, which there is room for, in
    // memory of the destination's source, from which a window system may
    // show it as it is.
    void Keep(const StretchShape& shape, const SourceKey& source, const StretchPlan& plan, Surface& dest) {
        const int width = plan.columns.Count();
        const size_t bytes = BytesOf(plan);
        auto pixels = std::make_shared<PixelRows>(std::as_const(dest).Pixels().get_allocator());
        try {
            pixels->reserve(bytes / sizeof(uint32_t));
        } catch (const std::bad_alloc&) {
            return;
        }
        for (int r = 0; r < plan.rows.Count(); ++r) {
            const uint32_t* row = std::as_const(dest).Row(plan.rows.First() + r) + plan.columns.First();
            pixels->insert(pixels->end(), row, row + width);
        }
        m_used += bytes;
        m_kept.push_back(Kept{shape, source, pixels, m_clock});
        dest.duplicate = Surface::Duplicate{AreaOf(plan), std::move(pixels)};
    }

    // Rows for a result that is made again and again but not kept (the
    // pictures beyond the memory given), in memory of `dest`'s source: made
    // there rather than in a window's rows, it is shown from there as a kept
    // one is, and is not copied again for the window system. Two are taken
    // in turn, each once nothing else holds it; null when neither is free.
    std::shared_ptr<PixelRows> Aside(size_t pixels, const Surface& dest) {
        for (auto& rows : m_aside)
            if (rows && rows.use_count() == 1 && rows->size() == pixels) return rows;
        for (auto& rows : m_aside) {
            if (rows && rows.use_count() > 1) continue;
            rows.reset();
            try {
                rows = std::make_shared<PixelRows>(pixels, dest.Pixels().get_allocator());
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
            return rows;
        }
        return nullptr;
    }

private:
    // Unused for this many stretches, a result may make way for another:
    // a few minutes of animation.
    static constexpr uint64_t kLongUnused = 2000;
    // No one result takes more than this share of the memory: a whole
    // screen painted twice the same is not worth the room of many pictures.
    static constexpr size_t kLargestShare = 16;

    struct Kept {
        StretchShape shape;
        SourceKey source;
        std::shared_ptr<const PixelRows> pixels;
        uint64_t lastUse;
    };

    static size_t BytesOf(const StretchPlan& plan) {
        return size_t(plan.columns.Count()) * size_t(plan.rows.Count()) * sizeof(uint32_t);
    }

    static uint64_t ShapeNumber(const StretchShape& shape) {
        const auto key = shape.Key();
        uint64_t number = 0;
        std::apply([&](const auto&... values) { ((number = number * 1000003u + uint64_t(values)), ...); }, key);
        return number;
    }

    bool MakeRoom(size_t bytes) {
        while (m_used + bytes > m_budget) {
            auto oldest = std::min_element(m_kept.begin(), m_kept.end(),
                                           [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
            if (oldest == m_kept.end() || m_clock - oldest->lastUse < kLongUnused) return false;
            Drop(oldest);
        }
        return true;
    }

    void Drop(std::vector<Kept>::iterator kept) {
        m_used -= kept->pixels->size() * sizeof(uint32_t);
        m_kept.erase(kept);
    }

    size_t m_budget = 0, m_used = 0;
    uint64_t m_clock = 0;
    std::vector<Kept> m_kept;
    std::array<std::shared_ptr<PixelRows>, 2> m_aside;
    std::array<uint64_t, 128> m_seen{};
    size_t m_nextSeen = 0;
};

StretchMemory& Memory() {
    static StretchMemory memory;
    return memory;
}

// The source rows stretched, each made once and found again while the
// destination rows still need it. A row that the destination takes as it
// is, is stretched straight into its place there; only rows that are
// blended go to a scratch row first.
class StretchedRows {
public:
    StretchedRows(const Surface& source, StretchPlan& plan) : m_source(source), m_plan(plan) {}

    // Source row `index` stretched into `place` unless already made.
    const uint32_t* Into(int index, uint32_t* place) {
        if (const uint32_t* made = Find(index)) {
            std::copy(made, made + m_plan.columns.Count(), place);
            return place;
        }
        return Make(index, place);
    }

    const uint32_t* Row(int index) {
        if (const uint32_t* made = Find(index)) return made;
        // The scratch row not holding the other row a blend may be reading.
        uint32_t* place = m_plan.scratch[m_nextScratch].data();
        m_nextScratch ^= 1;
        return Make(index, place);
    }

private:
    struct Slot {
        int index;
        const uint32_t* row;
    };

    const uint32_t* Find(int index) const {
        for (const Slot& slot : m_slots)
            if (slot.index == index) return slot.row;
        return nullptr;
    }

    const uint32_t* Make(int index, uint32_t* place) {
        m_plan.plan.Stretch(m_source.Row(index), place);
        // Rows are asked for top to bottom: the slot of the upper one goes.
        Slot& slot = m_slots[0].index < m_slots[1].index ? m_slots[0] : m_slots[1];
        slot = Slot{index, place};
        return place;
    }

    const Surface& m_source;
    StretchPlan& m_plan;
    Slot m_slots[2] = {{-1, nullptr}, {-1, nullptr}};
    size_t m_nextScratch = 0;
};

// The destination's rows as the bands write them: the write is noted on the
// surface once, before the bands start, not by each of them at once. They
// are a surface's, or a rectangle's alone, from (left, top) on.
struct DestinationRows {
    uint32_t* pixels;
    size_t width;
    int left = 0, top = 0;
    uint32_t* At(int x, int y) const { return pixels + size_t(y - top) * width + size_t(x - left); }
};

// Declared before its definition: clang 14 takes `flatten` beside
// `target_clones` only on a function declared already.
void StretchRows(const Surface& source, StretchPlan& plan, DestinationRows dest, int first, int last);

// Rows [first, last) of the plan's. Built twice, once for processors with
// 256-bit vectors, picked at start; all it calls is built into each.
__attribute__((target_clones("avx2", "default"), flatten))
void StretchRows(const Surface& source, StretchPlan& plan, DestinationRows dest, int first, int last) {
    const Axis& columns = plan.columns;
    const Axis& rows = plan.rows;
    if (columns.Count() == 0) return;
    StretchedRows stretched(source, plan);
    for (int r = first; r < last; ++r) {
        uint32_t* place = dest.At(columns.First(), rows.First() + r);
        if (const uint32_t weight = rows.Weight(r)) {
            const uint32_t* upper = stretched.Row(rows.Index(r));
            BlendRows(upper, stretched.Row(rows.Next(r)), weight, place, columns.Count());
        } else {
            stretched.Into(rows.Index(r), place);
        }
    }
}

// A screen's worth of pixels (a whole repaint of an enlarged screen, its
// first paint among them) is stretched in bands of rows on a few threads at
// once: each destination row is made from its source rows alone, so the
// bands meet without a seam, and each band works in a copy of the plan's
// rows of its own.
constexpr size_t kBandedFrom = size_t(1) << 20;  // pixels
constexpr int kMostBands = 4;

int BandsFor(size_t pixels) {
    if (pixels < kBandedFrom) return 1;
    return std::clamp(int(std::thread::hardware_concurrency()), 1, kMostBands);
}

void StretchArea(const Surface& source, StretchPlan& plan, DestinationRows dest) {
    const int rows = plan.rows.Count();
    const int bands = BandsFor(size_t(rows) * size_t(plan.columns.Count()));
    auto bandStart = [&](int band) { return int(int64_t(rows) * band / bands); };
    std::vector<StretchPlan> plans(size_t(bands - 1), plan);
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band) {
        StretchPlan& own = plans[size_t(band - 1)];
        const int first = bandStart(band), last = bandStart(band + 1);
        try {
            helpers.emplace_back([&source, &own, dest, first, last] { StretchRows(source, own, dest, first, last); });
        } catch (const std::system_error&) {
            StretchRows(source, own, dest, first, last);
        }
    }
    StretchRows(source, plan, dest, 0, bandStart(1));
    for (std::thread& helper : helpers) helper.join();
}

void StretchArea(const Surface& source, StretchPlan& plan, Surface& surface) {
    StretchArea(source, plan, DestinationRows{surface.Pixels().data(), size_t(surface.width)});
}

// A result made again and again but not kept is made aside and named as
// the window's duplicate of its rectangle; false when it cannot be.
bool StretchAside(const Surface& source, StretchPlan& plan, Surface& window) {
    const RECT area = AreaOf(plan);
    const int width = area.right - area.left;
    auto aside = Memory().Aside(size_t(width) * size_t(area.bottom - area.top), window);
    if (!aside) return false;
    StretchArea(source, plan, DestinationRows{aside->data(), size_t(width), area.left, area.top});
    window.duplicate = Surface::Duplicate{area, std::move(aside), true, true};
    return true;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
    const DeviceContext* to = LookupDC(dest);
    const DeviceContext* from = LookupDC(source);
    if (to == nullptr || from == nullptr || from->SourceAsItIs() == nullptr || rop != SRCCOPY || width <= 0 ||
        height <= 0 || srcWidth <= 0 || srcHeight <= 0) {
        return FALSE;
    }
    // One to one, every mode is a plain copy. Onto a window, while results
    // are kept, it is kept as a stretch's is, so that the window may be
    // shown from the kept pixels: a globe turning one to one then copies
    // nothing into the window, nor anything more for the window system.
    if (width == srcWidth && height == srcHeight && !(Memory().Enabled() && to->kind == DcKind::Window)) {
        return BitBlt(dest, x, y, width, height, source, xSrc, ySrc, rop);
    }
    // What the destination's duplicate becomes is known once the plan is.
    const auto raster = Raster::AsItIs(*to);
    if (!raster) {
        return TRUE;
    }
    const POINT destOrigin = to->ToDevice(x, y);
    const POINT sourceOrigin = from->ToDevice(xSrc, ySrc);
    const RECT area = Intersection(RECT{destOrigin.x, destOrigin.y, destOrigin.x + width, destOrigin.y + height},
                                   raster->Clip());
    if (IsEmptyRect(area)) {
        return TRUE;
    }
    // A copy within one surface reads the pixels as they were before it.
    Surface* pixels = from->SourceAsItIs();
    Surface before;
    if (pixels == &raster->Target()) {
        pixels->Settle();
        before = *pixels;
        pixels = &before;
    }
    StretchShape shape{area, destOrigin, sourceOrigin, width, height, srcWidth, srcHeight, pixels->width,
                       pixels->height, to->state.stretchMode == HALFTONE};
    StretchPlan& plan = PlanFor(shape);
    if (plan.columns.Count() == 0 || plan.rows.Count() == 0) {
        return TRUE;
    }
    platform::start_trace::Span span("StretchBlt");
    const RECT written = AreaOf(plan);
    raster->Target().ForgetDuplicate(&written);
    StretchMemory& memory = Memory();
    if (!memory.Enabled() || pixels == &before) {
        pixels->Settle();
        StretchArea(*pixels, plan, raster->Target());
        return TRUE;
    }
    const SourceKey key = KeyOf(*pixels, plan);
    if (memory.Recall(shape, key, plan, raster->Target())) {
        return TRUE;
    }
    pixels->Settle();
    const bool again = memory.SeenBefore(shape, key);
    const bool keep = again && memory.MakeRoomFor(plan);
    if (again && !keep && to->kind == DcKind::Window && StretchAside(*pixels, plan, raster->Target())) {
        return TRUE;
    }
    StretchArea(*pixels, plan, raster->Target());
    if (keep) memory.Keep(shape, key, plan, raster->Target());
    return TRUE;
}

void platform::drawing::KeepStretchedAreas(size_t bytes) { Memory().SetBudget(bytes); }

size_t platform::drawing::StretchedAreaBytes() { return Memory().Used(); }
