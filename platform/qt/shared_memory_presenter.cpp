#include "platform/qt/shared_memory_presenter.h"
#include "platform/qt/put_image_presenter.h"
#include "platform/qt/window_context.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace platform::qt {
namespace {

// Segments of System V shared memory, each attached by the X server. A
// segment is marked for removal before the server is asked to attach it
// (Linux lets a marked segment be attached while someone holds it), so none
// outlives the program, whatever moment it ends at.
class SharedSegments final : public gdi::PixelSource {
public:
    explicit SharedSegments(xcb_connection_t* connection) : m_connection(connection) {}

    void* Allocate(size_t bytes) override {
        int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return nullptr;
        void* memory = shmat(id, nullptr, 0);
        shmctl(id, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1)) return nullptr;
        xcb_shm_seg_t segment = xcb_generate_id(m_connection);
        if (xcb_generic_error_t* error =
                xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, segment, uint32_t(id), 0))) {
            std::free(error);
            shmdt(memory);
            return nullptr;
        }
        m_segments[memory] = segment;
        return memory;
    }

    void Release(void* memory, size_t) override {
        auto found = m_segments.find(memory);
        if (found == m_segments.end()) return;
        xcb_shm_detach(m_connection, found->second);
        xcb_flush(m_connection);
        shmdt(memory);
        m_segments.erase(found);
    }

    // The segment of memory that Allocate gave, or 0.
    xcb_shm_seg_t SegmentOf(const void* memory) const {
        auto found = m_segments.find(const_cast<void*>(memory));
        return found == m_segments.end() ? 0 : found->second;
    }

private:
    xcb_connection_t* m_connection;
    std::map<void*, xcb_shm_seg_t> m_segments;
};

// An extension the server lacks, or keeps from an untrusted client, must
// not be asked anything: the server would break the connection.
bool HasSharedMemory(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present) return false;
    xcb_shm_query_version_reply_t* reply =
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
    std::free(reply);
    return reply != nullptr;
}

// A surface pixel is 0x00RRGGBB in the machine's order: the window's visual
// must be true colour, 24 bits deep, with exactly those masks, and the
// server must take pixels of 32 bits, least significant byte first.
bool TakesSurfacePixels(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == 24) thirtyTwoBits = formats.data->bits_per_pixel == 32;
    if (!thirtyTwoBits) return false;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes) return false;
    const xcb_visualid_t visual = attributes->visual;
    std::free(attributes);
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == visual)
                    return depths.data->depth == 24 && visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           visuals.data->red_mask == 0xFF0000 && visuals.data->green_mask == 0x00FF00 &&
                           visuals.data->blue_mask == 0x0000FF;
    return false;
}

class XcbPresenter final : public Presenter {
public:
    XcbPresenter(xcb_connection_t* connection, xcb_window_t window)
        : m_connection(connection),
          m_window(window),
          m_context(connection, window),
          m_segments(std::make_shared<SharedSegments>(connection)) {}

    std::shared_ptr<gdi::PixelSource> Memory() const override { return m_segments; }

    void Present(const gdi::Surface& surface, const RECT& area) override {
        const xcb_shm_seg_t segment = m_segments->SegmentOf(surface.pixels.data());
        const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
        const int right = std::min<int>(area.right, surface.width), bottom = std::min<int>(area.bottom, surface.height);
        if (!segment || left >= right || top >= bottom) return;
        xcb_shm_put_image(m_connection, m_window, m_context.Id(), uint16_t(surface.width), uint16_t(surface.height),
                          uint16_t(left), uint16_t(top), uint16_t(right - left), uint16_t(bottom - top), int16_t(left),
                          int16_t(top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    WindowContext m_context;
    std::shared_ptr<SharedSegments> m_segments;
};

}  // namespace

std::unique_ptr<Presenter> CreateSharedMemoryPresenter(QWidget* widget) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // A scaled screen has more device pixels than the surface.
    if (!connection || widget->devicePixelRatio() != 1) return nullptr;
    const auto window = xcb_window_t(widget->winId());
    if (!TakesSurfacePixels(connection, window)) return nullptr;
    if (!HasSharedMemory(connection)) return MakePutImagePresenter(connection, window);
    return std::make_unique<XcbPresenter>(connection, window);
}

}  // namespace platform::qt
