// GetOpenFileName and GetSaveFileName: the request read from OPENFILENAME,
// answered by the test hook or by the window system's file dialog, and the chosen path
// written back with its file-name and extension offsets.
#include <cstring>
#include <string>
#include <utility>

#include "platform/commdlg/backend.h"
#include "platform/commdlg/commdlg.h"
#include "platform/user/hooks.h"
#include "platform/user/modal_loop.h"
#include "platform/user/user.h"

namespace platform::user {
namespace {

// A non-empty hook answers instead of the window system's dialog, and the owner window then stays
// as it is.
FileDialogHook g_hook;
// Cleared at the start of each dialog call and set only when the answer does not fit, so a cancel
// reads as 0.
DWORD g_lastError = 0;
commdlg::FileDialogs* g_dialogs = nullptr;

std::optional<std::string> ShowFileDialog(const FileDialogCall& call) {
    // Without an installed backend the call ends like a cancel: FALSE with error 0.
    if (!g_dialogs) return std::nullopt;
    return g_dialogs->Show(call, HostOf(call.owner),
                           [](const std::function<bool()>& closed) { RunModalLoop(nullptr, closed); });
}

std::string OrEmpty(LPCSTR text) { return text ? text : ""; }

// "description\0pattern\0...\0\0" as pairs.
std::vector<std::pair<std::string, std::string>> FilterPairs(LPCSTR filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // A null or empty filter gives no pairs. For "Text\0*.txt\0\0" one pair is read, and the
    // pointer then stands on the closing null, which ends the loop.
    while (filter && *filter) {
        std::string description = filter;
        filter += description.size() + 1;
        // A description with no pattern after it is dropped; stepping on from here would leave the
        // list.
        if (!*filter) break;
        std::string pattern = filter;
        filter += pattern.size() + 1;
        pairs.emplace_back(description, pattern);
    }
    return pairs;
}

FileDialogCall ReadRequest(const OPENFILENAME& ofn, bool open) {
    return FileDialogCall{ofn.hwndOwner,        open,
                          OrEmpty(ofn.lpstrTitle), FilterPairs(ofn.lpstrFilter),
                          static_cast<int>(ofn.nFilterIndex), OrEmpty(ofn.lpstrDefExt),
                          OrEmpty(ofn.lpstrFile), ofn.Flags};
}

BOOL WriteAnswer(OPENFILENAME& ofn, const std::string& path) {
    // The + 1 is the closing null: a path of 10 characters needs nMaxFile to be at least 11. A
    // refusal leaves the caller's structure untouched.
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        g_lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    size_t name = path.rfind('/');
    name = name == std::string::npos ? 0 : name + 1;
    size_t dot = path.rfind('.');
    ofn.nFileOffset = static_cast<WORD>(name);
    // A dot in a directory name does not count. "/home/a.b/notes.txt" gives name offset 10 and
    // extension offset 16; "/a.b/notes" has its last dot at 2, before the name at 5, so the
    // extension offset is the length, 10.
    ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos || dot < name ? path.size() : dot + 1);
    // There is no read-only check box to tick.
    ofn.Flags &= ~OFN_READONLY;
    return TRUE;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool open) {
    g_lastError = 0;
    if (!ofn) return FALSE;
    FileDialogCall call = ReadRequest(*ofn, open);
    std::optional<std::string> chosen;
    if (g_hook) {
        chosen = g_hook(call);
    } else {
        // Only an enabled owner is disabled and enabled again, so one that was disabled beforehand
        // stays that way.
        bool disableOwner = call.owner && IsWindowEnabled(call.owner);
        if (disableOwner) EnableWindow(call.owner, FALSE);
        chosen = ShowFileDialog(call);
        // The owner can be destroyed while the dialog's loop runs, hence the second check of its
        // handle.
        if (disableOwner && IsWindow(call.owner)) EnableWindow(call.owner, TRUE);
    }
    return chosen ? WriteAnswer(*ofn, *chosen) : FALSE;
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { g_hook = std::move(hook); }

}  // namespace platform::user

namespace platform::commdlg {
FileDialogs* UseFileDialogs(FileDialogs* dialogs) { return std::exchange(user::g_dialogs, dialogs); }
}  // namespace platform::commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) { return platform::user::RunFileDialog(ofn, true); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return platform::user::RunFileDialog(ofn, false); }
DWORD CommDlgExtendedError() { return platform::user::g_lastError; }
