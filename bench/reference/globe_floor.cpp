// The floor of the idle saver's cost: the least a program can do to show
// the turning globe as the saver shows it. The 32 frames are decoded once,
// enlarged once to the saver's scale for this screen, and kept in one
// segment of memory shared with the X server; each step, ten times a
// second, is one put of the next frame's rectangle from its place there.
// Nothing is drawn, copied or converted while it runs.
//   globe_floor GLOBE_DIRECTORY
// (GLOBE_DIRECTORY holds globe00.jpg to globe31.jpg.)
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 32;
// The saver's design canvas and the globe's rectangle on it, on screens
// of 1024×768 and more.
constexpr int kCanvasWidth = 1024, kCanvasHeight = 768;
constexpr int kGlobeLeft = 286, kGlobeTop = 238, kGlobeSide = 312;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

bool Decode(const std::string& path, Picture& picture) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    jpeg_decompress_struct decoder;
    jpeg_error_mgr errors;
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&decoder);
    picture.width = int(decoder.output_width);
    picture.height = int(decoder.output_height);
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&picture.pixels[size_t(decoder.output_scanline) * picture.width]);
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    std::fclose(file);
    return true;
}

// The canvas's size on the screen, as the saver fits it: the largest that
// fits with its aspect kept, a whole factor where that fills 95 % of it.
struct Fit {
    int width, height, left, top;
};

Fit FitOf(int screenWidth, int screenHeight) {
    int width = screenWidth, height = (2 * screenWidth * kCanvasHeight + kCanvasWidth) / (2 * kCanvasWidth);
    if (int64_t(screenWidth) * kCanvasHeight > int64_t(screenHeight) * kCanvasWidth) {
        height = screenHeight;
        width = (2 * screenHeight * kCanvasWidth + kCanvasHeight) / (2 * kCanvasHeight);
    }
    if (width <= kCanvasWidth) {
        width = kCanvasWidth;
        height = kCanvasHeight;
    } else {
        const int whole = width / kCanvasWidth;
        if (int64_t(whole) * kCanvasWidth * 100 >= int64_t(width) * 95) {
            width = whole * kCanvasWidth;
            height = whole * kCanvasHeight;
        }
    }
    return Fit{width, height, (screenWidth - width) / 2, (screenHeight - height) / 2};
}

// A design edge on the screen, rounded outwards as the saver rounds the
// rectangle it repaints.
int ScaledDown(int design, int screen, int canvas) { return int(int64_t(design) * screen / canvas); }
int ScaledUp(int design, int screen, int canvas) { return int((int64_t(design) * screen + canvas - 1) / canvas); }

// Nearest-pixel enlargement: the floor needs the saver's rectangle and its
// cost, not its exact pixels.
void Enlarge(const Picture& frame, int width, int height, uint32_t* out) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = &frame.pixels[size_t(std::min(frame.height - 1, y * frame.height / height)) * frame.width];
        for (int x = 0; x < width; ++x) out[size_t(y) * width + x] = row[std::min(frame.width - 1, x * frame.width / width)];
    }
}

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "globe_floor: %s\n", why);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) Fail("usage: globe_floor GLOBE_DIRECTORY");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) Fail("no X display");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const Fit fit = FitOf(screen->width_in_pixels, screen->height_in_pixels);
    const int left = fit.left + ScaledDown(kGlobeLeft, fit.width, kCanvasWidth);
    const int top = fit.top + ScaledDown(kGlobeTop, fit.height, kCanvasHeight);
    const int side = fit.left + ScaledUp(kGlobeLeft + kGlobeSide, fit.width, kCanvasWidth) - left;

    const size_t frameBytes = size_t(side) * size_t(side) * 4;
    const int id = shmget(IPC_PRIVATE, frameBytes * kFrames, IPC_CREAT | 0600);
    auto* memory = static_cast<uint32_t*>(id < 0 ? reinterpret_cast<void*>(-1) : shmat(id, nullptr, 0));
    if (memory == reinterpret_cast<void*>(-1)) Fail("no shared memory");
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, uint32_t(id), 0));
    shmctl(id, IPC_RMID, nullptr);
    if (error) Fail("the X server has no MIT-SHM");

    for (int f = 0; f < kFrames; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "/globe%02d.jpg", f);
        Picture frame;
        if (!Decode(argv[1] + std::string(name), frame)) Fail("a globe picture is missing");
        Enlarge(frame, side, side, memory + size_t(f) * side * side);
    }

    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->black_pixel, 1, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, context, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int step = 0;; step = (step + 1) % kFrames) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
        if (xcb_connection_has_error(connection)) return 0;
        xcb_shm_put_image(connection, window, context, uint16_t(side), uint16_t(side), 0, 0, uint16_t(side),
                          uint16_t(side), int16_t(left), int16_t(top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment,
                          uint32_t(size_t(step) * frameBytes));
        xcb_flush(connection);
        next.tv_nsec += 100'000'000;
        if (next.tv_nsec >= 1'000'000'000) {
            next.tv_nsec -= 1'000'000'000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}
