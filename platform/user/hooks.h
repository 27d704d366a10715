// Hooks for tests and tools: they see message boxes, dialogs and the file
// dialog instead of a user. Without a hook, each is shown for real.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace platform::user {

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Called instead of showing a message box; its result is MessageBox's result.
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;
// An empty hook restores the real box; returns the hook it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Called when a modal dialog has opened and before its loop runs: the hook
// may act on it (fill edits, tick boxes, press buttons, move the clock).
using DialogHook = std::function<void(HWND dialog)>;
void SetDialogHook(DialogHook hook);

struct FileDialogCall {
    HWND owner;
    bool open;  // an open dialog, else a save dialog
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
    int filterIndex;  // 1-based, as OPENFILENAME counts
    std::string defaultExtension;
    std::string initialFile;
    DWORD flags;
};

// Called instead of showing the file dialog: the chosen full path, or none
// for Cancel.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogCall&)>;
void SetFileDialogHook(FileDialogHook hook);

}  // namespace platform::user
