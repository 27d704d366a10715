#include "dialogs/dialog_enlargement.h"

#include <vector>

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

// A control's text and its size in the font the dialog came with.
struct ControlText {
    CString text;
    SIZE size;
};

SIZE ExtentIn(CDC& dc, HGDIOBJ font, const CString& text) {
    HGDIOBJ previous = ::SelectObject(dc.m_hDC, font);
    SIZE size = dc.GetTextExtent(text, text.GetLength());
    ::SelectObject(dc.m_hDC, previous);
    return size;
}

std::vector<ControlText> ControlTexts(CWnd& dialog, CDC& dc, HGDIOBJ font) {
    std::vector<ControlText> texts;
    for (CWnd* control = dialog.GetWindow(GW_CHILD); control; control = control->GetWindow(GW_HWNDNEXT)) {
        CString text;
        control->GetWindowText(text);
        if (!text.IsEmpty()) texts.push_back({text, ExtentIn(dc, font, text)});
    }
    return texts;
}

}  // namespace

// The dialog comes laid out at the screen's resolution: its design size
// times the desktop's scale factor (96 pixels per inch being one). It
// takes the canvas's factor instead.
void DialogEnlargement::Apply(CWnd& dialog, const ScreenFit& fit) {
    const int dpi = ScreenPixelsPerInch();
    if (fit.ToScreenLength(kDesignPixelsPerInch) == dpi) return;
    auto grown = [&fit, dpi](int length) { return MulDiv(fit.ToScreenLength(length * kDesignPixelsPerInch), 1, dpi); };
    GrowFont(dialog, grown);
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

// A font's glyphs do not grow in proportion to its height: the font takes
// the grown height, or the largest below it at which no control's text
// grows by more than its control does, so that every text that fitted still
// fits.
void DialogEnlargement::GrowFont(CWnd& dialog, const std::function<int(int)>& grown) {
    LOGFONT font;
    HGDIOBJ current = reinterpret_cast<HGDIOBJ>(dialog.SendMessage(WM_GETFONT));
    if (!current || !::GetObject(current, sizeof font, &font)) return;
    CClientDC dc(&dialog);
    const std::vector<ControlText> texts = ControlTexts(dialog, dc, current);
    auto fits = [&](HGDIOBJ candidate) {
        for (const ControlText& text : texts) {
            SIZE size = ExtentIn(dc, candidate, text.text);
            if (size.cx > grown(text.size.cx) || size.cy > grown(text.size.cy)) return false;
        }
        return true;
    };
    const int smaller = font.lfHeight < 0 ? 1 : -1;
    for (int height = grown(font.lfHeight);; height += smaller) {
        font.lfHeight = height;
        m_font.DeleteObject();
        if (!m_font.CreateFontIndirect(&font)) return;
        if (height + smaller == 0 || fits(m_font.GetSafeHandle())) return;
    }
}
