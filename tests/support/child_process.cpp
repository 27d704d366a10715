/*
 * Starts a program with posix_spawn, its standard output sent to a file, waits for it to end and
 * only then reads the file back, so no pipe has to be drained meanwhile.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace testing_support {

std::optional<std::string> RunCapturingOutput(const char* program, std::vector<std::string> environment,
                                              const std::filesystem::path& output,
                                              std::vector<std::string> arguments) {
    std::vector<char*> variables;
    // These pointers lead into the strings themselves, which must not be changed or moved before
    // the spawn; a null pointer ends the array.
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string name = program;
    std::vector<char*> argv = {name.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), variables.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    // The status is collected but not reported: a program that fails still yields whatever it
    // wrote.
    int status = 0;
    waitpid(pid, &status, 0);
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    return text.str();
}

}  // namespace testing_support
