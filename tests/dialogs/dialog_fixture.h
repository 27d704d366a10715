// What the dialog tests share: the test dialog as a CDialog that records
// what the program would see, and a fixture on the virtual clock that runs
// it modally and acts on it from the dialog hook.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_ids.h"
#include "platform/afx/afxdlgs.h"
#include "platform/user/hooks.h"
#include "platform/user/simulation.h"

struct Notification {
    UINT id;
    UINT code;
    HWND control;
};

class ControlsDialog : public CDialog {
public:
    explicit ControlsDialog(CWnd* parent = nullptr) : CDialog(IDD_CONTROLS, parent) {}

    // Filled by OnOK, as a program reads its dialog before it closes.
    std::string m_name;
    std::string m_secret;
    int m_remember = -1;
    std::vector<Notification> m_notifications;
    int m_ticks = 0;
    int m_ticksToEnd = 0;  // with a timer: end with IDRETRY after so many ticks

    CButton m_rememberBox;
    CEdit m_nameEdit;
    CComboBox m_sorted;

    static const MessageMap* GetThisMessageMap();

protected:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnApply() { EndDialog(IDC_APPLY); }
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
    void OnTimer(UINT id);
    void OnDestroy();
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog modally; `act` runs when it has opened.
    int RunModal(ControlsDialog& dialog, std::function<void(HWND)> act);
};
