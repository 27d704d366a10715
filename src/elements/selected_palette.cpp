/*
 * Selects and realises a palette on palette devices, with a non-null m_previous telling the
 * destructor to restore.
 */
#include "elements/selected_palette.h"

SelectedPalette::SelectedPalette(HDC dc, const CPalette& palette, BOOL background) : m_dc(dc), m_background(background) {
    if (!dc || !palette.GetSafeHandle() || !(::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) return;
    m_previous = ::SelectPalette(dc, static_cast<HPALETTE>(palette.GetSafeHandle()), background);
    if (!m_previous) return;
    UINT changed = ::RealizePalette(dc);
    // GDI_ERROR counts as no change, so it never appears as a huge number.
    m_changed = changed == GDI_ERROR ? 0 : static_cast<int>(changed);
}

SelectedPalette::~SelectedPalette() {
    if (m_previous) ::SelectPalette(m_dc, m_previous, m_background);
}
