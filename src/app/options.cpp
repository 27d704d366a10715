/*
 * Answers the switches that only print text, and tells the caller whether the command line is
 * dealt with. RunStandardOption compares the first word alone, writes help or version to standard
 * output, and refuses unknown long switches on standard error. It needs no display, so SaverApp
 * calls it before checking the colours.
 */
#include "app/options.h"

#include <cstdio>

#include "app/build_version.h"

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusUsage = 2;
// Negative because SaverApp takes any status from 0 up as an answer and ends the program with it.
constexpr int kNotAnOption = -1;

// The option is the first word: "--help more" still asks for help.
CString FirstWord(const CString& commandLine) {
    // For "--help more" the blank is at 6, which leaves "--help". A line that starts with a blank
    // gives an empty word, which is no option.
    int blank = commandLine.Find(' ');
    return blank < 0 ? commandLine : commandLine.Left(blank);
}

// The text goes out as it is, not as a format, so a '%' in a mistyped option does no harm. No line
// end is added.
void Write(const CString& text, FILE* stream) { std::fputs(text, stream); }

// The long switches that choose a mode of the program rather than answer.
bool IsModeOption(const CString& option) {
    // A long mode switch has to be listed here, or RunStandardOption refuses it as unknown. The
    // forms with one dash, such as "-root", need no entry because that refusal looks only at "--".
    return option == "--idle" || option == "--root" || option == "--window-id";
}

}  // namespace

CString UsageText() {
    return "Usage: quorvane [SWITCH]\n"
           "The Quorvane Screen Saver: a turning globe, five world clocks, the day's\n"
           "events and country profiles. It is a screen saver, not a screen lock.\n"
           "\n"
           "Switches:\n"
           "  s, /s, -S, /s1, /save   run the saver, full screen and on top of everything;\n"
           "                          a second one while one runs on this display ends at once\n"
           "  c, /c, -C, /c:1234      open the settings dialog (also with no switch)\n"
           "  --idle                  stay in the background and start the saver after the\n"
           "                          idle minutes set in the settings, while that is on\n"
           "  --root, -root           draw into the root window, or the window XSCREENSAVER_WINDOW\n"
           "                          names: a display mode for xscreensaver, MATE, xsecurelock\n"
           "  --window-id ID          draw into that window (decimal or 0x hex); also -window-id\n"
           "  /p, /a, ...             any other switch ends at once, silently\n"
           "  -h, --help              print this help\n"
           "  --version               print the version\n"
           "\n"
           "Environment:\n"
           "  QUORVANE_SCREEN=WxH          a virtual screen of that size, in an ordinary window\n"
           "  QUORVANE_COLOUR_BITS=4|8|24  emulate a 16-colour, a 256-colour or a true-colour display\n"
           "  XDG_CONFIG_HOME              where the settings live (default ~/.config)\n"
           "  XDG_RUNTIME_DIR              where a running saver leaves its mark\n"
           "  XSCREENSAVER_WINDOW          the window a desktop screen saver gives the display mode\n"
           "\n"
           "Settings: section [Settings] of $XDG_CONFIG_HOME/quorvane/quor.ini\n"
           "(by default ~/.config/quorvane/quor.ini).\n";
}

CString VersionText() {
    return CString("The Quorvane Screen Saver 4.0\nbuild ") + QUORVANE_BUILD_VERSION + "\n";
}

int RunStandardOption(const CString& commandLine) {
    CString option = FirstWord(commandLine);
    if (option == "--help" || option == "-h") {
        Write(UsageText(), stdout);
        return kStatusOk;
    }
    if (option == "--version") {
        Write(VersionText(), stdout);
        return kStatusOk;
    }
    if (IsModeOption(option)) return kNotAnOption;
    // Comes after the known long switches, so "--save" ends with status 2, whereas "-S" and "/p"
    // fall through to SaverApp.
    if (option.Left(2) == "--") {
        Write(CString("quorvane: unknown option ") + option + "\n" + UsageText(), stderr);
        return kStatusUsage;
    }
    return kNotAnOption;
}
