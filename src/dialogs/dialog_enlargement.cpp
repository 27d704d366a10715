#include "dialogs/dialog_enlargement.h"

void DialogEnlargement::Apply(CWnd& dialog, const ScreenFit& fit) {
    if (!fit.IsScaled()) return;
    auto grown = [&fit](int length) { return fit.ToScreenLength(length); };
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
