// The last error of the calling thread, and the texts FormatMessage gives
// for the codes the platform reports.
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/kernel/errors.h"
#include "platform/kernel/kernel.h"

namespace platform::kernel {
namespace {

// One value per thread, so a failure on one thread cannot overwrite the code another is about to
// read. It keeps its value until the next SetLastError on that thread.
thread_local DWORD t_lastError = ERROR_SUCCESS;

struct ErrorText {
    DWORD code;
    const char* text;
};

// FormatMessage searches this from the top, so the order is free but a code should appear once.
// Every code ErrorCodeOf returns has its sentence here; a new one added there needs an entry too,
// or FormatMessage returns 0 for it.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The file does not exist."},
    {ERROR_PATH_NOT_FOUND, "A folder on the way to the file does not exist."},
    {ERROR_ACCESS_DENIED, "Permission denied."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory."},
    {ERROR_WRITE_PROTECT, "The file, or the file system it is on, is read-only."},
    {ERROR_WRITE_FAULT, "The disk reported an error while writing."},
    {ERROR_READ_FAULT, "The file exists but could not be read (an input/output error)."},
    {ERROR_GEN_FAILURE, "The system reported an error."},
    {ERROR_LOCK_VIOLATION, "The file could not be locked."},
    {ERROR_INVALID_PARAMETER, "The name or text given cannot be stored (a line break, or no name)."},
    {ERROR_DISK_FULL, "There is no space left on the disk."},
    {ERROR_BAD_FILE_TYPE, "It is not a regular file."},
    {ERROR_FILE_TOO_LARGE, "The file is too large to be a settings file (more than 1 MB)."},
    {ERROR_CANT_RESOLVE_FILENAME, "Its name leads through too many symbolic links."},
    {ERROR_INVALID_OWNER, "The file or its folder belongs to another user, or other users can change it."},
};

}  // namespace

// Takes an errno value. Several can share one code (EACCES and EPERM, ENOSPC and EDQUOT), so the
// mapping cannot be reversed, and a number not listed becomes ERROR_GEN_FAILURE rather than
// passing for success.
DWORD ErrorCodeOf(int systemError) {
    switch (systemError) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EROFS: return ERROR_WRITE_PROTECT;
    // EIO is taken to come from a write; code that fails while reading has to choose
    // ERROR_READ_FAULT itself.
    case EIO: return ERROR_WRITE_FAULT;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case ENOLCK: return ERROR_LOCK_VIOLATION;
    default: return ERROR_GEN_FAILURE;
    }
}

}  // namespace platform::kernel

DWORD GetLastError() { return platform::kernel::t_lastError; }

void SetLastError(DWORD code) { platform::kernel::t_lastError = code; }

// The source, language and argument list are ignored, and the text is copied as it stands with no
// inserts filled in.
DWORD FormatMessage(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*) {
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer || size == 0) return 0;
    for (const auto& [code, text] : platform::kernel::kTexts) {
        if (code != messageId) continue;
        std::string_view message = text;
        // Equality fails too, because the NUL needs a byte: "Permission denied." has 18 characters
        // and so needs a size of 19. On failure the buffer is left untouched.
        if (message.size() >= size) return 0;
        std::memcpy(buffer, message.data(), message.size());
        buffer[message.size()] = '\0';
        return static_cast<DWORD>(message.size());
    }
    return 0;
}
