// A picture of the program: a reference-counted handle to one packed DIB,
// loaded from a type-300 resource (a bitmap file or a JPEG file) and drawn
// at its own size. Copies share the stored bitmap, so an image loaded into
// a temporary can be handed on by value.
#pragma once

#include <cstdint>

#include "image/jpeg_decoder.h"
#include "platform/windows.h"

enum DibKind : int16_t {
    DibFromResource = 0,  // released with FreeResource
    DibFromMemory = 1,    // released with GlobalFree
};

// The stored bitmap shared by all copies of an image.
struct DibStorage {
    LONG m_refCount = 1;
    HGLOBAL m_hMem = nullptr;
    BITMAPINFOHEADER* m_header = nullptr;
    int16_t m_kind = DibFromMemory;
};

class DibImage {
public:
    DibImage();
    DibImage(const DibImage& other);
    DibImage& operator=(const DibImage& other);
    virtual ~DibImage();

    // A bitmap resource, used in place, or else a bitmap file of that name.
    // FALSE for a null name and for a resource that is not a bitmap; a
    // picture found nowhere leaves the image empty and gives TRUE.
    BOOL LoadDib(const char* name);
    // A JPEG resource decoded for the display: TRUE for any name, with the
    // image left empty when there is nothing to decode. Where the screen
    // shows palette indices, the decode maps onto `palette`; without one it
    // is of true colour, laid out as `layout` says.
    BOOL LoadJpeg(const char* name, HPALETTE palette = nullptr, PictureLayout layout = PictureLayout::Compact);

    // Draws at (x, y) through the palette already realised in `hdc`.
    BOOL Draw(HDC hdc, int x, int y) const;
    int16_t GetWidth() const;
    int16_t GetHeight() const;
    // A new palette of the colour table, owned by the caller; none when empty.
    HPALETTE MakePalette() const;

    bool IsEmpty() const { return !m_storage->m_header; }
    const BITMAPINFOHEADER* Header() const { return m_storage->m_header; }
    // The resource or memory block held, none when empty.
    HGLOBAL Handle() const { return m_storage->m_hMem; }

private:
    void Share(DibStorage* storage);
    void Release();
    // Leaves the storage shared before to its other copies.
    void StartEmpty();
    void Hold(HGLOBAL block);

    DibStorage* m_storage;
};
