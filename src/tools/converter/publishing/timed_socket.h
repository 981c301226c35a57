#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace WorkbookToJson::help {

/// While one lives, libgit2 makes its plain connections, and those under its TLS, through sockets that give up when
/// the peer takes or sends nothing for the limit, or moves less than `SlowestBytesPerSecond` for as long as that.
/// libgit2 1.5 has no timeout of its own and calls none of a transfer's callbacks while it waits for a server, so a
/// silent or trickling server would hold the run for ever. Every connection must go to the remote's own scheme,
/// host and port: libgit2 would follow a redirect to another port, and ask for the account there.
class TimedSockets {
public:
    /// Of an address of the web or of the git protocol, and of the http proxy that it is reached through, if any.
    TimedSockets(std::chrono::milliseconds wait, const std::string& remoteAddress,
                 const std::string& proxyAddress = {});
    ~TimedSockets();
    TimedSockets(const TimedSockets&) = delete;
    TimedSockets& operator=(const TimedSockets&) = delete;

    static constexpr int SlowestBytesPerSecond = 1024;
    enum class Fault { None, Silent, Slow, Redirected, Unresolved, ProxyRefused, TunnelRefused, Interrupted };
    /// What made a connection give up since this began.
    static Fault fault();
    /// Where the remote sent the transfer on to, after a fault of `Redirected`: the address that it named, or the
    /// scheme, host and port that were asked for.
    static std::string redirectedTo();
    /// What the proxy answered, after a fault of `TunnelRefused`: such as "403 Forbidden".
    static std::string tunnelAnswer();
    /// What a server answered before it had taken the whole request, and closed the connection: its status (0 where
    /// none could be read, as over TLS) and the address of a redirect.
    struct EarlyAnswer {
        int status = 0;
        std::string location;
    };
    static EarlyAnswer earlyAnswer();

    /// From then on, SIGINT or SIGTERM stops a transfer that waits on the network, with the fault `Interrupted`, and
    /// ends the program as before at any other time.
    static void stopOnSignals();
    /// The signal that stopped a transfer; 0 for none.
    static int stoppedBy();
};

}  // namespace WorkbookToJson::help
