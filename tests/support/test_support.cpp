#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/qt/application.h"
#include "platform/session/session.h"
#include "platform/user/simulation.h"

namespace testing_support {
namespace {

std::vector<platform::user::MessageBoxCall> g_boxes;
int g_answer = 1;  // IDOK

std::string MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("/tmp");
}

// Each test process runs its saver apart from every other one on the machine.
const std::string& RuntimeFolder() {
    static const std::string folder = MakeTemporaryFolder();
    return folder;
}

class PlatformEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", RuntimeFolder().c_str(), 1);
        m_session = std::make_unique<platform::Session>(platform::Session::Windows::Headless);
        platform::qt::EnsureApplication();
        platform::user::SetMessageBoxHook([](const platform::user::MessageBoxCall& call) {
            g_boxes.push_back(call);
            return g_answer;
        });
    }
    void TearDown() override {
        std::filesystem::remove_all(ConfigHome());
        std::filesystem::remove_all(RuntimeFolder());
    }

private:
    std::unique_ptr<platform::Session> m_session;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

}  // namespace

const std::vector<platform::user::MessageBoxCall>& MessageBoxes() { return g_boxes; }
void ClearMessageBoxes() { g_boxes.clear(); }
void SetMessageBoxAnswer(int answer) { g_answer = answer; }

std::string ConfigHome() {
    static const std::string home = MakeTemporaryFolder();
    return home;
}

void ClearConfigHome() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ConfigHome(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace testing_support
