#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// Runs a program to its end; gives its standard output, or nothing when it failed.
std::optional<std::string> runProgram(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& extra = {});

/// Another program, started with the environment of this one plus `extra` ("NAME=VALUE"). Its output goes to
/// `output`. It is killed and reaped at destruction.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extra = {},
                 const std::filesystem::path& output = "/dev/null");
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return m_pid; }
    bool running();
    /// SIGKILL, then waits for the end.
    void kill();
    /// The status that waitpid gave, or nothing when the program still runs after `timeout`.
    std::optional<int> wait(std::chrono::milliseconds timeout);

private:
    void start(const std::vector<std::string>& arguments, const std::vector<std::string>& extra, int outputFile,
               int readyFile);
    friend class VirtualDisplay;
    friend std::optional<std::string> runProgram(const std::vector<std::string>&, const std::vector<std::string>&);
    ChildProcess() = default;

    pid_t m_pid = -1;
    std::optional<int> m_status;
};

/// The processes that this one started, and theirs, to the last: also those inside a sandbox.
std::vector<pid_t> descendantProcesses();
/// Whether the command line of the process holds this.
bool commandHas(pid_t process, std::string_view part);

/// Whether the program is on the PATH.
bool installed(const std::string& program);

/// An X server of its own (Xvfb), on a display number that it picks.
class VirtualDisplay {
public:
    /// Throws when Xvfb does not start.
    VirtualDisplay(int width, int height);

    /// ":12"
    const std::string& name() const { return m_name; }

private:
    ChildProcess m_server;
    std::string m_name;
};

}  // namespace support
