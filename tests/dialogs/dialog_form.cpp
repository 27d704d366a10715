// A small program over the platform that shows the form dialog for real and
// prints what it received, for the test that drives it with xdotool:
//   ready X Y        the check box's centre on the screen, once shown
//   name=... remember=N result=N   when the dialog has ended
#include <cstdio>

#include "dialog_ids.h"
#include "platform/qt/application.h"
#include "platform/windows.h"

namespace {

void Centre(HWND dialog) {
    RECT area;
    GetWindowRect(dialog, &area);
    int width = area.right - area.left, height = area.bottom - area.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

LRESULT FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        Centre(dialog);
        RECT box;
        GetWindowRect(GetDlgItem(dialog, IDC_REMEMBER), &box);
        std::printf("ready %ld %ld\n", static_cast<long>(box.left + 8), static_cast<long>((box.top + box.bottom) / 2));
        std::fflush(stdout);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK) {
            char name[100];
            GetDlgItemText(dialog, IDC_NAME, name, sizeof name);
            std::printf("name=%s\nremember=%u\n", name, IsDlgButtonChecked(dialog, IDC_REMEMBER));
        }
        if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::qt::SetArguments(argc, argv);
    int result = DialogBox(GetProgramInstance(), MAKEINTRESOURCE(IDD_FORM), nullptr, FormProc);
    std::printf("result=%d\n", result);
    return 0;
}
