#pragma once

#include <chrono>

namespace WorkbookToJson::help {

/// While one lives, libgit2 makes its plain connections, and those under its TLS, through sockets that give up when
/// the peer takes or sends nothing for the limit. libgit2 1.5 has no timeout of its own and calls none of a
/// transfer's callbacks while it waits for a server, so a silent server would hold the run for ever.
class TimedSockets {
public:
    explicit TimedSockets(std::chrono::milliseconds wait);
    ~TimedSockets();
    TimedSockets(const TimedSockets&) = delete;
    TimedSockets& operator=(const TimedSockets&) = delete;

    /// Whether a connection has given up on its peer since this began.
    static bool gaveUp();
};

}  // namespace WorkbookToJson::help
