/*
 * Gathers bytes from a FIFO into lines and hands each whole line to one callback of the caller's
 * table. The caller's reader carries an unfinished line from one call to the next, and a line that
 * fits no command goes to the unreadable callback.
 */
#include "input_commands.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int open_command_fifo(const char* path) { return open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC); }

static void run_command(const char* line, const struct input_commands* commands, void* data) {
    unsigned code;
    double x, y;
    char state[8];
    if (sscanf(line, "key %u", &code) == 1)
        commands->key(data, code);
    else if (sscanf(line, "move %lf %lf", &x, &y) == 2)
        commands->move(data, x, y);
    else if (sscanf(line, "button %u %7s", &code, state) == 2)
        commands->button(data, code, strcmp(state, "down") == 0);
    else
        commands->unreadable(data, line);
}

void read_commands(int fifo, struct command_reader* reader, const struct input_commands* commands, void* data) {
    char bytes[256];
    ssize_t got;
    while ((got = read(fifo, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (bytes[i] != '\n') {
                /* One place stays free for the terminator: a longer line is cut to 255 characters
                   and then run. */
                if (reader->length + 1 < sizeof reader->line) reader->line[reader->length++] = bytes[i];
                continue;
            }
            reader->line[reader->length] = '\0';
            reader->length = 0;
            run_command(reader->line, commands, data);
        }
    }
}
