/*
 * Starts the running executable again with one role argument, collects its standard output through
 * a pipe, and returns that text if the process exits with status 0.
 */
#include "FreshProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrobench {

std::optional<std::string> RunInAFreshProcess(const char* roleArgument)
{
    int output[2];
    if (pipe(output) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    // Resolved in the new process, before it replaces itself: this very program.
    char program[] = "/proc/self/exe";
    std::string role = roleArgument;
    char* arguments[] = {program, role.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed, or read would not report end of file after the
    // child exits.
    close(output[1]);

    std::string printed;
    char buffer[256];
    // Reading to the end comes before waitpid: a child that fills the pipe blocks until someone
    // reads, so waiting first could hang both.
    for (ssize_t got = 0; spawned == 0 && (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return printed;
}

} // namespace kestrobench
