// The saver's off-screen canvas: a bitmap of the design size, compatible
// with the screen and with the shared palette selected, that every part of
// the display draws into; the window's painting copies it to the screen.
#pragma once

#include <optional>

#include "elements/display_canvas.h"
#include "elements/selected_palette.h"
#include "platform/afx/afxwin.h"

class SaverCanvas : public DisplayCanvas {
public:
    SaverCanvas(CWnd& window, const ScreenFit& fit, const CPalette& palette)
        : m_window(window), m_fit(fit), m_palette(palette) {}
    ~SaverCanvas() override;
    SaverCanvas(const SaverCanvas&) = delete;
    SaverCanvas& operator=(const SaverCanvas&) = delete;

    // A black canvas of the size; without a screen to match, none.
    void Create(CSize size);
    bool IsCreated() const { return m_dc.GetSafeHdc() != nullptr; }
    CSize Size() const { return m_size; }

    CDC& DC() override { return m_dc; }
    void Invalidate(const RECT* designRect) override;
    void Update() override { m_window.UpdateWindow(); }
    void Clear() override;
    void DrawOnScreen(const std::function<void(CDC& screen)>& draw) override;
    const ScreenFit& Fit() const override { return m_fit; }

private:
    CWnd& m_window;
    const ScreenFit& m_fit;
    const CPalette& m_palette;
    CSize m_size;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap m_savedBitmap;
    std::optional<SelectedPalette> m_selectedPalette;
};
