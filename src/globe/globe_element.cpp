/*
 * Shows one frame of the globe and answers which country lies where on it. SetFrame picks the
 * picture, and the same picture number selects the row of marker positions, so drawing,
 * NearestCountry and CountryPosition agree with what is seen. Names and ids come from a second
 * table with the same country index.
 */
#include "globe/globe_element.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kPositionsPerPicture = 63;
constexpr int kMarkerRadius = 2;

// Low byte first. The cast restores the sign: FF FF becomes -1, the mark of a hidden country, and
// not 65535.
int16_t ReadInt16(const BYTE* bytes) { return static_cast<int16_t>(bytes[0] | (bytes[1] << 8)); }

}  // namespace

// Does not choose a picture; SetFrame has to follow for the new count to show.
void GlobeElement::SetFrameCount(int count) {
    m_frameCount = count;
    m_pictures = GlobeFrames(count);
}

void GlobeElement::SetFrame(int frame) {
    m_frame = frame;
    m_shown = m_pictures.Picture(PictureOfFrame(), m_palette);
}

bool GlobeElement::DrawPicture(HDC hdc) {
    if (m_shown.IsEmpty()) return false;
    m_shown.Draw(hdc, m_rect.left, m_rect.top);
    return true;
}

void GlobeElement::NextFrame() { SetFrame((m_frame + 1) % m_frameCount); }

// Adding the count first keeps the remainder from going negative: of 32 frames, frame 0 gives 31 %
// 32 = 31. The count must not be 0 here or in NextFrame.
void GlobeElement::PreviousFrame() { SetFrame((m_frameCount + m_frame - 1) % m_frameCount); }

bool GlobeElement::MarkerAt(int picture, int index, POINT& marker) const {
    if (!m_positions.Data() || picture < 0 || index < 0 || index >= m_countryCount) return false;
    // Each picture has 63 positions of four bytes, x then y. Picture 31, index 5 starts at (31 *
    // 63 + 5) * 4 = 7832.
    size_t offset = (size_t(picture) * kPositionsPerPicture + size_t(index)) * 4;
    if (offset + 4 > m_positions.Size()) return false;
    marker = {ReadInt16(m_positions.Data() + offset), ReadInt16(m_positions.Data() + offset + 2)};
    return true;
}

void GlobeElement::Draw(CDC* pDC) {
    ImageElement::Draw(pDC);
    if (!IsVisible() || !m_showMarkers || !m_positions.Data() || !pDC) return;
    CRect rect(m_rect);
    for (int i = 0; i < m_countryCount; ++i) {
        POINT marker;
        if (!MarkerAt(PictureOfFrame(), i, marker) || marker.x == -1 || marker.y == -1) continue;
        int x = rect.left + marker.x, y = rect.top + marker.y;
        pDC->Ellipse(x - kMarkerRadius, y - kMarkerRadius, x + kMarkerRadius, y + kMarkerRadius);
    }
}

int GlobeElement::HitZone(POINT point) const {
    CRect rect(m_rect);
    if (!rect.PtInRect(point)) return HitNone;
    // The strips lie inside the rectangle, so they are tested before the globe. With the left edge
    // at 100 the left strip covers x from 100 to 147, as PtInRect leaves out the right edge.
    if (CRect(rect.left, rect.top, rect.left + kStripWidth, rect.bottom).PtInRect(point)) return HitLeftStrip;
    if (CRect(rect.right - kStripWidth, rect.top, rect.right, rect.bottom).PtInRect(point)) return HitRightStrip;
    return HitGlobe;
}

int GlobeElement::NearestCountry(POINT point, int maxDistance) const {
    CRect rect(m_rect);
    if (!rect.PtInRect(point) || !m_positions.Data()) return -1;
    int32_t px = point.x - rect.left, py = point.y - rect.top;
    int best = -1;
    int32_t bestDistance = 0;
    for (int i = 0; i < m_countryCount; ++i) {
        POINT marker;
        if (!MarkerAt(PictureOfFrame(), i, marker) || marker.x == -1 || marker.y == -1) continue;
        int32_t dx = std::abs(px - marker.x), dy = std::abs(py - marker.y);
        int32_t distance = dx * dx + dy * dy;
        // Cutting off the fraction keeps the limit strict: for a limit of 16, a squared distance
        // of 255 gives 15 and passes, 256 gives 16 and is refused.
        if (maxDistance != 0 && static_cast<int32_t>(std::sqrt(static_cast<double>(distance))) >= maxDistance)
            continue;
        if (best != -1 && bestDistance <= distance) continue;
        best = i;
        bestDistance = distance;
    }
    return best;
}

// Names differ in length, so a record is found only by walking over all those before it; a damaged
// record ends the search for every later index too.
const BYTE* GlobeElement::NameRecord(int index) const {
    if (!m_names.Data() || index < 0 || index >= m_countryCount) return nullptr;
    const BYTE* record = m_names.Data();
    const BYTE* end = m_names.Data() + m_names.Size();
    for (int i = 0; i <= index; ++i) {
        // A record is the 2-byte id and a NUL-terminated name, all inside the table.
        if (end - record < 3) return nullptr;
        const void* nul = std::memchr(record + 2, 0, static_cast<size_t>(end - record - 2));
        if (!nul) return nullptr;
        if (i == index) return record;
        record = static_cast<const BYTE*>(nul) + 1;
    }
    return nullptr;
}

CString GlobeElement::CountryName(int index) const {
    const BYTE* record = NameRecord(index);
    return record ? CString(reinterpret_cast<const char*>(record + 2)) : CString();
}

int GlobeElement::CountryId(int index) const {
    const BYTE* record = NameRecord(index);
    return record ? ReadInt16(record) : -1;
}

CPoint GlobeElement::CountryPosition(int index) const {
    POINT marker;
    if (!MarkerAt(PictureOfFrame(), index, marker)) return CPoint(-1, -1);
    return CPoint(marker.x, marker.y);
}
