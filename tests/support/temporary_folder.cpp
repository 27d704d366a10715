/*
 * Makes a uniquely named folder with mkdtemp and owns it until destruction, which deletes it.
 */
#include "support/temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the name it chose over the X's, so pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // An exception must not leave a destructor, so a failed removal is passed over.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TemporaryFolder::Clear() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace testing_support
