/*
 * Supports long-play tests by playing a series of battles and measuring what they leave behind.
 * fightBattles calls back after each counted battle, a point at which a caller can take a
 * LiveTally or read a LogMeter. growthBeyond then compares two tallies figure by figure.
 */
#include "tests/support/game/battle_series.h"

#include "battle/battle_manager.h"
#include "battle/skill.h"
#include "engine/animation/tween.h"
#include "engine/core/scheduler.h"
#include "engine/platform/device.h"
#include "engine/render/texture.h"

namespace support {
namespace {

/// On the fake clock; a battle with its countdown and result takes well under this.
constexpr double BattleLimitSeconds = 600;

}  // namespace

void fillBag(devserver::Server& server, const std::string& userId) {
    server.edit(
        [](devserver::Call& call) {
            devserver::Account& account = call.account();
            // The free room is read once, before the loop adds to the bag. Each copy gets its own
            // id, counting down to `filler1`, so that copies stay distinct. The account must own
            // at least one piece if there is room, because back() needs one.
            for (int room = account.bagRoom(); room > 0; --room) {
                account.equipment.push_back(account.equipment.back());
                account.equipment.back().serverId = concat("filler", room);
            }
        },
        userId);
}

LiveTally LiveTally::now() {
    return {
        .residentBytes = engine::residentBytes(),
        .heapBytes = engine::usedHeapBytes(),
        .objects = engine::Object::liveCount(),
        .routines = engine::Engine::current().scheduler().count(),
        .tweens = engine::tweenCount(),
        .textures = engine::LiveCount<engine::Texture>::live(),
        .units = engine::LiveCount<Unit>::live(),
        .skills = engine::LiveCount<Skill_PlayBase>::live(),
        .skillParts = engine::LiveCount<Devide_skill>::live(),
        .effects = engine::LiveCount<Skill_Active>::live(),
    };
}

std::vector<std::pair<std::string, size_t>> LiveTally::figures() const {
    return {{"resident", residentBytes}, {"heap", heapBytes},    {"objects", objects}, {"routines", routines},
            {"tweens", tweens},          {"textures", textures}, {"units", units},     {"skills", skills},
            {"skillParts", skillParts},  {"effects", effects}};
}

std::vector<std::string> growthBeyond(const LiveTally& earlier, const LiveTally& later, double share) {
    std::vector<std::string> grown;
    const auto before = earlier.figures(), after = later.figures();
    // Figures are paired by position, which works because both lists come from the same method.
    for (size_t i = 0; i < before.size(); ++i) {
        const auto& [name, was] = before[i];
        const size_t is = after[i].second;
        // Growth has to exceed the share: at 0.02, a rise from 100 to 101 is passed over, and one
        // to 103 is reported as +3.0 %. From zero, any rise is reported, shown as 100 % to avoid a
        // division by zero.
        if (double(is) > double(was) * (1 + share))
            grown.push_back(fmt::format("{} grew from {} to {} ({:+.1f} %)", name, was, is,
                                        was ? 100.0 * (double(is) / double(was) - 1) : 100.0));
    }
    return grown;
}

LogMeter::LogMeter(std::filesystem::path folder)
    : m_folder(std::move(folder)),
      m_listener([this](engine::LogLevel, std::string_view line) { m_heard += line.size() + 1; }) {
    engine::logToFile(m_folder / "zorvek.log");
}

LogMeter::~LogMeter() { engine::logToFile({}); }

// With the error code, a folder that cannot be opened gives 0 instead of an exception. Subfolders
// are not entered.
size_t LogMeter::bytesOnDisk() const {
    size_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

int fightBattles(Driver& ui, devserver::Server& server, int battles, const std::function<void(int)>& each) {
    // The manager is looked up anew at each check, since it may be absent between battles.
    const auto manager = [] { return BattleManager::inst(); };
    const auto setUp = [&] { return manager() && manager()->m_IsStart; };
    ui.waitUntil("a battle to be set up", setUp, BattleLimitSeconds);
    int results = 0;
    for (int fought = 0; fought < battles;) {
        ui.waitUntil(
            fmt::format("battle {} to end", fought + 1), [&] { return !setUp() || manager()->m_IsGameOver; },
            BattleLimitSeconds);
        const bool ended = setUp() && manager()->m_IsGameOver;
        // The old battle has to be seen going first; otherwise the next wait would be met at once
        // by the battle that has just ended.
        ui.waitUntil(fmt::format("battle {} to be set up", fought + 2), [&] { return !setUp(); }, BattleLimitSeconds);
        ui.waitUntil(fmt::format("battle {} to be set up", fought + 2), setUp, BattleLimitSeconds);
        // The results are counted before the record is cleared, and also for a battle that
        // vanished without being over. Such a battle does not raise `fought`.
        results += int(server.requests("/battle/reward").size());
        server.forgetRequests();
        if (!ended) continue;
        each(++fought);
    }
    return results;
}

}  // namespace support
