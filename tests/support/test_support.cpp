#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/qt/application.h"
#include "platform/qt/font_engine.h"
#include "platform/session/session.h"
#include "platform/user/simulation.h"
#include "support/temporary_folder.h"

namespace testing_support {
namespace {

std::vector<platform::user::MessageBoxCall> g_boxes;
int g_answer = 1;  // IDOK

// Made when first asked for, by a test or by the set-up below, and gone
// with everything in it at the end of the run.
std::unique_ptr<TemporaryFolder> g_configHome;
// Each test process runs its saver apart from every other one on the machine.
std::unique_ptr<TemporaryFolder> g_runtime;

const TemporaryFolder& ConfigFolder() {
    if (!g_configHome) g_configHome = std::make_unique<TemporaryFolder>();
    return *g_configHome;
}

class PlatformEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A death test's child runs this set-up again and ends without the
        // tear-down: its folders go inside its parent's, which the parent removes.
        if (!GTEST_FLAG_GET(internal_run_death_test).empty())
            if (const char* parent = std::getenv("XDG_RUNTIME_DIR")) setenv("TMPDIR", parent, 1);
        try {
            setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
            g_runtime = std::make_unique<TemporaryFolder>();
            setenv("XDG_RUNTIME_DIR", g_runtime->Path().c_str(), 1);
        } catch (const std::exception& error) {
            FAIL() << error.what();  // and no test runs
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        m_session = std::make_unique<platform::Session>(platform::Session::Windows::Headless);
        platform::qt::EnsureApplication();
        // Tests set variables as they go, which the C library does not guard
        // against the font database's filling reading them at the same time.
        platform::qt::FinishFillingFontDatabase();
        platform::user::SetMessageBoxHook([](const platform::user::MessageBoxCall& call) {
            g_boxes.push_back(call);
            return g_answer;
        });
    }
    void TearDown() override {
        m_session.reset();
        g_configHome.reset();
        g_runtime.reset();
    }

private:
    std::unique_ptr<platform::Session> m_session;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

}  // namespace

const std::vector<platform::user::MessageBoxCall>& MessageBoxes() { return g_boxes; }
void ClearMessageBoxes() { g_boxes.clear(); }
void SetMessageBoxAnswer(int answer) { g_answer = answer; }

std::string ConfigHome() { return ConfigFolder().Path().string(); }

void ClearConfigHome() { ConfigFolder().Clear(); }

}  // namespace testing_support
