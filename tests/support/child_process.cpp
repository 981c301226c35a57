/*
 * Starts other programs with posix_spawnp and follows them through waitpid, and looks up processes
 * in /proc. ChildProcess keeps the process number and, once the child is reaped, its status; wait
 * and kill both fill that status, and later calls go by it instead of the number. runProgram and
 * VirtualDisplay make an empty ChildProcess and call start themselves, because they hand over
 * descriptors that they read from afterwards.
 */
#include "tests/support/child_process.h"

#include <fstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace support {
namespace {

using namespace std::chrono_literals;

// The extra variables come first, then those of this process that extra does not replace, so no
// name that extra sets appears twice through inheritance.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> variables(extra);
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        // The name keeps its "=", so that a given "PATH=/bin" replaces "PATH=/usr/bin" but leaves
        // "PATHEXT=x" alone.
        const std::string_view name = variable.substr(0, variable.find('=') + 1);
        const bool replaced =
            std::ranges::any_of(extra, [&](const std::string& given) { return given.starts_with(name); });
        if (!replaced) variables.emplace_back(variable);
    }
    return variables;
}

// The pointers borrow the strings' own buffers and end with the null that exec expects. The texts
// must stay alive and unchanged while the pointers are in use.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Closes a descriptor at the end of its scope.
struct Descriptor {
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) close(number);
    }
    int number;
};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
                           const std::filesystem::path& output) {
    // Appending keeps what earlier runs wrote to the same file. This descriptor closes when the
    // constructor returns; the child goes on writing through its own duplicates.
    const Descriptor file(open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (file.number < 0) throw std::system_error(errno, std::generic_category(), output.string());
    start(arguments, extra, file.number, -1);
}

void ChildProcess::start(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
                         int outputFile, int readyFile) {
    std::vector<std::string> argumentTexts(arguments), variables = environmentWith(extra);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order. Output is duplicated before descriptor 3 is
    // replaced, so an outputFile that is itself 3 still reaches both streams. The duplicates stay
    // open across exec although the originals are close-on-exec.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputFile, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFile, STDERR_FILENO);
    if (readyFile >= 0) posix_spawn_file_actions_adddup2(&actions, readyFile, 3);
    // The result is an error number, not -1 with errno. The two temporary pointer arrays live
    // until the end of this full expression, which is as long as the call needs them.
    const int failure = posix_spawnp(&m_pid, argumentTexts.front().c_str(), &actions, nullptr,
                                     pointersTo(argumentTexts).data(), pointersTo(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::system_error(failure, std::generic_category(), arguments.front());
}

ChildProcess::~ChildProcess() {
    // Without a started program m_pid is -1, and a kill of -1 would signal every process that this
    // user may signal.
    if (m_pid > 0) kill();
}

bool ChildProcess::running() { return !wait(0ms); }

void ChildProcess::kill() {
    // Once the child is reaped, the system may give its number to another process, so no signal
    // may be sent.
    if (m_status) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // A signal to this process can interrupt the wait; leaving then would keep a zombie and store
    // no real status.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_status = status;
}

// Polls every 5 ms and looks at the child before the clock, so a timeout of 0 still makes one
// check. The status is the raw one: an exit code of 3 comes as 768 and needs WEXITSTATUS. A
// finished child is reaped here, and later calls return the kept status.
std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!m_status) {
        int status = 0;
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid) {
            m_status = status;
        } else if (ended < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        } else if (std::chrono::steady_clock::now() >= end) {
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(5ms);
        }
    }
    return m_status;
}

std::optional<std::string> runProgram(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& extra) {
    char name[] = "/tmp/zorvek-output-XXXXXX";
    const Descriptor file(mkstemp(name));
    if (file.number < 0) throw std::system_error(errno, std::generic_category(), name);
    // The file has no name from here on and vanishes when the last descriptor to it closes,
    // however this function ends.
    unlink(name);
    ChildProcess program;
    program.start(arguments, extra, file.number, -1);
    // After a minute the answer is nothing, and the destructor of program kills what still runs.
    const std::optional<int> status = program.wait(std::chrono::minutes(1));
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
    // Both output streams of the program went into this file, so its end gives the size of all
    // that was written. pread then reads from 0, wherever the shared offset stands.
    std::string output(size_t(lseek(file.number, 0, SEEK_END)), '\0');
    if (pread(file.number, output.data(), output.size(), 0) != ssize_t(output.size())) return std::nullopt;
    return output;
}

bool installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        // Without a further colon the folder reaches to the end. For "/usr/bin:/bin" the first
        // colon is at 8 and 9 characters go; then find fails, 4 is taken, and the cut is held to
        // the 4 that are left, which ends the loop.
        const size_t colon = std::min(folders.find(':'), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(0, colon)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    return false;
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const Descriptor reading(ready[0]);
    Descriptor writing(ready[1]);
    const Descriptor quiet(open("/dev/null", O_WRONLY | O_CLOEXEC));
    // The server writes its display number to descriptor 3 once it takes connections. It does not reset when its
    // last client leaves, which would refuse a program that connects meanwhile, as the next start of a killed one.
    m_server.start({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0",
                    fmt::format("{}x{}x24", width, height)},
                   {}, quiet.number, writing.number);
    // While this process held a writing end, the read below would never see the end of the pipe if
    // the server died early. The -1 keeps the destructor from closing the number a second time.
    close(std::exchange(writing.number, -1));
    std::string number;
    char letter = 0;
    while (read(reading.number, &letter, 1) == 1 && letter != '\n') number += letter;
    // The pipe ended before any digit came. m_server is already built, so the throw still destroys
    // it and reaps the server.
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    m_name = ":" + number;
}

}  // namespace support

namespace support {
namespace {

// Gives 0 when the process has ended meanwhile or its status cannot be read, which ends the climb
// in descendantProcesses.
pid_t parentOf(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("PPid:")) return pid_t(std::atoi(line.c_str() + 5));
    return 0;
}

}  // namespace

std::vector<pid_t> descendantProcesses() {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t process = std::stoi(name);
        // The climb starts at the parent, so this process does not list itself. It stops at 1 or
        // 0: a process whose parent died and that was handed to init is not found.
        pid_t above = parentOf(process);
        while (above > 1 && above != getpid()) above = parentOf(above);
        if (above == getpid()) found.push_back(process);
    }
    return found;
}

// The kernel separates the arguments with null characters, so a part with a space matches only
// within one argument. A process that has gone has an empty command line.
bool commandHas(pid_t process, std::string_view part) {
    std::ifstream file(fmt::format("/proc/{}/cmdline", process));
    const std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return command.find(part) != std::string::npos;
}

}  // namespace support
