/* The test input's commands, one a line on a FIFO, as the Wayland tests'
 * harnesses write them (tests/support/wayland_input.sh):
 *
 *   key CODE            press and release the key of that evdev code
 *   move X Y            put the pointer at X, Y of the compositor's space
 *   button CODE down    press the button of that evdev code (up: release)
 *
 * Shared by weston's test seat (weston_input.c) and the virtual devices of
 * wlroots compositors (sway_input.c). */
#pragma once

#include <stddef.h>

struct input_commands {
    void (*key)(void* data, unsigned code);
    void (*move)(void* data, double x, double y);
    void (*button)(void* data, unsigned code, int pressed);
    void (*unreadable)(void* data, const char* line);
};

struct command_reader {
    char line[256];
    size_t length;
};

/* Opened for reading and writing: the FIFO stays open between the test's
 * writers. Non-blocking; -1 when it cannot be opened. */
int open_command_fifo(const char* path);

/* Runs each whole line the FIFO holds now; a part line waits for its end. */
void read_commands(int fifo, struct command_reader* reader, const struct input_commands* commands, void* data);
