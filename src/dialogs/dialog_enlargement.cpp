#include "dialogs/dialog_enlargement.h"

namespace {

constexpr int kDesignPixelsPerInch = 96;

int ScreenPixelsPerInch() {
    int dpi = kDesignPixelsPerInch;
    if (HDC screen = GetDC(nullptr)) {
        dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    return dpi;
}

}  // namespace

// The dialog comes laid out at the screen's resolution: its design size
// times the desktop's scale factor (96 pixels per inch being one). It
// takes the canvas's factor instead.
void DialogEnlargement::Apply(CWnd& dialog, const ScreenFit& fit) {
    const int dpi = ScreenPixelsPerInch();
    if (fit.ToScreenLength(kDesignPixelsPerInch) == dpi) return;
    auto grown = [&fit, dpi](int length) { return MulDiv(fit.ToScreenLength(length * kDesignPixelsPerInch), 1, dpi); };
    LOGFONT font;
    HGDIOBJ current = reinterpret_cast<HGDIOBJ>(dialog.SendMessage(WM_GETFONT));
    if (current && ::GetObject(current, sizeof font, &font)) {
        font.lfHeight = grown(font.lfHeight);
        m_font.CreateFontIndirect(&font);
    }
    for (CWnd* control = dialog.GetWindow(GW_CHILD); control; control = control->GetWindow(GW_HWNDNEXT)) {
        CRect area;
        control->GetWindowRect(&area);
        CPoint corner = area.TopLeft();
        dialog.ScreenToClient(&corner);
        control->MoveWindow(grown(corner.x), grown(corner.y), grown(area.Width()), grown(area.Height()));
        if (m_font.GetSafeHandle()) control->SetFont(&m_font);
    }
    CRect window, client;
    dialog.GetWindowRect(&window);
    dialog.GetClientRect(&client);
    dialog.MoveWindow(window.left, window.top, window.Width() - client.Width() + grown(client.Width()),
                      window.Height() - client.Height() + grown(client.Height()));
}
