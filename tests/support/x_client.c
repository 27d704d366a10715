/* A small X client for the end-to-end tests: another program on the same
 * display, the way a menu, a drag or a terminal would be.
 *
 *   x_client hold SECONDS   takes the keyboard and the pointer (as an open
 *                           menu does), prints "held", keeps them SECONDS
 *   x_client probe          tries to take the keyboard and the pointer:
 *                           prints "free" (and lets them go) or "taken",
 *                           exit status 0 or 1
 *   x_client window NAME    maps a 300x200 window titled NAME at (50, 50),
 *                           gives it the input focus and prints "key" for each
 *                           key it receives and "button" for each button press,
 *                           as a terminal behind the saver would see them
 *   x_client topmost        prints the WM_CLASS class of the topmost
 *                           viewable window on the screen (or of the first
 *                           window inside it that has one: a window manager's
 *                           frame), or "none"
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_connection_t* connection;
static xcb_screen_t* screen;

static int take_keyboard(void) {
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        connection,
        xcb_grab_keyboard(connection, 1, screen->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        NULL);
    int ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
    return ok;
}

static int take_pointer(void) {
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 1, screen->root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        NULL);
    int ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
    return ok;
}

static int hold(int seconds) {
    if (!take_keyboard() || !take_pointer()) {
        puts("taken");
        return 1;
    }
    puts("held");
    fflush(stdout);
    sleep((unsigned)seconds);
    return 0;
}

static int probe(void) {
    /* Both are tried: a client holding either one takes input away. */
    int keyboard = take_keyboard();
    int pointer = take_pointer();
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    puts(keyboard && pointer ? "free" : "taken");
    return keyboard && pointer ? 0 : 1;
}

static int window(const char* name) {
    xcb_window_t id = xcb_generate_id(connection);
    uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                                                  XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, screen->root, 50, 50, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        (uint32_t)strlen(name), name);
    static const char class_name[] = "x_client\0XClient";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof class_name, class_name);
    xcb_map_window(connection, id);
    xcb_flush(connection);
    /* A window manager that is still starting may drop the request: it is
     * made again until the window shows. */
    int mapped = 0;
    struct pollfd display = {xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) return 1;
            if (poll(&display, 1, 500) == 0 && !mapped) {
                xcb_map_window(connection, id);
                xcb_flush(connection);
            }
            continue;
        }
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            if (!mapped) {
                xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, id, XCB_CURRENT_TIME);
                xcb_flush(connection);
                mapped = 1;
                puts("mapped");
            }
            break;
        case XCB_KEY_PRESS: puts("key"); break;
        case XCB_BUTTON_PRESS: puts("button"); break;
        }
        free(event);
        fflush(stdout);
    }
}

/* The class half of WM_CLASS ("instance\0class\0"), if the window has one. */
static int print_class(xcb_window_t id) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), NULL);
    int found = 0;
    if (reply && xcb_get_property_value_length(reply) > 0) {
        const char* value = xcb_get_property_value(reply);
        int length = xcb_get_property_value_length(reply);
        size_t instance = strnlen(value, (size_t)length);
        if ((int)instance + 1 < length) {
            printf("%.*s\n", (int)strnlen(value + instance + 1, (size_t)length - instance - 1), value + instance + 1);
            found = 1;
        }
    }
    free(reply);
    return found;
}

/* Viewable, and more than a pixel of it on the screen: a window manager keeps
 * windows of its own of one pixel, or off the screen. */
static int seen(xcb_window_t id) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), NULL);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), NULL);
    int result = attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE && geometry->width > 1 &&
                 geometry->height > 1 && geometry->x + geometry->width > 0 && geometry->y + geometry->height > 0 &&
                 geometry->x < screen->width_in_pixels && geometry->y < screen->height_in_pixels;
    free(attributes);
    free(geometry);
    return result;
}

static int print_class_within(xcb_window_t id) {
    if (print_class(id)) return 1;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), NULL);
    int found = 0;
    if (tree) {
        xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && !found; i--)
            found = print_class_within(children[i]);
        free(tree);
    }
    return found;
}

static int topmost(void) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), NULL);
    if (!tree) return 1;
    /* Children come bottom first. */
    xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0; i--) {
        if (!seen(children[i])) continue;
        if (!print_class_within(children[i])) puts("none");
        free(tree);
        return 0;
    }
    free(tree);
    puts("none");
    return 0;
}

int main(int argc, char** argv) {
    connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "x_client: cannot open the display\n");
        return 2;
    }
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (argc == 3 && strcmp(argv[1], "hold") == 0) return hold(atoi(argv[2]));
    if (argc == 2 && strcmp(argv[1], "probe") == 0) return probe();
    if (argc == 3 && strcmp(argv[1], "window") == 0) return window(argv[2]);
    if (argc == 2 && strcmp(argv[1], "topmost") == 0) return topmost();
    fprintf(stderr, "usage: x_client hold SECONDS | probe | window NAME | topmost\n");
    return 2;
}
