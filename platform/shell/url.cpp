// UrlCreateFromPath over GLib's file-name-to-URI conversion.
#include <glib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/shell/shell.h"

HRESULT UrlCreateFromPath(LPCSTR path, LPSTR url, DWORD* size, DWORD) {
    if (!path || path[0] != '/' || !size) return E_INVALIDARG;
    // Worked out on the text alone: "/a/../b" becomes "/b" without consulting the disk, even if
    // "a" is a symbolic link.
    std::string plain = std::filesystem::path(path).lexically_normal().string();
    gchar* address = g_filename_to_uri(plain.c_str(), nullptr, nullptr);
    if (!address) return E_INVALIDARG;
    size_t length = std::strlen(address);
    HRESULT result = S_OK;
    // length leaves out the terminator, so a buffer of equal size is still too small: a
    // 20-character address needs 21.
    if (!url || *size <= length) {
        *size = static_cast<DWORD>(length + 1);
        result = E_POINTER;
    } else {
        std::memcpy(url, address, length + 1);
        *size = static_cast<DWORD>(length);
    }
    g_free(address);
    return result;
}
