#pragma once

#include <filesystem>
#include <functional>

#include "devserver/server.h"
#include "tests/support/driver.h"

namespace support {

/// Fills the bag with copies of its last piece, so that drops no longer add to what the player holds: the bag fills
/// within the first hours of play, and stays full.
void fillBag(devserver::Server& server, const std::string& userId);

/// What long play could leave behind: the process's memory and the objects that the client and the engine count.
struct LiveTally {
    size_t residentBytes = 0, heapBytes = 0;
    size_t objects = 0, routines = 0, tweens = 0, textures = 0;
    size_t units = 0, skills = 0, skillParts = 0, effects = 0;

    static LiveTally now();
    /// By name, memory in bytes.
    std::vector<std::pair<std::string, size_t>> figures() const;
};

/// What grew from `earlier` to `later` by more than `share` (0.02 is 2 %), one line for each.
std::vector<std::string> growthBeyond(const LiveTally& earlier, const LiveTally& later, double share);

/// The rotating log files at most: three of a mebibyte, and the line that passes the limit.
constexpr size_t LogLimitBytes = (size_t{3} << 20) + 4096;

/// The log while battles run: the lines heard, and the files on disk.
class LogMeter {
public:
    /// Also writes the log into `folder`, as the program does into its profile, until destroyed.
    explicit LogMeter(std::filesystem::path folder);
    ~LogMeter();
    LogMeter(const LogMeter&) = delete;
    LogMeter& operator=(const LogMeter&) = delete;

    size_t bytesHeard() const { return m_heard; }
    /// Of all the log files in the folder together.
    size_t bytesOnDisk() const;

private:
    std::filesystem::path m_folder;
    std::atomic<size_t> m_heard = 0;
    engine::LogListener m_listener;
};

/// Lets the client, at home, fight one battle after another on the fake clock, as it does when left alone, and calls
/// `each` with the number fought so far at the start of each new battle. A battle counts once it has ended and the
/// next one stands set up. Returns the number of results sent. The server's record of requests is cleared as it goes:
/// the server runs in the same process, and its few thousand remembered requests are no part of the client.
int fightBattles(Driver& ui, devserver::Server& server, int battles, const std::function<void(int)>& each);

}  // namespace support
