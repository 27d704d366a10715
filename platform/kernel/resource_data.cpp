// Cursor, icon, dialog and version resources, read for USER.
#include "platform/kernel/resource_data.h"

#include <cstring>
#include <tuple>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/resource_module.h"

namespace platform::kernel {
namespace {

const LPCSTR kVersionType = MAKEINTRESOURCE(16);
constexpr WORD kVersionBlockName = 1;

size_t AlignToDword(size_t offset) { return (offset + 3) & ~size_t{3}; }

// ---- Icon and cursor images ----------------------------------------------------

// A group lists its images in 14-byte entries after a 6-byte header; the
// last word of an entry is the image's ordinal.
constexpr size_t kGroupHeaderSize = 6;
constexpr size_t kGroupEntrySize = 14;

// The count stands in the third word of the header. A count larger than the bytes can hold ends
// the list at the last whole entry. The third image's ordinal, for example, is read at 6 + 2 * 14
// + 12 = 46.
std::vector<WORD> GroupMembers(std::span<const BYTE> group) {
    std::vector<WORD> ordinals;
    if (group.size() < kGroupHeaderSize) return ordinals;
    size_t count = ReadWord(group, 4);
    for (size_t i = 0; i < count; ++i) {
        size_t entry = kGroupHeaderSize + i * kGroupEntrySize;
        if (entry + kGroupEntrySize > group.size()) break;
        ordinals.push_back(ReadWord(group, entry + 12));
    }
    return ordinals;
}

// An icon or cursor image: a DIB twice as high as the image, the colour (XOR)
// rows and then the 1-bit AND mask, both bottom row first.
struct MaskedDib {
    int width = 0;
    // Height of the image itself, half of what the header states.
    int height = 0;
    int bits = 0;
    // This view and the two after it point into the resource's bytes, which must stay in place as
    // long as the struct is used.
    std::span<const BYTE> palette{};
    std::span<const BYTE> colourRows{};
    std::span<const BYTE> maskRows{};
    size_t colourStride = 0;
    size_t maskStride = 0;
};

// Rows are padded to whole 32-bit units: 33 pixels of 1 bit take (33 + 31) / 32 * 4 = 8 bytes, 32
// pixels take 4.
size_t RowStride(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

bool SupportedDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

std::optional<MaskedDib> ReadMaskedDib(std::span<const BYTE> data) {
    BITMAPINFOHEADER header;
    if (data.size() < sizeof header) return std::nullopt;
    // Copied out because a byte span promises no alignment for the struct.
    std::memcpy(&header, data.data(), sizeof header);
    MaskedDib dib{.width = header.biWidth, .height = header.biHeight / 2, .bits = header.biBitCount};
    // A zero biClrUsed means the full palette for depths up to 8 bits, so 16 colours at 4 bits,
    // and no palette above that.
    size_t colours = header.biClrUsed ? header.biClrUsed : dib.bits <= 8 ? size_t{1} << dib.bits : 0;
    // A compressed image, as a PNG icon is, has no DIB header and fails here.
    bool supported = header.biSize >= sizeof header && header.biCompression == BI_RGB &&
                     SupportedDepth(dib.bits) && dib.width > 0 && dib.width <= 256 &&
                     dib.height > 0 && dib.height <= 256 && colours <= 256;
    if (!supported) return std::nullopt;
    dib.colourStride = RowStride(dib.width, dib.bits);
    dib.maskStride = RowStride(dib.width, 1);
    // The parts follow each other without gaps. A 32 × 32 image of 4 bits with a 40-byte header
    // has its colour rows at 40 + 16 * 4 = 104, its mask at 104 + 16 * 32 = 616 and its end at 616
    // + 4 * 32 = 744.
    size_t colourAt = header.biSize + colours * 4;
    size_t maskAt = colourAt + dib.colourStride * dib.height;
    size_t end = maskAt + dib.maskStride * dib.height;
    // The one check against the end covers all three views below, since each stops at or before
    // it.
    if (end > data.size()) return std::nullopt;
    dib.palette = data.subspan(header.biSize, colours * 4);
    dib.colourRows = data.subspan(colourAt, maskAt - colourAt);
    dib.maskRows = data.subspan(maskAt, end - maskAt);
    return dib;
}

uint32_t Rgb(BYTE red, BYTE green, BYTE blue) {
    return (static_cast<uint32_t>(red) << 16) | (green << 8) | blue;
}

// The colour of a pixel as 0xAARRGGBB, the alpha only from a 32-bit image.
uint32_t ColourAt(const MaskedDib& dib, int x, int row) {
    // Rows count in stored order, so row 0 is the bottom of the picture.
    const BYTE* line = dib.colourRows.data() + row * dib.colourStride;
    size_t index = 0;
    switch (dib.bits) {
    // The leftmost pixel sits in the highest bit: x = 10 is bit 5 of byte 1. The 4-bit case
    // likewise takes the high half of the byte for even x.
    case 1: index = (line[x / 8] >> (7 - x % 8)) & 1; break;
    case 4: index = (line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF; break;
    case 8: index = line[x]; break;
    case 24: return Rgb(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
    default:
        return (static_cast<uint32_t>(line[4 * x + 3]) << 24) |
               Rgb(line[4 * x + 2], line[4 * x + 1], line[4 * x]);
    }
    // A palette may be shorter than the depth allows; an index past its end reads as black.
    if (index * 4 >= dib.palette.size()) return 0;
    const BYTE* entry = dib.palette.data() + index * 4;
    // Palette entries are stored blue, green, red, as the 24- and 32-bit pixels are.
    return Rgb(entry[2], entry[1], entry[0]);
}

bool MaskedAt(const MaskedDib& dib, int x, int row) {
    return (dib.maskRows[row * dib.maskStride + x / 8] >> (7 - x % 8)) & 1;
}

// A 32-bit image whose alpha bytes are all zero counts as having no alpha. Taken at its word it
// would be wholly transparent, so Decode falls back on its mask.
bool HasAlpha(const MaskedDib& dib) {
    if (dib.bits != 32) return false;
    for (size_t i = 3; i < dib.colourRows.size(); i += 4)
        if (dib.colourRows[i]) return true;
    return false;
}

IconImage Decode(const MaskedDib& dib) {
    constexpr uint32_t kOpaque = 0xFF000000;
    bool alpha = HasAlpha(dib);
    IconImage image{dib.width, dib.height, {}};
    image.argb.reserve(static_cast<size_t>(dib.width) * dib.height);
    for (int y = 0; y < dib.height; ++y) {
        // Turns the picture upright: at height 32, y = 0 reads stored row 31.
        int row = dib.height - 1 - y;
        for (int x = 0; x < dib.width; ++x) {
            uint32_t colour = ColourAt(dib, x, row);
            uint32_t rgb = colour & ~kOpaque;
            // With real alpha the AND mask is not consulted at all.
            if (alpha)
                image.argb.push_back(colour);
            else if (!MaskedAt(dib, x, row))
                image.argb.push_back(kOpaque | rgb);
            else
                image.argb.push_back(rgb ? kOpaque : 0);
        }
    }
    return image;
}

// The whole resource is kept beside its DIB because a cursor's hot spot stands before the DIB.
struct Member {
    std::span<const BYTE> data;
    MaskedDib dib;
};

// The image nearest 32 × 32, larger before smaller, then the deepest.
bool Better(const MaskedDib& a, const MaskedDib& b) {
    auto rank = [](const MaskedDib& dib) {
        // Tuples compare field by field. Widths 48 and 16 are both 16 away from 32, so the larger
        // width decides for 48; the depth counts only between equal widths.
        return std::tuple(-std::abs(dib.width - 32), dib.width, dib.bits);
    };
    return rank(a) > rank(b);
}

// The best readable image of a group; `prefix` bytes stand before its DIB.
std::optional<Member> BestMember(HINSTANCE instance, LPCSTR name, LPCSTR groupType,
                                 LPCSTR memberType, size_t prefix) {
    auto group = FindResourceData(instance, name, groupType);
    if (!group) return std::nullopt;
    std::optional<Member> best;
    for (WORD ordinal : GroupMembers(*group)) {
        auto data = FindResourceData(instance, MAKEINTRESOURCE(ordinal), memberType);
        // A member that is missing, too short or of an unsupported form is passed over, so the
        // rest of the group can still supply an image.
        if (!data || data->size() < prefix) continue;
        auto dib = ReadMaskedDib(data->subspan(prefix));
        // Only a strictly better image replaces the best, so the first of equals stays.
        if (dib && (!best || Better(*dib, best->dib))) best = Member{*data, *dib};
    }
    return best;
}

// ---- Version block ----------------------------------------------------------------

// A node: its length, value length (in characters for a text), type (1 for a
// text), NUL-terminated key, value and children, each part DWORD-aligned.
struct VersionNode {
    // The length as stored, without the padding before the next sibling.
    size_t length = 0;
    std::string key{};
    std::span<const BYTE> value{};
    std::span<const BYTE> children{};
};

std::optional<VersionNode> ReadVersionNode(std::span<const BYTE> bytes) {
    if (bytes.size() < 6) return std::nullopt;
    VersionNode node{.length = ReadWord(bytes, 0)};
    // Six bytes hold the three leading words. Refusing less also keeps ChildNodes moving, as a
    // zero length would leave its offset where it was.
    if (node.length < 6 || node.length > bytes.size()) return std::nullopt;
    // Cut to the node's own length, so that neither key, value nor children can reach into a
    // sibling.
    bytes = bytes.first(node.length);
    bool text = ReadWord(bytes, 4) == 1;
    size_t valueBytes = ReadWord(bytes, 2) * (text ? 2u : 1u);
    size_t keyEnd = 6;
    while (keyEnd + 2 <= bytes.size() && ReadWord(bytes, keyEnd) != 0) keyEnd += 2;
    if (keyEnd + 2 > bytes.size()) return std::nullopt;
    node.key = AnsiFromUtf16(bytes.subspan(6), (keyEnd - 6) / 2);
    // Offsets count from the node's start: a two-letter key ends at 10, its NUL at 12, and the
    // value starts there. Rounding up can pass the end of the node when its final padding is left
    // out, hence the limit, which makes the value empty.
    size_t valueAt = std::min(AlignToDword(keyEnd + 2), bytes.size());
    node.value = bytes.subspan(valueAt, std::min(valueBytes, bytes.size() - valueAt));
    node.children = bytes.subspan(std::min(AlignToDword(valueAt + node.value.size()), bytes.size()));
    return node;
}

std::vector<VersionNode> ChildNodes(std::span<const BYTE> children) {
    std::vector<VersionNode> nodes;
    for (size_t offset = 0; offset < children.size();) {
        auto node = ReadVersionNode(children.subspan(offset));
        if (!node) break;
        // The last node may lack its padding; the offset then lands past the end and the loop
        // stops.
        offset = AlignToDword(offset + node->length);
        nodes.push_back(std::move(*node));
    }
    return nodes;
}

}  // namespace

std::optional<CursorImage> LoadCursorResource(HINSTANCE instance, LPCSTR name) {
    // A cursor image starts with its hot spot.
    auto member = BestMember(instance, name, RT_GROUP_CURSOR, RT_CURSOR, 4);
    if (!member) return std::nullopt;
    CursorImage cursor{Decode(member->dib)};
    // Both reads stay within the data, since BestMember skips images shorter than the 4-byte
    // prefix.
    cursor.hotX = ReadWord(member->data, 0);
    cursor.hotY = ReadWord(member->data, 2);
    return cursor;
}

std::optional<IconImage> LoadIconResource(HINSTANCE instance, LPCSTR name) {
    auto member = BestMember(instance, name, RT_GROUP_ICON, RT_ICON, 0);
    if (!member) return std::nullopt;
    return Decode(member->dib);
}

std::optional<std::span<const BYTE>> FindDialogTemplate(HINSTANCE instance, LPCSTR name) {
    return FindResourceData(instance, name, RT_DIALOG);
}

// Goes down from the root through StringFileInfo and its string tables to the strings. The first
// FileDescription in file order is returned, whatever table it stands in. A damaged node ends the
// list it is in, but those read before it are still searched.
std::string ModuleDescription() {
    auto block = FindResourceData(GetProgramInstance(), MAKEINTRESOURCE(kVersionBlockName),
                                  kVersionType);
    auto root = block ? ReadVersionNode(*block) : std::nullopt;
    if (!root) return "";
    for (const VersionNode& fileInfo : ChildNodes(root->children)) {
        if (fileInfo.key != "StringFileInfo") continue;
        for (const VersionNode& table : ChildNodes(fileInfo.children))
            for (const VersionNode& value : ChildNodes(table.children))
                if (value.key == "FileDescription")
                    return AnsiFromUtf16(value.value, value.value.size() / 2);
    }
    return "";
}

}  // namespace platform::kernel
