// Rectangle arithmetic: right and bottom edges lie outside a rectangle.
#include <algorithm>

#include "platform/user/user.h"

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dest, const RECT* source) {
    if (!dest || !source) return FALSE;
    *dest = *source;
    return TRUE;
}

// A null pointer, a zero width or height, and crossed edges all count as empty: {5,5,5,9} is
// empty.
BOOL IsRectEmpty(const RECT* rect) {
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

// {0,0,10,10} holds (9,9) but not (10,10), so adjoining rectangles never both claim a point.
BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (!rect) return FALSE;
    *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

// Negative amounts shrink, and may cross the edges: {0,0,4,4} by -3 gives {3,3,1,1}, which
// IsRectEmpty reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
    if (!rect) return FALSE;
    *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) return FALSE;
    // Built in a local first, so dest may be the same rectangle as a or b. Touching is not
    // overlap: {0,0,10,10} and {10,0,20,10} meet at left 10, right 10, so dest is zeroed and the
    // result is FALSE.
    RECT result{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&result)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = result;
    return TRUE;
}

BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) return FALSE;
    // An empty rectangle is ignored; otherwise a zeroed one would stretch the union to (0,0). If
    // both are empty, dest receives b and the result is FALSE.
    if (IsRectEmpty(a)) return CopyRect(dest, b) && !IsRectEmpty(b);
    if (IsRectEmpty(b)) return CopyRect(dest, a);
    *dest = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
             std::max(a->bottom, b->bottom)};
    return TRUE;
}

// Compares edges, not areas: two empty rectangles with different edges are unequal, and a null
// pointer equals nothing.
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
