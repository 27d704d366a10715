#include "platform/qt/shared_memory_presenter.h"
#include "platform/qt/put_image_presenter.h"
#include "platform/qt/window_context.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace platform::qt {
namespace {

// Segments of System V shared memory, each attached by the X server. A
// segment is marked for removal before the server is asked to attach it
// (Linux lets a marked segment be attached while someone holds it), so none
// outlives the program, whatever moment it ends at.
class SharedSegments final : public gdi::PixelSource {
public:
    explicit SharedSegments(xcb_connection_t* connection) : m_connection(connection) {}
    ~SharedSegments() override {
        for (auto& [memory, segment] : m_segments)
            if (segment.populating.joinable()) segment.populating.join();
    }
    SharedSegments(const SharedSegments&) = delete;
    SharedSegments& operator=(const SharedSegments&) = delete;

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
        m_segments[memory] = Segment{segment, Populate(memory, bytes)};
        return memory;
    }

    // A new segment is zero-filled by the kernel.
    bool GivesZeroedMemory() const override { return true; }

    void Release(void* memory, size_t) override {
        auto found = m_segments.find(memory);
        if (found == m_segments.end()) return;
        if (found->second.populating.joinable()) found->second.populating.join();
        if (m_connection) {
            xcb_shm_detach(m_connection, found->second.id);
            xcb_flush(m_connection);
        }
        shmdt(memory);
        m_segments.erase(found);
    }

    // The window goes, and the memory it gave may outlive it (the stretches'
    // kept results): the server lets go of every segment now, and is asked
    // nothing more.
    void Disconnect() {
        for (auto& [memory, segment] : m_segments) {
            xcb_shm_detach(m_connection, segment.id);
            segment.id = 0;
        }
        xcb_flush(m_connection);
        m_connection = nullptr;
    }

    // The segment of memory that Allocate gave, or 0.
    xcb_shm_seg_t SegmentOf(const void* memory) const {
        auto found = m_segments.find(const_cast<void*>(memory));
        return found == m_segments.end() ? 0 : found->second.id;
    }

private:
    struct Segment {
        xcb_shm_seg_t id;
        std::thread populating;
    };

    // The first paint of a window draws on the whole of its surface, and
    // the kernel zeroes each page as it is first touched: milliseconds for
    // a screen. A large segment has its pages made on a thread of their
    // own instead, while the window is being shown and the first picture
    // drawn (a page the drawing reaches first is simply made there). A
    // kernel without the call leaves them to the faults.
    static std::thread Populate(void* memory, size_t bytes) {
        if (bytes < kPopulatedFrom) return {};
        try {
            return std::thread([memory, bytes] { madvise(memory, bytes, MADV_POPULATE_WRITE); });
        } catch (const std::system_error&) {
            return {};
        }
    }
    static constexpr size_t kPopulatedFrom = size_t(4) << 20;

    xcb_connection_t* m_connection;
    std::map<void*, Segment> m_segments;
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

// Where the rectangles narrower than the surface are put from: a segment
// laid out for them, their rows one after the other, so that the X server
// copies a rectangle's pixels and not the rows of the whole surface they
// lie in. Rectangles go one after another through the segment; before one
// is written over, a round trip makes sure the server has read it. The
// segment holds several small rectangles (the clocks, a text), so that they
// seldom wait for the server, but only two of a large one (the globe's
// picture, while it is not kept): once kept, the pictures are put from where
// they are kept, and the rest of the segment would stay resident for nothing.
class CompactRows {
public:
    CompactRows(xcb_connection_t* connection, SharedSegments& segments)
        : m_connection(connection), m_segments(segments) {}
    ~CompactRows() {
        if (m_memory) m_segments.Release(m_memory, m_capacity * sizeof(uint32_t));
    }
    CompactRows(const CompactRows&) = delete;
    CompactRows& operator=(const CompactRows&) = delete;

    struct Place {
        xcb_shm_seg_t segment;
        uint32_t offset;  // bytes
        uint32_t* pixels;
    };

    // Room for `count` pixels, or none when the memory cannot be had.
    std::optional<Place> Take(size_t count) {
        if (2 * count > m_capacity && !Grow(count * RectanglesAhead(count))) return std::nullopt;
        if (m_next + count > m_capacity) {
            WaitForTheServer();
            m_next = 0;
        }
        const Place place{m_segment, uint32_t(m_next * sizeof(uint32_t)), m_memory + m_next};
        m_next += count;
        return place;
    }

private:
    // As many of the largest as fit in a megabyte, and at least two: every
    // other rectangle waits for one round trip at most.
    static size_t RectanglesAhead(size_t count) {
        constexpr size_t kMost = 8, kBytes = size_t(1) << 20;
        return std::clamp<size_t>(kBytes / (count * sizeof(uint32_t)), 2, kMost);
    }

    bool Grow(size_t capacity) {
        WaitForTheServer();
        if (m_memory) m_segments.Release(m_memory, m_capacity * sizeof(uint32_t));
        m_memory = static_cast<uint32_t*>(m_segments.Allocate(capacity * sizeof(uint32_t)));
        m_capacity = m_memory ? capacity : 0;
        m_segment = m_memory ? m_segments.SegmentOf(m_memory) : 0;
        m_next = 0;
        return m_memory != nullptr;
    }

