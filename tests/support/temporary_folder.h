// A fresh folder under the system's temporary folder, removed with
// everything in it when the object goes. Making it either succeeds or
// throws: a test that cannot have a folder of its own must fail, never
// fall back to a shared one whose contents it would later remove.
#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

class TemporaryFolder {
public:
    // Named PREFIX-XXXXXX; throws std::system_error when it cannot be made.
    explicit TemporaryFolder(std::string_view prefix = "quorvane-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Removes what the folder holds and keeps the folder.
    void Clear() const;

private:
    std::filesystem::path m_path;
};

}  // namespace testing_support
