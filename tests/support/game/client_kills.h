#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace support {

/// What `killClient` saw.
struct KillReport {
    int kills = 0;
    /// Starts that reached home after a kill, with the same account.
    int recoveries = 0;
    /// Kills by the last thing that the log had said before them.
    std::map<std::string, int> phases;
    double slowestRecovery = 0;  // seconds from the start to home
    /// Drafts of files that a kill cut short, left in the profile at the end.
    std::vector<std::string> drafts;
    /// Each with what the log and the profile showed. Empty when all went well.
    std::vector<std::string> faults;
};

/// "10 kills (start-up 2, login 1, ...), 10 recoveries, the slowest in 6.2 s"
std::string summaryOf(const KillReport& report);

/// Why `killClient` cannot run here, or nothing.
std::string killClientUnavailable();

/// Runs the real program against an in-process local server on one profile, in a virtual X display: `kills` times it
/// is killed (SIGKILL) at a seeded random moment of its start, of the bundle and database downloads, of the login or of
/// what it saves at home, and each time the next start must reach home with the same account. Before each killed start
/// a few bundles are dropped from the cache, so that what is downloaded varies. Ends at the first fault.
KillReport killClient(int kills, uint64_t seed);

}  // namespace support
