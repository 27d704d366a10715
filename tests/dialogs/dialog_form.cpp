// A small program over the platform that shows the form dialog for real and
// prints what it received, for the test that drives it with xdotool:
//   ready X Y        the check box's centre on the screen, once shown
//   name=... remember=N result=N   when the dialog has ended
// With the argument "over-saver" the dialog is owned by a topmost window
// that covers the screen and holds the input, as the saver does, and whose
// timer keeps ticking while the dialog runs:
//   ticks=N          that window's timer messages
#include <cstdio>
#include <cstring>

#include "dialog_ids.h"
#include "platform/session/session.h"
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

int g_ticks = 0;

LRESULT CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) ++g_ticks;
    return DefWindowProc(window, message, wParam, lParam);
}

HWND CreateCover() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = CoverProc;
    windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = "FormCover";
    RegisterClass(&windowClass);
    HWND cover = CreateWindowEx(WS_EX_TOPMOST, "FormCover", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                nullptr, nullptr);
    SetTimer(cover, 1, 50, nullptr);
    return cover;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Session session(platform::Session::Windows::OnScreen, argc, argv);
    bool overSaver = argc > 1 && std::strcmp(argv[1], "over-saver") == 0;
    HWND owner = overSaver ? CreateCover() : nullptr;
    int result = DialogBox(GetProgramInstance(), MAKEINTRESOURCE(IDD_FORM), owner, FormProc);
    std::printf("result=%d\n", result);
    if (overSaver) {
        std::printf("ticks=%d\n", g_ticks);
        DestroyWindow(owner);
    }
    return 0;
}
