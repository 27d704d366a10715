# Sourced by the Wayland harnesses (weston.sh, sway.sh) once their
# compositor reads the test input's commands (tests/wayland/input_commands.h)
# from the FIFO $wayland/input, and they define `keyboard_focus`: input as a
# user gives it, through the compositor, and who has the keyboard.

# evdev codes.
readonly KEY_ESC=1 KEY_O=24 KEY_ENTER=28 KEY_A=30 KEY_K=37 KEY_DOWN=108 BTN_LEFT=272 BTN_RIGHT=273 BTN_MIDDLE=274
send() { printf '%s\n' "$*" >"$wayland/input"; }
press_key() { send key "$1"; }
move_pointer() { send move "$1" "$2"; }
click() { send button "$1" down; send button "$1" up; }

# True when process PID has the keyboard, as the compositor gave it (a key
# typed before the compositor gives a new window the keyboard goes to the
# window before). `keyboard_focus` prints "CHANGES PID": how often the
# keyboard focus has changed, and the process that has it now (0: none).
has_keyboard() {
  local focus
  focus=$(keyboard_focus)
  [ -n "$focus" ] && [ "${focus#* }" = "$1" ] && [ "${focus% *}" -gt 0 ]
}
