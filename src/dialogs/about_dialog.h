// The About box: the icon, the version and the credit lines.
#pragma once

#include "dialogs/dialog_enlargement.h"
#include "platform/afx/afxdlgs.h"

class AboutDialog : public CDialog {
public:
    // Over an enlarged saver, `over` is how its canvas reaches the screen.
    explicit AboutDialog(const ScreenFit* over = nullptr);

    static const MessageMap* GetThisMessageMap();

protected:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    BOOL OnInitDialog() override;

private:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);

    const ScreenFit* m_over;
    DialogEnlargement m_enlargement;
};
