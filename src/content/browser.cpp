#include "content/browser.h"

#include <cstring>

#include "content/program_text.h"
#include "platform/afx/afxdlgs.h"
#include "resources/resource_ids.h"

namespace {

constexpr LONG kRegistryValueSize = 260;
constexpr UINT kStarted = 32;
// "*.exe" is every executable file to the file dialog, as a Linux user means it.
constexpr const char* kProgramFilter = "Programs|*.exe|All Files|*.*||";

BOOL QueryClassesRoot(LPCSTR key, CString& value) {
    char buffer[kRegistryValueSize];
    LONG size = sizeof buffer;
    if (RegQueryValue(HKEY_CLASSES_ROOT, key, buffer, &size) != ERROR_SUCCESS) return FALSE;
    value = buffer;
    return TRUE;
}

CString Upper(CString text) {
    AnsiUpper(text.GetBuffer(text.GetLength()));
    text.ReleaseBuffer();
    return text;
}

// Where `part` first occurs in `text` without regard to case; -1 if nowhere.
int FindNoCase(const CString& text, const CString& part) { return Upper(text).Find(Upper(part)); }

// The desktop's own opener, for when no browser program is known.
BOOL OpenWithDesktop(CWnd* owner, const CString& site) {
    HINSTANCE opened = ShellExecute(owner ? owner->m_hWnd : nullptr, "open", site, nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<uintptr_t>(opened) > kStarted;
}

// The folder of the program's executable file, with its trailing slash.
CString ProgramFolder() {
    char program[4096];
    if (!GetModuleFileName(nullptr, program, sizeof program)) return CString();
    char* lastSlash = std::strrchr(program, '/');
    if (!lastSlash) return CString();
    lastSlash[1] = '\0';
    return program;
}

bool NeedsQuotes(const CString& word) {
    return word.IsEmpty() || word.Find(' ') >= 0 || word.Find('\t') >= 0 || word.Find('"') >= 0;
}

bool NamesAFile(const CString& path) {
    OFSTRUCT info;
    return OpenFile(path, &info, OF_EXIST) != HFILE_ERROR;
}

// One argument of a command line as WinExec splits it: in quotes when it
// holds a blank or a quote, each quote escaped and the backslashes before a
// quote doubled.
CString QuotedArgument(const CString& word) {
    if (!NeedsQuotes(word)) return word;
    CString quoted = "\"";
    int backslashes = 0;
    for (int i = 0; i < word.GetLength(); ++i) {
        const char c = word[i];
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        for (int n = c == '"' ? 2 * backslashes + 1 : backslashes; n > 0; --n) quoted += '\\';
        backslashes = 0;
        quoted += c;
    }
    for (int n = 2 * backslashes; n > 0; --n) quoted += '\\';
    return quoted + "\"";
}

}  // namespace

CString DefaultSiteAddress() {
    CString site = LoadText(IDS_SITE_ADDRESS);
    if (site.IsEmpty() || site.Find("://") >= 0) return site;
    CString folder = ProgramFolder();
    if (folder.IsEmpty()) return CString();
    char address[4096 * 3];
    DWORD size = sizeof address;
    if (UrlCreateFromPath(folder + site, address, &size, 0) != S_OK) return CString();
    return address;
}

CString FindDefaultBrowser() {
    const CString openCommandKey = LoadText(IDS_SHELL_OPEN_COMMAND);
    const CString extension = LoadText(IDS_EXE);
    const CString htmlType = LoadText(IDS_HTM);
    if (openCommandKey.IsEmpty() || extension.IsEmpty() || htmlType.IsEmpty()) return CString();
    CString fileType, command;
    if (!QueryClassesRoot(htmlType, fileType) || !QueryClassesRoot(fileType + openCommandKey, command))
        return CString();
    return BrowserProgramOf(command, extension);
}

CString BrowserProgramOf(const CString& command, const CString& extension) {
    // Linux commands name no ".exe": the whole command line is kept, its
    // case and quotes with it, since WinExec runs it as it stands.
    int found = FindNoCase(command, extension);
    if (found < 0) return command;
    CString program = command.Left(found + extension.GetLength());
    if (!program.IsEmpty() && program[0] == '"') program = program.Mid(1);
    if (!program.IsEmpty() && program[program.GetLength() - 1] == '"') program = program.Left(program.GetLength() - 1);
    return program;
}

CString BrowserCommand(const CString& browserPath, const CString& site) {
    const bool onePath = browserPath.Find('"') < 0 && NeedsQuotes(browserPath) && NamesAFile(browserPath);
    const CString program = onePath ? "\"" + browserPath + "\"" : browserPath;
    return program + " " + (site.IsEmpty() ? site : QuotedArgument(site));
}

int LocateBrowser(CWnd* owner, CString& path) {
    CFileDialog dialog(TRUE, ".exe", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kProgramFilter, owner);
    const CString title = LoadText(IDS_LOCATE_BROWSER);
    if (!title.IsEmpty()) dialog.m_ofn.lpstrTitle = title;
    int result = dialog.DoModal();
    if (result == IDOK) path = dialog.GetPathName();
    return result;
}

BOOL LaunchBrowserLoop(CWnd* owner, CString& browserPath, const CString& site) {
    if (browserPath.IsEmpty() && OpenWithDesktop(owner, site)) return TRUE;
    for (;;) {
        if (!browserPath.IsEmpty() && WinExec(BrowserCommand(browserPath, site), SW_SHOW) >= kStarted) return TRUE;
        // Cancel, or a dialog that could not be shown, ends the attempt.
        if (LocateBrowser(owner, browserPath) != IDOK) return FALSE;
    }
}
