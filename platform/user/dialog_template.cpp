// Reading DLGTEMPLATE bytes. Every read is bounds-checked: a truncated or
// malformed template yields nothing rather than reading past the resource.
#include "platform/user/dialog_template.h"

#include <cstring>

#include "platform/kernel/ansi.h"
#include "platform/rcdefs.h"

namespace platform::user {
namespace {

constexpr WORD kOrdinalMark = 0xFFFF;

// Cursor over the template bytes. A failed read sets a flag that is not reset, so callers can read
// a run of fields and check Failed() once at the end.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    bool Failed() const { return m_failed; }

    template <class T>
    T Read() {
        T value{};
        // On a short read the offset stays put and the caller gets zero. An offset that alignment
        // has moved past the end is caught here too.
        if (m_offset + sizeof(T) > m_bytes.size()) {
            m_failed = true;
            return value;
        }
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return value;
    }

    std::string ReadText() {
        size_t start = m_offset;
        // A failed read returns zero, so running out of bytes also ends the loop.
        while (!m_failed && Read<WORD>() != 0) {
        }
        if (m_failed) return {};
        // The count is in 16-bit units and includes the terminator: "OK" takes 6 bytes and gives
        // 3.
        return kernel::AnsiFromUtf16(m_bytes.subspan(start), (m_offset - start) / 2);
    }

    NameOrOrdinal ReadNameOrOrdinal() {
        NameOrOrdinal field;
        size_t start = m_offset;
        WORD first = Read<WORD>();
        if (first == kOrdinalMark) {
            field.ordinal = Read<WORD>();
        } else if (first != 0) {
            // This word is already the first character, so step back and read it as text. A zero
            // word leaves both members empty.
            m_offset = start;
            field.text = ReadText();
        }
        return field;
    }

    RECT ReadUnits() {
        // Separate declarators keep the reads in stored order; function arguments would not. 10,
        // 20, 50, 14 becomes 10, 20, 60, 34.
        auto x = Read<SHORT>(), y = Read<SHORT>(), cx = Read<SHORT>(), cy = Read<SHORT>();
        return {x, y, x + cx, y + cy};
    }

    // Rounds up from the start of the template: 18 becomes 20, and 20 stays.
    void AlignToDword() { m_offset = (m_offset + 3) & ~size_t(3); }

private:
    std::span<const BYTE> m_bytes;
    size_t m_offset = 0;
    bool m_failed = false;
};

std::string PredefinedClassName(WORD ordinal) {
    switch (ordinal) {
    case 0x0080: return "BUTTON";
    case 0x0081: return "EDIT";
    case 0x0082: return "STATIC";
    case 0x0083: return "LISTBOX";
    case 0x0084: return "SCROLLBAR";
    case 0x0085: return "COMBOBOX";
    // An unknown ordinal gives an empty class name and does not fail the parse.
    default: return {};
    }
}

DialogItemTemplate ReadItem(TemplateReader& reader) {
    reader.AlignToDword();
    DialogItemTemplate item;
    item.style = reader.Read<DWORD>();
    item.exStyle = reader.Read<DWORD>();
    item.units = reader.ReadUnits();
    // Signed, so a stored 0xFFFF becomes -1.
    item.id = reader.Read<SHORT>();
    NameOrOrdinal itemClass = reader.ReadNameOrOrdinal();
    item.className = itemClass.ordinal ? PredefinedClassName(*itemClass.ordinal) : itemClass.text;
    item.title = reader.ReadNameOrOrdinal();
    WORD extraBytes = reader.Read<WORD>();
    // Skipped so that the next item starts in the right place.
    for (WORD i = 0; i < extraBytes; ++i) reader.Read<BYTE>();
    return item;
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes) {
    TemplateReader reader(bytes);
    DialogTemplate dialog;
    dialog.style = reader.Read<DWORD>();
    dialog.exStyle = reader.Read<DWORD>();
    WORD count = reader.Read<WORD>();
    dialog.units = reader.ReadUnits();
    dialog.menu = reader.ReadNameOrOrdinal();
    dialog.windowClass = reader.ReadNameOrOrdinal();
    dialog.caption = reader.ReadText();
    // Without this flag the bytes hold no font fields, and reading them would eat into the first
    // item.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.Read<WORD>();
        dialog.faceName = reader.ReadText();
    }
    // Stops at the first failure, whatever count claims; the partly read item is dropped with the
    // whole dialog below.
    for (WORD i = 0; i < count && !reader.Failed(); ++i) dialog.items.push_back(ReadItem(reader));
    if (reader.Failed()) return std::nullopt;
    return dialog;
}

}  // namespace platform::user
