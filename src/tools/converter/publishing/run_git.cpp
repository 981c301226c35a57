/*
 * Runs git as a child process and gathers its output and exit status. runGit joins the child's two
 * output streams in one pipe, spawns it with a filtered environment, drains the pipe and only then
 * waits for the child. Failing to start or wait throws a system error, while git's own failure
 * comes back in the status.
 */
#include "tools/converter/publishing/run_git.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <system_error>

namespace WorkbookToJson::help {
namespace {

/// This process's environment without the variables that would point git at a repository other than the one that
/// its command line names, as those that a git hook is run with do.
std::vector<char*> environmentForGit() {
    static constexpr std::string_view Locating[] = {
        "GIT_DIR=",          "GIT_WORK_TREE=",        "GIT_IMPLICIT_WORK_TREE=",           "GIT_COMMON_DIR=",
        "GIT_INDEX_FILE=",   "GIT_OBJECT_DIRECTORY=", "GIT_ALTERNATE_OBJECT_DIRECTORIES=", "GIT_PREFIX=",
        "GIT_SHALLOW_FILE=", "GIT_GRAFT_FILE=",       "GIT_NO_REPLACE_OBJECTS=",           "GIT_REPLACE_REF_BASE="};
    std::vector<char*> kept;
    // Each name ends in '=', so a longer variable that merely begins alike is kept. The pointers
    // kept still belong to environ.
    for (char** variable = environ; *variable; ++variable)
        if (std::ranges::none_of(Locating,
                                 [&](std::string_view name) { return std::string_view(*variable).starts_with(name); }))
            kept.push_back(*variable);
    kept.push_back(nullptr);
    return kept;
}

/// Reads the pipe until every writer has closed it.
std::string readAll(int from) {
    std::string read;
    char bytes[4096];
    for (ssize_t count; (count = ::read(from, bytes, sizeof bytes)) != 0;)
        if (count > 0)
            read.append(bytes, count);
        else if (errno != EINTR)
            break;
    return read;
}

int exitStatusOf(pid_t child, const std::string& program) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waiting for " + program);
    // A child ended by a signal gives 128 plus the signal's number, as shells report it: SIGKILL,
    // 9, becomes 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Ran runGit(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "git");
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The pipe's own descriptors close on exec, but the copies that dup2 makes stay open in the
    // child.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environmentForGit().data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's writing end must be closed before reading, or readAll would never see the end
    // of the pipe.
    close(ends[1]);
    Ran ran;
    if (!failed) ran.printed = readAll(ends[0]);
    close(ends[0]);
    // posix_spawnp returns its error number, so errno is not consulted; both ends are closed by
    // now.
    if (failed) throw std::system_error(failed, std::generic_category(), "cannot run " + arguments[0]);
    // Waiting comes after reading, since a child that fills an undrained pipe would block and
    // never exit.
    ran.status = exitStatusOf(child, arguments[0]);
    return ran;
}

}  // namespace WorkbookToJson::help
