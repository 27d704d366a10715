/*
 * Keeps one packed DIB in a counted storage block that copies of an image share. Loading first
 * detaches the image into fresh empty storage, then fills that from a resource or a memory block,
 * so other copies keep their old picture. The block stays locked while held, because drawing,
 * sizes and palette all read through the header pointer into it. The last handle to let go unlocks
 * and frees it by the call its kind requires.
 */
#include "image/dib_image.h"

#include "image/dib.h"
#include "image/jpeg_decoder.h"
#include "platform/kernel/start_trace.h"

namespace {

constexpr WORD kBitmapFileType = 0x4D42;  // "BM"

// The decode palette is only of use where the screen shows palette indices.
int TargetDepth(HPALETTE palette) { return IsPaletteDisplay() && palette ? 8 : 24; }

// The low byte comes first: 'B' 0x42 and 'M' 0x4D give 0x42 | 0x4D00 = 0x4D42.
WORD FileType(const BYTE* file) { return WORD(file[0] | file[1] << 8); }

}  // namespace

DibImage::DibImage() : m_storage(new DibStorage) {}

DibImage::DibImage(const DibImage& other) : m_storage(nullptr) { Share(other.m_storage); }

DibImage& DibImage::operator=(const DibImage& other) {
    // On self-assignment, releasing a sole reference would delete the storage about to be shared.
    if (this != &other) {
        Release();
        Share(other.m_storage);
    }
    return *this;
}

DibImage::~DibImage() { Release(); }

void DibImage::Share(DibStorage* storage) {
    m_storage = storage;
    ++m_storage->m_refCount;
}

void DibImage::Release() {
    if (--m_storage->m_refCount > 0) return;
    if (HGLOBAL held = m_storage->m_hMem) {
        if (m_storage->m_kind == DibFromResource) {
            // A header is set only once the block is locked, so it also tells whether an unlock is
            // due.
            if (m_storage->m_header) UnlockResource(held);
            FreeResource(held);
        } else {
            if (m_storage->m_header) GlobalUnlock(held);
            GlobalFree(held);
        }
    }
    delete m_storage;
}

void DibImage::StartEmpty() {
    Release();
    m_storage = new DibStorage;
}

// Takes ownership of the block. The storage must be fresh from StartEmpty, since a handle already
// in it would be overwritten unfreed.
void DibImage::Hold(HGLOBAL block) {
    m_storage->m_hMem = block;
    m_storage->m_kind = DibFromMemory;
    m_storage->m_header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
}

BOOL DibImage::LoadDib(const char* name) {
    // Comes before the name check, so even a failed load drops the previous picture.
    StartEmpty();
    if (!name) return FALSE;
    if (HGLOBAL resource = FindImageResource(GetProgramInstance(), name)) {
        auto* file = static_cast<BYTE*>(LockResource(resource));
        if (!file || FileType(file) != kBitmapFileType) {
            if (file) UnlockResource(resource);
            // The storage has not taken the resource yet, so Release would not free it.
            FreeResource(resource);
            return FALSE;
        }
        m_storage->m_hMem = resource;
        m_storage->m_kind = DibFromResource;
        m_storage->m_header = reinterpret_cast<BITMAPINFOHEADER*>(file + sizeof(BITMAPFILEHEADER));
        return TRUE;
    }
    if (HGLOBAL block = ReadDibFile(name)) Hold(block);
    return TRUE;
}

BOOL DibImage::LoadJpeg(const char* name, HPALETTE palette, PictureLayout layout) {
    StartEmpty();
    if (!name) return FALSE;
    HINSTANCE module = GetProgramInstance();
    HRSRC found = FindResource(module, name, RT_IMAGE);
    if (!found) return TRUE;
    DWORD size = SizeofResource(module, found);
    HGLOBAL resource = size ? LoadResource(module, found) : nullptr;
    if (!resource) return TRUE;
    if (const auto* file = static_cast<const BYTE*>(LockResource(resource))) {
        platform::start_trace::Span span("JPEG decode");
        if (HGLOBAL block = DecodeJpegMemory(file, long(size), palette, TargetDepth(palette), layout)) Hold(block);
        // The decoded picture lives in its own block, so the JPEG data can go at once, even when
        // decoding gave nothing.
        UnlockResource(resource);
    }
    FreeResource(resource);
    return TRUE;
}

BOOL DibImage::Draw(HDC hdc, int x, int y) const {
    if (!hdc || IsEmpty()) return FALSE;
    return StretchDib(hdc, x, y, -1, -1, Header(), 0, 0, -1, -1, SRCCOPY, DIB_RGB_COLORS);
}

int16_t DibImage::GetWidth() const { return IsEmpty() ? 0 : int16_t(Header()->biWidth); }

int16_t DibImage::GetHeight() const { return IsEmpty() ? 0 : int16_t(Header()->biHeight); }

HPALETTE DibImage::MakePalette() const { return IsEmpty() ? nullptr : CreateDibPalette(Header()); }
