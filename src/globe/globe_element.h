// The turning globe: the current frame's picture, the country markers of
// that frame, and the geometric questions the input handling asks (which
// zone a point is in, which country is nearest). The country tables are
// used in place in the locked resources.
#pragma once

#include "elements/image_elements.h"
#include "globe/globe_frames.h"
#include "time/resource_table.h"

enum GlobeHitZone {
    HitNone = -2,
    HitGlobe = 1,
    HitLeftStrip = 10,
    HitRightStrip = 11,
};

class GlobeElement : public ImageElement {
public:
    GlobeElement() = default;
    GlobeElement(const GlobeElement&) = delete;
    GlobeElement& operator=(const GlobeElement&) = delete;

    // Forgets the pictures kept so far.
    void SetFrameCount(int count);
    int GetFrameCount() const { return m_frameCount; }
    void SetFrame(int frame);
    int GetFrame() const { return m_frame; }
    void NextFrame();
    void PreviousFrame();
    void SetShowMarkers(int show) { m_showMarkers = show; }
    // The palette its frames decode onto on a palette display (the window's shared one).
    // Forgets the pictures kept so far, decoded onto another palette.
    void UsePalette(HPALETTE palette) {
        m_palette = palette;
        m_pictures = GlobeFrames(m_frameCount);
    }

    void Draw(CDC* pDC) override;
    // The picture of the frame shown; empty when it has none.
    const GlobePicture& Picture() const { return m_shown; }

    int HitZone(POINT point) const;
    // The visible country nearest the point, strictly closer than maxDistance
    // pixels (0: no limit); ties go to the lower index; -1 for none.
    int NearestCountry(POINT point, int maxDistance) const;
    CString CountryName(int index) const;
    int CountryId(int index) const;
    // The marker of a country in the current frame's picture; (-1, -1) when
    // the index or the table is missing.
    CPoint CountryPosition(int index) const;
    void SetPointedCountry(int index) { m_pointedCountry = index; }
    int GetPointedCountry() const { return m_pointedCountry; }

    static constexpr int kStripWidth = 48;

protected:
    bool DrawPicture(HDC hdc) override;

private:
    // Picture p shows frame m_frameCount - 1 - p.
    int PictureOfFrame() const { return m_frameCount - m_frame - 1; }
    bool MarkerAt(int picture, int index, POINT& marker) const;
    // The record of a country in the names table, or null.
    const BYTE* NameRecord(int index) const;

    GlobeFrames m_pictures;
    GlobePicture m_shown;
    LockedResourceTable m_positions{"kCOUNTRY_POSITIONS"};
    LockedResourceTable m_names{"kCOUNTRY_NAMES"};
    int m_countryCount = 63;
    int m_pointedCountry = -1;
    int m_frameCount = 0;
    int m_frame = 0;
    int m_showMarkers = 0;
    HPALETTE m_palette = nullptr;
};
