/*
 * Parses a small text script into steps and plays them against the simulated platform, sending
 * pointer, button and key input, letting time pass and saving screenshots. Parsing checks verbs
 * and argument counts, and running relies on that when it indexes arguments. One cursor over the
 * steps is shared by the top-level loop and an idle hook, so a step that opens a modal dialog can
 * still be in progress while later steps run inside it. The first error stops the run and is
 * handed back to the caller.
 */
#include "shot/shot_script.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "platform/qt/png_writer.h"
#include "platform/user/simulation.h"
#include "platform/windows.h"

namespace {

// Inclusive bounds on the number of words after the verb.
struct VerbRule {
    size_t minArgs;
    size_t maxArgs;
};

const std::map<std::string, VerbRule> kVerbs = {
    {"wait", {1, 1}}, {"move", {2, 2}}, {"down", {1, 1}}, {"up", {1, 1}},
    {"click", {3, 3}}, {"key", {1, 2}}, {"shot", {1, 1}},
};

// Returns 0 for an unknown button name, which callers treat as an error; none of the button
// messages is 0.
UINT ButtonMessage(const std::string& button, bool down) {
    if (button == "left") return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (button == "right") return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (button == "middle") return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    return 0;
}

// Named keys are looked up first. A single letter or digit maps to its uppercase character, which
// is its Windows virtual-key code, so "a" gives 0x41. Anything else gives 0, meaning unknown.
UINT VirtualKey(const std::string& name) {
    static const std::map<std::string, UINT> named = {
        {"escape", VK_ESCAPE}, {"return", VK_RETURN}, {"space", VK_SPACE}, {"tab", VK_TAB},
        {"f4", VK_F4},         {"left", VK_LEFT},     {"right", VK_RIGHT}, {"up", VK_UP},
        {"down", VK_DOWN},
    };
    if (auto found = named.find(name); found != named.end()) return found->second;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    return 0;
}

bool ToInt(const std::string& text, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    // The whole word must be a number: "12x" stops at 'x' and is refused.
    return !text.empty() && *end == '\0';
}

std::string Where(const ShotStep& step) { return "step " + std::to_string(step.line) + " (" + step.verb + "): "; }

// Inside a dialog's loop, that loop delivers the input a step posts, so that
// the dialog's keys work (`deliver` is false there).
bool RunStep(const ShotStep& step, bool deliver, std::string& error) {
    using namespace platform;
    long a = 0, b = 0;
    if (step.verb == "wait") {
        if (!ToInt(step.args[0], a) || a < 0) return error = Where(step) + "milliseconds expected", false;
        sim::RunFor(a);
    } else if (step.verb == "move" || step.verb == "click") {
        // For click the button name comes first, so x and y are arguments 1 and 2 instead of 0 and
        // 1.
        size_t first = step.verb == "click" ? 1 : 0;
        if (!ToInt(step.args[first], a) || !ToInt(step.args[first + 1], b))
            return error = Where(step) + "x and y expected", false;
        sim::MovePointer(static_cast<int>(a), static_cast<int>(b));
        if (step.verb == "click") {
            UINT down = ButtonMessage(step.args[0], true);
            if (!down) return error = Where(step) + "left, right or middle expected", false;
            sim::PressButton(down);
            sim::ReleaseButton(ButtonMessage(step.args[0], false));
        }
        if (deliver) sim::DeliverPending();
    } else if (step.verb == "down" || step.verb == "up") {
        UINT message = ButtonMessage(step.args[0], step.verb == "down");
        if (!message) return error = Where(step) + "left, right or middle expected", false;
        if (step.verb == "down") sim::PressButton(message); else sim::ReleaseButton(message);
        if (deliver) sim::DeliverPending();
    } else if (step.verb == "key") {
        UINT key = VirtualKey(step.args[0]);
        if (!key) return error = Where(step) + "unknown key " + step.args[0], false;
        sim::PressKey(key, step.args.size() > 1 && step.args[1] == "alt");
        if (deliver) sim::DeliverPending();
    } else if (step.verb == "shot") {
        if (!qt::SavePng(sim::CaptureScreen(), step.args[0]))
            return error = Where(step) + "cannot write " + step.args[0], false;
    }
    return true;
}

// The steps in order: at the top, or inside the loop of a modal dialog a
// step opened, when that loop has nothing else to do. A script that ends
// inside a dialog ends there: the progress hears of its end while the dialog
// shows, then the quit message takes every loop down.
class ShotRun {
public:
    ShotRun(const std::vector<ShotStep>& steps, const ShotProgress& progress) : m_steps(steps), m_progress(progress) {}

    bool Run(std::string& error) {
        // The hook captures this object, so it is cleared below before Run returns.
        platform::sim::SetIdleHook([this] { return RunInsideDialog(); });
        while (!m_stopped && m_error.empty() && m_next < m_steps.size()) {
            // A quit posted while steps remain is a failure, reported against the step that could
            // not run.
            if (platform::sim::QuitPosted()) {
                m_error = Where(m_steps[m_next]) + "the saver has ended";
                break;
            }
            RunNext(true);
        }
        platform::sim::SetIdleHook(nullptr);
        // When a dialog stopped the run, RunInsideDialog has already reported the end, so it is
        // not reported twice. A failed run doesn't report it at all.
        if (!m_stopped && m_error.empty()) End();
        error = m_error;
        return m_error.empty();
    }

private:
    // Returns true when it did some work, and false once the run has stopped. A failed step takes
    // the same way out as the end of the script, without calling End.
    bool RunInsideDialog() {
        if (m_stopped) return false;
        if (m_next < m_steps.size() && m_error.empty()) {
            RunNext(false);
        } else {
            if (m_error.empty()) End();
            m_stopped = true;
            PostQuitMessage(0);
        }
        return true;
    }

    void RunNext(bool deliver) {
        // The cursor moves on before the step runs, because the step may open a dialog whose loop
        // re-enters here through the idle hook; otherwise the same step would run again. After
        // such nesting, the outer call reports the count that the inner steps reached.
        RunStep(m_steps[m_next++], deliver, m_error);
        if (m_progress.afterStep) m_progress.afterStep(m_next);
    }

    void End() {
        if (m_progress.atEnd) m_progress.atEnd();
    }

    const std::vector<ShotStep>& m_steps;
    const ShotProgress& m_progress;
    size_t m_next = 0;
    std::string m_error;
    bool m_stopped = false;  // the script ended inside a dialog
};

}  // namespace

bool ParseShotScript(const std::string& text, std::vector<ShotStep>& steps, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line, '\n'); ++number) {
        // Text from '#' on is dropped; without one, find gives npos and substr keeps the whole
        // line.
        std::istringstream words(line.substr(0, line.find('#')));
        ShotStep step;
        step.line = number;
        // Blank and comment-only lines give no step but still count, so step.line matches the
        // script text.
        if (!(words >> step.verb)) continue;
        for (std::string word; words >> word;) step.args.push_back(word);
        auto rule = kVerbs.find(step.verb);
        if (rule == kVerbs.end()) return error = "line " + std::to_string(number) + ": unknown step " + step.verb, false;
        if (step.args.size() < rule->second.minArgs || step.args.size() > rule->second.maxArgs)
            return error = "line " + std::to_string(number) + ": wrong number of arguments for " + step.verb, false;
        // Steps are appended, so those parsed before a bad line stay in the vector when parsing
        // fails.
        steps.push_back(std::move(step));
    }
    return true;
}

bool RunShotScript(const std::vector<ShotStep>& steps, std::string& error, const ShotProgress& progress) {
    return ShotRun(steps, progress).Run(error);
}
