// Runs a helper program of a test in a process of its own, with exactly the
// given environment (for libraries that read their settings once a process).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Waits for `program` to end, its standard output written to `output`, and
// returns what it wrote; none when it could not be started.
std::optional<std::string> RunCapturingOutput(const char* program, std::vector<std::string> environment,
                                              const std::filesystem::path& output,
                                              std::vector<std::string> arguments = {});

}  // namespace testing_support
