// Pointer shapes, mouse capture and the pointer position.
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <strings.h>

#include "platform/kernel/kernel.h"
#include "platform/kernel/resource_data.h"
#include "platform/user/cursor_table.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

std::vector<std::unique_ptr<PointerShape>> g_shapes(1);  // slot 0 is no cursor
HCURSOR g_current = nullptr;
HWND g_capture = nullptr;
POINT g_pointer{0, 0};

HCURSOR AddShape(std::unique_ptr<PointerShape> shape) {
    g_shapes.push_back(std::move(shape));
    return reinterpret_cast<HCURSOR>(g_shapes.size() - 1);
}

HCURSOR SystemCursor(PointerShape::Kind kind) {
    static HCURSOR cursors[3] = {};
    auto& slot = cursors[static_cast<int>(kind)];
    if (!slot) {
        auto shape = std::make_unique<PointerShape>();
        shape->kind = kind;
        slot = AddShape(std::move(shape));
    }
    return slot;
}

void ShowOnWindows() {
    for (Window* window : TopLevelWindows())
        window->host->SetPointer(FindPointerShape(VisibleCursor()));
}

}  // namespace

const PointerShape* FindPointerShape(HCURSOR cursor) {
    auto index = reinterpret_cast<uintptr_t>(cursor);
    return index > 0 && index < g_shapes.size() ? g_shapes[index].get() : nullptr;
}

HCURSOR VisibleCursor() { return g_current; }

void SetPointerPosition(POINT screen) { g_pointer = screen; }
POINT PointerPosition() { return g_pointer; }

HWND WindowUnder(POINT screen) {
    auto windows = TopLevelWindows();
    for (auto top = windows.rbegin(); top != windows.rend(); ++top) {
        Window* window = *top;
        if (!window->visible || !PtInRect(&window->rect, screen)) continue;
        HWND target = window->handle;
        // The deepest visible child under the point takes the input; over a
        // disabled child, its parent does.
        for (bool found = true; found;) {
            found = false;
            for (Window* child : ChildrenOf(target)) {
                RECT area;
                GetWindowRect(child->handle, &area);
                if (child->visible && child->enabled && PtInRect(&area, screen)) {
                    target = child->handle;
                    found = true;
                }
            }
        }
        return target;
    }
    return nullptr;
}

HWND MouseTarget(POINT screen) {
    HWND target = g_capture ? g_capture : WindowUnder(screen);
    return TakesInput(target) ? target : nullptr;
}

}  // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!instance) {
        if (name == IDC_ARROW) return SystemCursor(PointerShape::Kind::Arrow);
        if (name == IDC_IBEAM) return SystemCursor(PointerShape::Kind::IBeam);
        if (name == IDC_WAIT) return SystemCursor(PointerShape::Kind::Wait);
        return nullptr;
    }
    // A cursor resource loads once; later loads share its handle.
    static std::map<std::pair<HINSTANCE, std::string>, HCURSOR> loaded;
    std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (auto found = loaded.find({instance, key}); found != loaded.end()) return found->second;
    auto image = platform::kernel::LoadCursorResource(instance, name);
    if (!image) return nullptr;
    auto shape = std::make_unique<PointerShape>();
    shape->kind = PointerShape::Kind::Image;
    shape->width = image->width;
    shape->height = image->height;
    shape->hotSpot = {image->hotX, image->hotY};
    shape->argb = std::move(image->argb);
    return loaded[{instance, key}] = AddShape(std::move(shape));
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_current;
    g_current = cursor;
    if (previous != cursor) ShowOnWindows();
    return previous;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = g_pointer;
    return TRUE;
}

HWND SetCapture(HWND window) {
    HWND previous = g_capture;
    g_capture = FindWindowRecord(window) ? window : nullptr;
    return previous;
}

BOOL ReleaseCapture() {
    g_capture = nullptr;
    return TRUE;
}

HWND GetCapture() { return g_capture; }

BOOL ScreenToClient(HWND handle, POINT* point) {
    Window* window = FindWindowRecord(handle);
    if (!window || !point) return FALSE;
    POINT origin = ClientOrigin(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
    Window* window = FindWindowRecord(handle);
    if (!window || !point) return FALSE;
    POINT origin = ClientOrigin(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}
