// WinExec: the program is resolved and started here, with no shell between,
// detached (its own session, reparented to init), so that it outlives us.
// Whether the exec itself worked comes back through a close-on-exec pipe.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/shell/command_line.h"
#include "platform/shell/shell.h"

extern char** environ;

namespace platform::shell {
namespace {

// Any value of 32 or more says "started"; 16-bit Windows gave the instance.
constexpr UINT kStarted = 33;

UINT ErrorCodeOf(int error) {
    switch (error) {
    case ENOENT: return WINEXEC_FILE_NOT_FOUND;
    case ENOTDIR: return WINEXEC_PATH_NOT_FOUND;
    case ENOEXEC:
    case EACCES: return WINEXEC_NOT_EXECUTABLE;
    default: return WINEXEC_OUT_OF_MEMORY;
    }
}

// Only async-signal-safe calls between fork and exec: everything the child
// needs is made before.
[[noreturn]] void RunGrandchild(const std::string& program, char* const* argv, int reportFd) {
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    execve(program.c_str(), argv, environ);
    int error = errno;
    ssize_t written = write(reportFd, &error, sizeof error);
    (void)written;
    _exit(127);
}

UINT StartDetached(const std::string& program, std::vector<std::string> words) {
    words[0] = program;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return WINEXEC_OUT_OF_MEMORY;
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return WINEXEC_OUT_OF_MEMORY;
    }
    if (child == 0) {
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) RunGrandchild(program, argv.data(), report[1]);
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return WINEXEC_OUT_OF_MEMORY;
    return got == sizeof error ? ErrorCodeOf(error) : kStarted;
}

}  // namespace
}  // namespace platform::shell

UINT WinExec(LPCSTR commandLine, UINT) {
    using namespace platform::shell;
    if (!commandLine) return WINEXEC_FILE_NOT_FOUND;
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) return WINEXEC_FILE_NOT_FOUND;
    const char* path = std::getenv("PATH");
    Resolution resolved = ResolveProgram(words[0], path ? path : "/usr/local/bin:/usr/bin:/bin");
    if (const unsigned* error = std::get_if<unsigned>(&resolved)) return *error;
    return StartDetached(std::get<std::string>(resolved), std::move(words));
}
