// The About box: the icon, the version and the credit lines.
#pragma once

#include "platform/afx/afxdlgs.h"

class AboutDialog : public CDialog {
public:
    AboutDialog();

    static const MessageMap* GetThisMessageMap();

protected:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    BOOL OnInitDialog() override;

private:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
};
