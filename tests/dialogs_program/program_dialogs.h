// What the tests of the program's dialogs share: the application object
// that holds the profile, a desktop whose default browser is a recorder
// script, and a script that acts on modal dialogs as a user would.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"

namespace program_dialogs {

// A program that writes down the words it was started with.
class Recorder {
public:
    explicit Recorder(std::filesystem::path program);

    const std::filesystem::path& Program() const { return m_program; }
    // The words of the last start, program first; empty when it never started.
    std::vector<std::string> Recorded() const;
    void Forget() const;

private:
    std::filesystem::path Record() const;
    std::filesystem::path m_program;
};

// The desktop the test process sees: its default web browser is this
// recorder, found through an association file and a desktop entry.
const Recorder& DesktopBrowser();

// Writes under `root` a desktop whose default web browser is a desktop
// entry with the given Exec line (a program for a terminal when `terminal`);
// DesktopVariables are the XDG variables that make a process see it.
void WriteDesktop(const std::filesystem::path& root, const std::string& exec, bool terminal = false);
std::vector<std::string> DesktopVariables(const std::filesystem::path& root);

std::string Upper(std::string text);

// A profile key's text, "<missing>" when it is not there.
std::string Stored(LPCSTR key);
void Store(LPCSTR key, LPCSTR text);

std::string ItemText(HWND dialog, int id);
bool ItemEnabled(HWND dialog, int id);
bool ItemChecked(HWND dialog, int id);

// Acts on the modal dialogs a call shows: each step runs when the modal
// loop has nothing else to do, on the dialog that opened last. When the
// steps run out the dialog's timers may still end it; a dialog left open
// with nothing to end it fails the test and is ended with kAbandoned.
class ModalScript {
public:
    using Step = std::function<void(HWND dialog)>;
    static constexpr int kAbandoned = -2;

    ModalScript& Then(Step step);
    // The next step waits for another dialog to open than the one the step
    // before acted on (time goes on meanwhile): for a dialog that answers late.
    ModalScript& ThenInTheNextDialog();
    template <class Call>
    auto Run(Call call) {
        Install();
        auto result = call();
        Uninstall();
        return result;
    }
    // The captions of the dialogs that opened, in order.
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    void Install();
    void Uninstall();
    bool OnIdle();
    HWND LastOpenDialog() const;

    struct Queued {
        Step step;
        bool inNextDialog;
    };
    std::deque<Queued> m_steps;
    bool m_nextInNextDialog = false;
    size_t m_openedAtLastStep = 0;
    std::vector<HWND> m_dialogs;
    std::vector<std::string> m_opened;
    int64_t m_start = 0;
};

// Steps of a user.
ModalScript::Step Type(int id, std::string text);
ModalScript::Step Type(int id, std::u16string text);
std::u16string ItemTextW(HWND dialog, int id);
ModalScript::Step Click(int id);

// Every test starts on a fresh profile and the virtual clock, and leaves no
// hook behind.
class ProgramDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace program_dialogs
