// The paint cycle: invalidation grows a window's update region, the loop (or
// UpdateWindow) sends WM_PAINT, BeginPaint hands out a DC clipped to the
// region and EndPaint shows the painted part on the display.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

// Gives the bounding box, so {0,0,10,10} and {20,20,30,30} become {0,0,30,30}, gap included. Empty
// input is not filtered out here; AddToUpdateRegion only passes areas that have passed
// IntersectRect.
RECT Union(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The top-level window whose surface a window draws on, and the offset of
// the window's client area within that surface.
Window* SurfaceOwner(Window& window, POINT* offset) {
    // Climbs the parents, adding each child's position: a window at (10,20) inside a child at
    // (5,5) ends with offset (15,25). The top-level window's own position is left out, because its
    // surface starts at its own corner. A parent that has no record ends the climb with null.
    Window* owner = &window;
    *offset = {0, 0};
    while (owner && !owner->IsTopLevel()) {
        offset->x += owner->rect.left;
        offset->y += owner->rect.top;
        owner = FindWindowRecord(owner->parent);
    }
    return owner;
}

HDC CreateWindowDC(Window& window, const RECT* clip) {
    POINT offset;
    Window* owner = SurfaceOwner(window, &offset);
    if (!owner) return nullptr;
    HDC dc = gdi::CreateSurfaceDC(owner->host->Surface());
    if (!dc) return nullptr;
    // The origin has to be set before the clip, since IntersectClipRect takes logical coordinates
    // and the area below is in the window's client coordinates.
    SetViewportOrg(dc, offset.x, offset.y);
    RECT area = clip ? *clip : RECT{0, 0, window.Width(), window.Height()};
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    return dc;
}

}  // namespace

// Keeps one rectangle per window, not a list. A rectangle wholly outside the client area returns
// early and leaves the erase request unrecorded too.
void AddToUpdateRegion(Window& window, const RECT& clientRect, bool erase) {
    RECT client{0, 0, window.Width(), window.Height()};
    RECT area;
    if (!IntersectRect(&area, &clientRect, &client)) return;
    // The stored rectangle means something only while updatePending is set: BeginPaint clears the
    // flag and leaves the old rectangle behind, so it must not be merged in.
    window.update = window.updatePending ? Union(window.update, area) : area;
    window.updatePending = true;
    window.eraseBackground = window.eraseBackground || erase;
}

// Makes up a WM_PAINT from the window flags without clearing them. BeginPaint clears them, so a
// handler that never calls it is offered the same paint again.
bool TakePendingPaint(MSG* msg) {
    // Asked at every look into the queue, and nearly always nothing waits:
    // an animation paints at once, through UpdateWindow.
    if (!AnyPaintPending()) return false;
    for (Window* window : TopLevelWindows()) {
        for (Window* child : ChildrenOf(window->handle))
            if (child->updatePending && IsWindowVisible(child->handle)) {
                *msg = MSG{child->handle, WM_PAINT, 0, 0, GetTickCount(), PointerPosition()};
                return true;
            }
        if (window->updatePending && window->visible) {
            *msg = MSG{window->handle, WM_PAINT, 0, 0, GetTickCount(), PointerPosition()};
            return true;
        }
    }
    return false;
}

}  // namespace platform::user

using namespace platform::user;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    Window* window = FindWindowRecord(handle);
    if (!window) return FALSE;
    AddToUpdateRegion(*window, rect ? *rect : RECT{0, 0, window->Width(), window->Height()}, erase);
    return TRUE;
}

BOOL UpdateWindow(HWND handle) {
    Window* window = FindWindowRecord(handle);
    if (!window) return FALSE;
    // Sent straight to the window procedure, ahead of whatever is queued; with no update pending
    // nothing is sent and the call still succeeds.
    if (window->updatePending && IsWindowVisible(handle)) SendMessage(handle, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = FindWindowRecord(handle);
    if (!window || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    // With nothing pending the rectangle is empty, and so is the clip of the DC made from it.
    paint->rcPaint = window->updatePending ? window->update : RECT{0, 0, 0, 0};
    // Both flags are read and cleared before WM_ERASEBKGND goes out, so an invalidation made by
    // that handler counts as a new paint and is not lost.
    bool erase = window->eraseBackground;
    window->updatePending = false;
    window->eraseBackground = false;
    paint->hdc = CreateWindowDC(*window, &paint->rcPaint);
    // A zero answer means the window procedure did not erase the background, and fErase then tells
    // the painter to do it.
    if (paint->hdc && erase)
        paint->fErase = !SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    // Deleted before the window is looked up, so the DC is released even if the window was
    // destroyed while painting.
    if (paint->hdc) DeleteDC(paint->hdc);
    Window* window = FindWindowRecord(handle);
    if (!window) return TRUE;
    POINT origin = ClientOrigin(*window);
    // Finds the top-level window that holds the surface and moves the painted rectangle into its
    // coordinates. With the client origin at (110,220) and the top-level window at (100,200),
    // {0,0,5,5} is presented as {10,20,15,25}.
    for (Window* top = window; top; top = FindWindowRecord(top->parent)) {
        if (!top->IsTopLevel()) continue;
        RECT shown = paint->rcPaint;
        OffsetRect(&shown, origin.x - top->rect.left, origin.y - top->rect.top);
        top->host->Present(shown);
        break;
    }
    return TRUE;
}

HDC GetDC(HWND handle) {
    // A null handle asks for the whole screen. For a window the DC covers its full client area,
    // and the pending update is left alone.
    if (!handle) return platform::gdi::CreateScreenDC();
    Window* window = FindWindowRecord(handle);
    return window ? CreateWindowDC(*window, nullptr) : nullptr;
}

int ReleaseDC(HWND handle, HDC dc) {
    if (!dc) return 0;
    DeleteDC(dc);
    // Drawing straight onto a window shows at once.
    if (Window* window = FindWindowRecord(handle); window && window->IsTopLevel())
        window->host->Present({0, 0, window->Width(), window->Height()});
    return 1;
}

DWORD GetSysColor(int index) {
    switch (index) {
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    case COLOR_BTNTEXT:
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    default: return RGB(192, 192, 192);
    }
}
