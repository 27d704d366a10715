/* The Wayland tests' user under a wlroots compositor (sway): a keyboard and
 * a pointer of the virtual-keyboard and virtual-pointer protocols, added to
 * the compositor's seat for as long as this client runs and driven by the
 * commands of input_commands.h written to a FIFO:
 *
 *   sway_input FIFO WIDTH HEIGHT
 *
 * WIDTH×HEIGHT is the compositor's space of all outputs, over which a move's
 * X, Y are laid. A headless wlroots compositor has no input devices of its
 * own, and a client whose seat has no keyboard takes no keys: a keyboard
 * that comes and goes with each key (as a typing tool's does) is gone before
 * the focused client has asked for its events. This one is there from the
 * start, so the programs under test meet a seat as a desktop's is.
 *
 * Prints "ready" once the seat has both devices. */
#define _GNU_SOURCE
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "input_commands.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

struct virtual_user {
    struct wl_display* display;
    struct wl_seat* seat;
    struct zwp_virtual_keyboard_manager_v1* keyboards;
    struct zwlr_virtual_pointer_manager_v1* pointers;
    struct zwp_virtual_keyboard_v1* keyboard;
    struct zwlr_virtual_pointer_v1* pointer;
    unsigned width, height;
};

static void global_added(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version) {
    struct virtual_user* user = data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !user->seat)
        user->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        user->keyboards = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        user->pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static uint32_t now_ms(void) {
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return (uint32_t)(time.tv_sec * 1000 + time.tv_nsec / 1000000);
}

/* The keyboard's keymap: the system's default layout, as a new keyboard's. */
static int send_keymap(struct zwp_virtual_keyboard_v1* keyboard) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, NULL, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    int fd = text ? memfd_create("keymap", MFD_CLOEXEC) : -1;
    size_t size = text ? strlen(text) + 1 : 0;
    int sent = fd >= 0 && write(fd, text, size) == (ssize_t)size;
    if (sent) zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
    if (fd >= 0) close(fd);
    free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return sent;
}

/* The compositor keeps no modifier state for a virtual keyboard: the tests'
 * keys are plain ones. */
static void press_key(void* data, unsigned code) {
    struct virtual_user* user = data;
    zwp_virtual_keyboard_v1_key(user->keyboard, now_ms(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(user->keyboard, now_ms(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
}

static void move_pointer(void* data, double x, double y) {
    struct virtual_user* user = data;
    zwlr_virtual_pointer_v1_motion_absolute(user->pointer, now_ms(), (uint32_t)x, (uint32_t)y, user->width,
                                            user->height);
    zwlr_virtual_pointer_v1_frame(user->pointer);
}

static void press_button(void* data, unsigned code, int pressed) {
    struct virtual_user* user = data;
    zwlr_virtual_pointer_v1_button(user->pointer, now_ms(), code,
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(user->pointer);
}

static void report_unreadable(void* data, const char* line) {
    (void)data;
    fprintf(stderr, "sway_input: cannot read \"%s\"\n", line);
}

static const struct input_commands device_commands = {press_key, move_pointer, press_button, report_unreadable};

static int plug_in(struct virtual_user* user) {
    struct wl_registry* registry = wl_display_get_registry(user->display);
    wl_registry_add_listener(registry, &registry_listener, user);
    wl_display_roundtrip(user->display);
    if (!user->seat || !user->keyboards || !user->pointers) {
        fputs("sway_input: the compositor offers no seat, virtual keyboard or virtual pointer\n", stderr);
        return 0;
    }
    user->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(user->keyboards, user->seat);
    user->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(user->pointers, user->seat);
    if (!send_keymap(user->keyboard)) {
        fputs("sway_input: no keymap\n", stderr);
        return 0;
    }
    return wl_display_roundtrip(user->display) >= 0;
}

int main(int argc, char* argv[]) {
    if (argc != 4) {
        fputs("usage: sway_input FIFO WIDTH HEIGHT\n", stderr);
        return 2;
    }
    struct virtual_user user = {0};
    user.width = (unsigned)atoi(argv[2]);
    user.height = (unsigned)atoi(argv[3]);
    int fifo = open_command_fifo(argv[1]);
    if (fifo < 0) {
        perror("sway_input: the FIFO");
        return 1;
    }
    if (!(user.display = wl_display_connect(NULL))) {
        fputs("sway_input: no Wayland compositor\n", stderr);
        return 1;
    }
    if (!plug_in(&user)) return 1;
    puts("ready");
    fflush(stdout);

    struct command_reader reader = {{0}, 0};
    struct pollfd watched[] = {{wl_display_get_fd(user.display), POLLIN, 0}, {fifo, POLLIN, 0}};
    for (;;) {
        if (wl_display_flush(user.display) < 0 || poll(watched, 2, -1) < 0) return 1;
        if (watched[0].revents & (POLLERR | POLLHUP)) return 0;
        if ((watched[0].revents & POLLIN) && wl_display_dispatch(user.display) < 0) return 1;
        if (watched[1].revents & POLLIN) read_commands(fifo, &reader, &device_commands, &user);
    }
}
