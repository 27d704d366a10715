#include "dialogs/about_dialog.h"

#include "dialogs/light_grey.h"
#include "resources/resource_ids.h"

AboutDialog::AboutDialog() : CDialog(IDD_ABOUT) {}

const MessageMap* AboutDialog::GetThisMessageMap() {
    static const MessageMap map{CDialog::GetThisMessageMap(), {
        msg::CtlColor(&AboutDialog::OnCtlColor),
    }};
    return &map;
}

// Over the running saver when opened from it, else in the middle of the screen.
BOOL AboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

HBRUSH AboutDialog::OnCtlColor(CDC* dc, CWnd* control, UINT type) {
    return LightGreyCtlColor(*this, dc, control, type);
}
