// The shot tool's script: one step a line (or ';'-separated on the command
// line), '#' starts a comment.
//
//   wait 2500            let 2.5 s of virtual time pass
//   move 320 240         move the pointer to a screen point
//   down left|right|middle, up left|right|middle
//   click left 100 50    move there, press and release
//   key escape|return|space|a..z|f4 [alt]
//   shot out.png         write what the screen shows now
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ShotStep {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

// Parses a script; on an unknown verb or a missing argument, returns false
// and says why in `error`.
bool ParseShotScript(const std::string& text, std::vector<ShotStep>& steps, std::string& error);
// What the caller hears while the steps run: after each step, with the
// number done; and once at the end, where the steps left the saver.
struct ShotProgress {
    std::function<void(size_t stepsDone)> afterStep;
    std::function<void()> atEnd;
};

// Runs the steps against the running saver; false when a step failed. A step
// that opens a modal dialog goes on with the following steps inside it (so
// that `key escape` closes the About box); a script that ends inside a dialog
// hears of its end there, and then leaves the quit message posted.
bool RunShotScript(const std::vector<ShotStep>& steps, std::string& error, const ShotProgress& progress = {});
