/* A weston module for the Wayland end-to-end tests: a seat with a keyboard
 * and a pointer, driven by the commands of input_commands.h written to the
 * FIFO named by QUORVANE_WESTON_INPUT. Weston's headless backend has no
 * input devices, and Debian ships no test module, so this one stands in for
 * a user.
 *
 * Events go through weston as a real device's do: to the surface with the
 * keyboard focus, and to the one under the pointer or holding its grab.
 *
 * Each change of the keyboard focus goes to weston's log as
 *
 *   quorvane test input: keyboard focus N on PID
 *
 * N counting the changes, PID the process of the focused surface's client
 * (0: none), so that a test types only once its window has the keyboard.
 *
 * With QUORVANE_WESTON_SECOND_OUTPUT naming a head, the headless backend
 * gets that second head; weston makes it an output of the first one's size
 * right of it. */
#include <errno.h>
#include <libweston/libweston.h>
#include <libweston/windowed-output-api.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-server-core.h>

#include "input_commands.h"

/* libweston exports these for its backends; their header is not installed. */
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key, enum wl_keyboard_key_state state,
                enum weston_key_state_update update_state);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat* seat);
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor, const char* name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
int weston_seat_init_pointer(struct weston_seat* seat);

struct test_input {
    struct weston_seat seat;
    struct wl_listener keyboard_focus;
    unsigned focus_changes;
    int fifo;
    struct command_reader reader;
};

static void report_keyboard_focus(struct wl_listener* listener, void* data) {
    struct test_input* input = wl_container_of(listener, input, keyboard_focus);
    struct weston_keyboard* keyboard = data;
    pid_t pid = 0;
    if (keyboard->focus && keyboard->focus->resource)
        wl_client_get_credentials(wl_resource_get_client(keyboard->focus->resource), &pid, NULL, NULL);
    weston_log("quorvane test input: keyboard focus %u on %d\n", ++input->focus_changes, (int)pid);
}

static void now(struct timespec* time) { clock_gettime(CLOCK_MONOTONIC, time); }

static void press_key(void* data, unsigned code) {
    struct test_input* input = data;
    struct timespec time;
    now(&time);
    notify_key(&input->seat, &time, code, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
    now(&time);
    notify_key(&input->seat, &time, code, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
}

static void move_pointer(void* data, double x, double y) {
    struct test_input* input = data;
    struct timespec time;
    now(&time);
    notify_motion_absolute(&input->seat, &time, x, y);
    notify_pointer_frame(&input->seat);
}

static void press_button(void* data, unsigned code, int pressed) {
    struct test_input* input = data;
    struct timespec time;
    now(&time);
    notify_button(&input->seat, &time, (int32_t)code,
                  pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&input->seat);
}

static void report_unreadable(void* data, const char* line) {
    (void)data;
    weston_log("quorvane test input: cannot read \"%s\"\n", line);
}

static const struct input_commands seat_commands = {press_key, move_pointer, press_button, report_unreadable};

static int commands_arrived(int fd, uint32_t mask, void* data) {
    struct test_input* input = data;
    (void)mask;
    read_commands(fd, &input->reader, &seat_commands, input);
    return 0;
}

static int add_second_output(struct weston_compositor* compositor, const char* name) {
    const struct weston_windowed_output_api* api = weston_windowed_output_get_api(compositor);
    if (!api || api->create_head(compositor, name) < 0) {
        weston_log("quorvane test input: cannot add the output %s\n", name);
        return -1;
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    const char* second_output = getenv("QUORVANE_WESTON_SECOND_OUTPUT");
    if (second_output && add_second_output(compositor, second_output) < 0) return -1;
    const char* path = getenv("QUORVANE_WESTON_INPUT");
    if (!path) {
        weston_log("quorvane test input: QUORVANE_WESTON_INPUT names no FIFO\n");
        return -1;
    }
    struct test_input* input = calloc(1, sizeof *input);
    if (!input) return -1;
    input->fifo = open_command_fifo(path);
    if (input->fifo < 0) {
        weston_log("quorvane test input: cannot open %s: %s\n", path, strerror(errno));
        free(input);
        return -1;
    }
    weston_seat_init(&input->seat, compositor, "quorvane-test");
    weston_seat_init_pointer(&input->seat);
    if (weston_seat_init_keyboard(&input->seat, NULL) < 0) return -1;
    input->keyboard_focus.notify = report_keyboard_focus;
    wl_signal_add(&weston_seat_get_keyboard(&input->seat)->focus_signal, &input->keyboard_focus);
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), input->fifo, WL_EVENT_READABLE,
                         commands_arrived, input);
    return 0;
}
