#include "dialogs/about_dialog.h"

#include "dialogs/light_grey.h"
#include "resources/resource_ids.h"

AboutDialog::AboutDialog(const ScreenFit* over) : CDialog(IDD_ABOUT), m_over(over) {}

const MessageMap* AboutDialog::GetThisMessageMap() {
    static const MessageMap map{CDialog::GetThisMessageMap(), {
        msg::CtlColor(&AboutDialog::OnCtlColor),
    }};
    return &map;
}

// Over the running saver when opened from it, else in the middle of the screen.
BOOL AboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_over) m_enlargement.Apply(*this, *m_over);
    CenterWindow();
    return TRUE;
}

HBRUSH AboutDialog::OnCtlColor(CDC* dc, CWnd* control, UINT type) {
    return LightGreyCtlColor(*this, dc, control, type);
}
