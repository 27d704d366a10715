/*
 * Sends the changed rectangle of a surface to an X window as plain PutImage requests. Present
 * settles the surface, clips the rectangle to it and cuts it into bands of rows that fit the
 * server's request limit. Rows hands over each band as one tightly packed block, copying only when
 * the band is narrower than the surface.
 */
#include "platform/qt/put_image_presenter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/qt/window_context.h"

namespace platform::qt {
namespace {

// The fixed part of a PutImage request, in bytes.
constexpr size_t kPutImageHeader = 24;

class PutImagePresenter final : public Presenter {
public:
    PutImagePresenter(xcb_connection_t* connection, xcb_window_t window)
        : m_connection(connection),
          m_window(window),
          m_context(connection, window),
          m_maxRequestBytes(size_t(xcb_get_maximum_request_length(connection)) * 4) {}

    // The surface stays in the program's own memory.
    void Present(gdi::Surface& surface, const RECT& area) override {
        surface.Settle();
        const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
        const int right = std::min<int>(area.right, surface.width), bottom = std::min<int>(area.bottom, surface.height);
        // Nothing is left after clipping; going on with a zero width would divide by zero below.
        if (left >= right || top >= bottom) return;
        const size_t rowBytes = size_t(right - left) * 4;
        // The header counts against the limit, and at least one row goes in each request. With a
        // limit of 262140 bytes and rows of 1920 pixels (7680 bytes), 262116 / 7680 gives 34 rows.
        const int rowsPerRequest = int(std::max<size_t>(1, (m_maxRequestBytes - kPutImageHeader) / rowBytes));
        for (int y = top; y < bottom; y += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, bottom - y);
            xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_context.Id(), uint16_t(right - left),
                          uint16_t(rows), int16_t(left), int16_t(y), 0, 24, uint32_t(rowBytes * rows),
                          Rows(surface, left, right, y, rows));
        }
        xcb_flush(m_connection);
    }

private:
    // The rows as one block: the surface's own when they span its width.
    const uint8_t* Rows(const gdi::Surface& surface, int left, int right, int y, int rows) {
        const uint32_t* first = surface.Pixels().data() + size_t(y) * surface.width;
        if (left == 0 && right == surface.width) return reinterpret_cast<const uint8_t*>(first);
        const int width = right - left;
        m_rows.resize(size_t(width) * rows);
        for (int row = 0; row < rows; row++)
            std::copy_n(first + size_t(row) * surface.width + left, width, m_rows.begin() + ptrdiff_t(row) * width);
        return reinterpret_cast<const uint8_t*>(m_rows.data());
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    WindowContext m_context;
    size_t m_maxRequestBytes;
    // Reused from band to band: xcb has taken the bytes by the time the put returns, so the next
    // band may overwrite them.
    std::vector<uint32_t> m_rows;
};

}  // namespace

std::unique_ptr<Presenter> MakePutImagePresenter(xcb_connection_t* connection, xcb_window_t window) {
    return std::make_unique<PutImagePresenter>(connection, window);
}

}  // namespace platform::qt