    void WaitForTheServer() {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    SharedSegments& m_segments;
    uint32_t* m_memory = nullptr;
    size_t m_capacity = 0, m_next = 0;
    xcb_shm_seg_t m_segment = 0;
};

// Rows put from where GDI writes them again once nothing holds them (a
// result not kept, Surface::Duplicate::reused): the latest put's are held
// until the server has read them, known by the reply to a request sent
// after the put. By the next such put the reply is long there, so taking
// it seldom waits.
class RowsBeingRead {
public:
    explicit RowsBeingRead(xcb_connection_t* connection) : m_connection(connection) {}
    // The window goes: the server is told to let go of the segments, and
    // the rows may go with them.
    ~RowsBeingRead() {
        if (m_rows) xcb_discard_reply(m_connection, m_read.sequence);
    }
    RowsBeingRead(const RowsBeingRead&) = delete;
    RowsBeingRead& operator=(const RowsBeingRead&) = delete;

    void Hold(std::shared_ptr<const gdi::PixelRows> rows) {
        LetGo();
        m_rows = std::move(rows);
        m_read = xcb_get_input_focus(m_connection);
    }

private:
    void LetGo() {
        if (!m_rows) return;
        std::free(xcb_get_input_focus_reply(m_connection, m_read, nullptr));
        m_rows.reset();
    }

    xcb_connection_t* m_connection;
    std::shared_ptr<const gdi::PixelRows> m_rows;
    xcb_get_input_focus_cookie_t m_read{};
};

class XcbPresenter final : public Presenter {
public:
    XcbPresenter(xcb_connection_t* connection, xcb_window_t window)
        : m_connection(connection),
          m_window(window),
          m_context(connection, window),
          m_segments(std::make_shared<SharedSegments>(connection)),
          m_compact(connection, *m_segments),
          m_beingRead(connection) {}
    ~XcbPresenter() override { m_segments->Disconnect(); }

    std::shared_ptr<gdi::PixelSource> Memory() const override { return m_segments; }

    void Present(gdi::Surface& surface, const RECT& area) override {
        const xcb_shm_seg_t segment = m_segments->SegmentOf(std::as_const(surface).Pixels().data());
        const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
        const int right = std::min<int>(area.right, surface.width), bottom = std::min<int>(area.bottom, surface.height);
        if (!segment || left >= right || top >= bottom) return;
        const int width = right - left, height = bottom - top;
        if (PutFromDuplicate(surface, RECT{left, top, right, bottom})) return;
        surface.Settle();
        if (width < surface.width && !Large(width, height, surface)) {
            if (const auto place = m_compact.Take(size_t(width) * size_t(height))) {
                for (int y = 0; y < height; ++y)
                    std::copy_n(std::as_const(surface).Row(top + y) + left, width, place->pixels + size_t(y) * size_t(width));
                xcb_shm_put_image(m_connection, m_window, m_context.Id(), uint16_t(width), uint16_t(height), 0, 0,
                                  uint16_t(width), uint16_t(height), int16_t(left), int16_t(top), 24,
                                  XCB_IMAGE_FORMAT_Z_PIXMAP, 0, place->segment, place->offset);
                xcb_flush(m_connection);
                return;
            }
        }
        xcb_shm_put_image(m_connection, m_window, m_context.Id(), uint16_t(surface.width), uint16_t(surface.height),
                          uint16_t(left), uint16_t(top), uint16_t(right - left), uint16_t(bottom - top), int16_t(left),
                          int16_t(top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        xcb_flush(m_connection);
    }

private:
    // A rectangle of more than a quarter of the surface is a rare repaint (a
    // country's profile coming in), not a step: it is put from the surface's
    // own rows, and the segment of narrow rectangles does not grow to hold
    // two of it and keep them resident for nothing.
    static bool Large(int width, int height, const gdi::Surface& surface) {
        return 4 * size_t(width) * size_t(height) > size_t(surface.width) * size_t(surface.height);
    }

    // A rectangle whose pixels lie row after row in a segment already, as a
    // turning globe's kept enlargements do, is put from there: nothing is
    // copied, and the segment, never written again, needs no waiting for.
    bool PutFromDuplicate(const gdi::Surface& surface, const RECT& area) {
        const auto& duplicate = surface.duplicate;
        if (!duplicate) return false;
        const RECT& kept = duplicate->area;
        if (area.left < kept.left || area.top < kept.top || area.right > kept.right || area.bottom > kept.bottom)
            return false;
        const xcb_shm_seg_t segment = m_segments->SegmentOf(duplicate->rows->data());
        if (!segment) return false;
        xcb_shm_put_image(m_connection, m_window, m_context.Id(), uint16_t(kept.right - kept.left),
                          uint16_t(kept.bottom - kept.top), uint16_t(area.left - kept.left),
                          uint16_t(area.top - kept.top), uint16_t(area.right - area.left),
                          uint16_t(area.bottom - area.top), int16_t(area.left), int16_t(area.top), 24,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        if (duplicate->reused) m_beingRead.Hold(duplicate->rows);
        xcb_flush(m_connection);
        return true;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    WindowContext m_context;
    std::shared_ptr<SharedSegments> m_segments;
    CompactRows m_compact;
    RowsBeingRead m_beingRead;
};

}  // namespace

// The surface is in the screen's pixels, as the X window is, whatever Qt's scale.
std::unique_ptr<Presenter> CreateSharedMemoryPresenter(QWidget* widget) {
    return CreateSharedMemoryPresenter(uint32_t(widget->winId()));
}

std::unique_ptr<Presenter> CreateSharedMemoryPresenter(uint32_t window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !TakesSurfacePixels(connection, window)) return nullptr;
    if (!HasSharedMemory(connection)) return MakePutImagePresenter(connection, window);
    return std::make_unique<XcbPresenter>(connection, window);
}

}  // namespace platform::qt
