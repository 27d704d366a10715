// A resource of the program used in place: found, loaded and locked for the
// life of the object, then unlocked and freed. The binary tables (RCDATA) are
// read front to back as packed records, never past the resource's end.
#pragma once

#include <vector>

#include "platform/afx/afxcore.h"
#include "platform/windows.h"

class LockedResourceTable {
public:
    explicit LockedResourceTable(LPCSTR name, LPCSTR type = RT_RCDATA);
    ~LockedResourceTable();
    LockedResourceTable(const LockedResourceTable&) = delete;
    LockedResourceTable& operator=(const LockedResourceTable&) = delete;

    // FALSE when the resource is missing or could not be loaded or locked.
    bool IsLocked() const { return m_data != nullptr; }
    const BYTE* Data() const { return m_data; }
    DWORD Size() const { return m_size; }

private:
    HGLOBAL m_loaded = nullptr;
    const BYTE* m_data = nullptr;
    DWORD m_size = 0;
};

class RecordReader {
public:
    RecordReader(const BYTE* data, DWORD size) : m_next(data), m_end(data + size) {}
    explicit RecordReader(const LockedResourceTable& table) : RecordReader(table.Data(), table.Size()) {}

    // A signed 16-bit little-endian field; false when the table ends first.
    bool ReadShort(int& value);
    // A NUL-terminated text; false when the table ends before its NUL.
    bool ReadText(const char*& text);

private:
    const BYTE* m_next;
    const BYTE* m_end;
};

// The NUL-terminated texts of the table `name`, in order, up to an empty one
// or the table's end; none when the table could not be loaded.
std::vector<CString> TextsOf(LPCSTR name);

// The minutes field that closes the time-zone and city tables (0xFFFF).
inline constexpr int kEndOfTable = -1;
