// Pointer shapes, mouse capture and the pointer position.
#include <map>
#include <memory>
#include <string>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/resource_data.h"
#include "platform/kernel/session_state.h"
#include "platform/user/cursor_table.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

// Pointer shapes belong to the process, as loaded resources do: a program
// may keep a cursor's handle from one session to the next.
struct Shapes {
    std::vector<std::unique_ptr<PointerShape>> byHandle = std::vector<std::unique_ptr<PointerShape>>(1);  // slot 0 is no cursor
    // Indexed by the kind's value and filled by SystemCursor on first use, so the kinds passed
    // there must lie between 0 and 2.
    HCURSOR system[3] = {};
    // A cursor resource loads once; later loads share its handle.
    std::map<std::pair<HINSTANCE, std::string>, HCURSOR> loaded;
};

// One table for the whole process, built at the first call, whereas Pointer below is kept per
// session.
Shapes& AllShapes() {
    static Shapes shapes;
    return shapes;
}

// The handle is the shape's index in byHandle, so entries must not be removed or reordered. The
// first shape lands in slot 1, which leaves the null handle free to mean no cursor.
HCURSOR AddShape(std::unique_ptr<PointerShape> shape) {
    AllShapes().byHandle.push_back(std::move(shape));
    return reinterpret_cast<HCURSOR>(AllShapes().byHandle.size() - 1);
}

HCURSOR SystemCursor(PointerShape::Kind kind) {
    auto& slot = AllShapes().system[static_cast<int>(kind)];
    if (!slot) {
        auto shape = std::make_unique<PointerShape>();
        shape->kind = kind;
        slot = AddShape(std::move(shape));
    }
    return slot;
}

// The pointer starts as the arrow every window shows before anyone sets
// it, so that a program's first SetCursor(NULL) hides it.
struct Pointer {
    HCURSOR current = SystemCursor(PointerShape::Kind::Arrow);
    HWND capture = nullptr;
    POINT position{0, 0};
};

Pointer& State() { return kernel::SessionPart<Pointer>(); }

// Reads the current cursor from the session state, so SetCursor has to store the new one before it
// calls this.
void ShowOnWindows() {
    for (Window* window : TopLevelWindows())
        window->host->SetPointer(FindPointerShape(VisibleCursor()));
}

}  // namespace

// Null and numbers beyond the table give a null shape. The returned pointer survives later loads,
// because the table holds the shapes through unique_ptr and only those move when it grows.
const PointerShape* FindPointerShape(HCURSOR cursor) {
    auto index = reinterpret_cast<uintptr_t>(cursor);
    return index > 0 && index < AllShapes().byHandle.size() ? AllShapes().byHandle[index].get() : nullptr;
}

HCURSOR VisibleCursor() { return State().current; }

void SetPointerPosition(POINT screen) { State().position = screen; }
POINT PointerPosition() { return State().position; }

HWND WindowUnder(POINT screen) {
    auto windows = TopLevelWindows();
    // Searched from the back, so where windows overlap the last one in the list wins.
    for (auto top = windows.rbegin(); top != windows.rend(); ++top) {
        Window* window = *top;
        if (!window->visible || !PtInRect(&window->rect, screen)) continue;
        HWND target = window->handle;
        // The deepest visible child under the point takes the input; over a
        // disabled child, its parent does.
        for (bool found = true; found;) {
            found = false;
            // The child list is fetched once per pass, so among overlapping siblings the last
            // match wins. The outer loop then searches that child's own children and stops when
            // none matches.
            for (Window* child : ChildrenOf(target)) {
                RECT area;
                GetWindowRect(child->handle, &area);
                if (child->visible && child->enabled && PtInRect(&area, screen)) {
                    target = child->handle;
                    found = true;
                }
            }
        }
        // A disabled top-level window is returned too; MouseTarget decides whether the target
        // takes input.
        return target;
    }
    return nullptr;
}

// A captured mouse goes to its window wherever the point lies. When the target takes no input the
// answer is null, and no window behind it is tried.
HWND MouseTarget(POINT screen) {
    HWND target = State().capture ? State().capture : WindowUnder(screen);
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
    auto& loaded = AllShapes().loaded;
    // Ordinals and names share one key space: ordinal 101 becomes "#101", the same key as the
    // string "#101". Upper-casing makes "Hand" and "HAND" one entry.
    std::string key = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
    for (char& c : key) c = platform::kernel::AnsiUpperChar(c);
    if (auto found = loaded.find({instance, key}); found != loaded.end()) return found->second;
    auto image = platform::kernel::LoadCursorResource(instance, name);
    // A failed load is not remembered, so the next call looks for the resource again.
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
    HCURSOR previous = State().current;
    State().current = cursor;
    // The hosts are told only of a real change. A null cursor reaches them as a null shape, which
    // hides the pointer.
    if (previous != cursor) ShowOnWindows();
    return previous;
}

// Answers with the position last stored by SetPointerPosition; the display is not asked.
BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = State().position;
    return TRUE;
}

HWND SetCapture(HWND window) {
    HWND previous = State().capture;
    // A handle without a window record ends the capture, just as null does.
    State().capture = FindWindowRecord(window) ? window : nullptr;
    return previous;
}

BOOL ReleaseCapture() {
    State().capture = nullptr;
    return TRUE;
}

HWND GetCapture() { return State().capture; }

// Changes the point in place. With a client origin of (100, 50), screen point (130, 90) becomes
// (30, 40); ClientToScreen reverses it.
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
