/*
 * Gives GDI objects and device contexts C++ owners that delete their handle when destroyed or
 * given another. Creation calls feed their new handle to Attach, and Detach hands ownership back
 * to the caller. Handles that come from elsewhere, such as the object a selection replaces, are
 * returned through FromHandle as borrowed wrappers kept in a session-wide map.
 */
#include "platform/afx/afxgdi.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "platform/kernel/session_state.h"

namespace {

// Wrappers made for handles the program holds no object for. One per handle
// value and class, kept for the session; they never delete their handle.
template <class Wrapper, class Handle>
Wrapper* TemporaryWrapper(Handle handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    // The wrapper's destructor would delete the handle, which it does not own, so the handle is
    // taken out first.
    struct DetachFirst {
        void operator()(Wrapper* wrapper) const {
            wrapper->Detach();
            delete wrapper;
        }
    };
    struct Wrappers {
        std::map<Handle, std::unique_ptr<Wrapper, DetachFirst>> byHandle;
    };
    // The local type differs for each template instance, so each class has its own map. One pen
    // handle asked for through CPen and through CGdiObject gives two wrappers.
    auto& wrappers = platform::kernel::SessionPart<Wrappers>().byHandle;
    // Indexing adds an empty slot for a handle not met before, which is filled below; later calls
    // return the same pointer. Callers must not delete it, since the map owns it.
    auto& wrapper = wrappers[handle];
    if (!wrapper) {
        wrapper.reset(new Wrapper);
        wrapper->Attach(handle);
    }
    return wrapper.get();
}

HGDIOBJ HandleOf(const CGdiObject* object) { return object ? object->m_hObject : nullptr; }

}  // namespace

// ---- CGdiObject and its classes ------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return TemporaryWrapper<CGdiObject>(object); }
CPen* CPen::FromHandle(HPEN pen) { return TemporaryWrapper<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return TemporaryWrapper<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return TemporaryWrapper<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return TemporaryWrapper<CBitmap>(bitmap); }
CPalette* CPalette::FromHandle(HPALETTE palette) { return TemporaryWrapper<CPalette>(palette); }

// Null is refused before the old object is deleted, so a failed creation leaves the present one in
// place.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (object == nullptr) {
        return FALSE;
    }
    DeleteObject();
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

// Detach clears the member before the global DeleteObject runs, so a second call, or the
// destructor after an explicit one, finds nothing to delete.
BOOL CGdiObject::DeleteObject() { return m_hObject ? ::DeleteObject(Detach()) : FALSE; }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

// ---- CDC --------------------------------------------------------------------------

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC dc) { return TemporaryWrapper<CDC>(dc); }

BOOL CDC::Attach(HDC dc) {
    if (dc == nullptr) {
        return FALSE;
    }
    DeleteDC();
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach() { return std::exchange(m_hDC, nullptr); }

// The new context is made before Attach deletes the old one, so `dc` may even be this object.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() { return m_hDC ? ::DeleteDC(Detach()) : FALSE; }

// The result wraps the handle that was selected before, so the caller can select it back later. It
// is a borrowed wrapper, not the CPen object the program itself may hold for that handle.
CPen* CDC::SelectObject(CPen* pen) { return CPen::FromHandle(::SelectObject(m_hDC, HandleOf(pen))); }
CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(::SelectObject(m_hDC, HandleOf(brush)));
}
CFont* CDC::SelectObject(CFont* font) { return CFont::FromHandle(::SelectObject(m_hDC, HandleOf(font))); }
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(::SelectObject(m_hDC, HandleOf(bitmap)));
}

// The index decides which kind of object is replaced, so the result has only the common base type.
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
    return CPalette::FromHandle(::SelectPalette(m_hDC, HandleOf(palette), forceBackground));
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, HandleOf(brush)); }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, rop);
}

POINT CDC::MoveTo(int x, int y) {
    // The point starts at zero because MoveToEx may fail without filling it in; the caller then
    // gets (0, 0).
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

BOOL CDC::TextOut(int x, int y, LPCSTR text) {
    // Null is caught here because strlen cannot take it; other text goes on to the overload with a
    // length.
    return text ? TextOut(x, y, text, int(std::strlen(text))) : FALSE;
}

SIZE CDC::GetTextExtent(LPCSTR text, int length) const {
    // A failed measurement likewise leaves a size of zero by zero.
    SIZE size{0, 0};
    ::GetTextExtentPoint(m_hDC, text, length, &size);
    return size;
}

SIZE CDC::GetTextExtent(LPCSTR text) const {
    return text ? GetTextExtent(text, int(std::strlen(text))) : SIZE{0, 0};
}
