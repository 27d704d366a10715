/*
 * Keeps a resource locked while packed fields are read from it in order. A reader borrows the
 * table's bytes, so the table must outlive both the reader and the text pointers it hands out.
 */
#include "time/resource_table.h"

#include <cstring>

LockedResourceTable::LockedResourceTable(LPCSTR name, LPCSTR type) {
    HINSTANCE module = GetProgramInstance();
    HRSRC found = FindResource(module, name, type);
    if (!found) return;
    m_loaded = LoadResource(module, found);
    if (!m_loaded) return;
    m_data = static_cast<const BYTE*>(LockResource(m_loaded));
    // The size is set only along with the data, so a reader over a table that failed to load finds
    // nothing to read.
    if (m_data) m_size = SizeofResource(module, found);
}

LockedResourceTable::~LockedResourceTable() {
    if (m_data) UnlockResource(m_loaded);
    if (m_loaded) FreeResource(m_loaded);
}

bool RecordReader::ReadShort(int& value) {
    if (m_end - m_next < 2) return false;
    // The cast restores the sign: bytes D4 FE make 0xFED4, which becomes -300.
    value = static_cast<int16_t>(m_next[0] | (m_next[1] << 8));
    m_next += 2;
    return true;
}

bool RecordReader::ReadText(const char*& text) {
    if (m_next >= m_end) return false;
    const void* nul = std::memchr(m_next, '\0', m_end - m_next);
    if (!nul) return false;
    text = reinterpret_cast<const char*>(m_next);
    m_next = static_cast<const BYTE*>(nul) + 1;
    return true;
}

std::vector<CString> TextsOf(LPCSTR name) {
    LockedResourceTable table(name);
    std::vector<CString> texts;
    if (!table.IsLocked()) return texts;
    RecordReader reader(table);
    const char* text = nullptr;
    while (reader.ReadText(text) && *text) texts.emplace_back(text);
    return texts;
}
