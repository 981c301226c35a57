#pragma once

#include <gmock/gmock.h>

#include "data/holdings.h"
#include "tests/support/game/master_fixture.h"

/// A few characters, a spirit, a sword with its jewel and a board, and a login answer that uses them all.
class SampleGame : public testing::Test, public MasterFixture {
protected:
    static constexpr int Hero = 1001, Friend = 1002, Spirit = 20001, Sword = 5001, Ruby = 6001;

    SampleGame();

    static loginRes answerOf(std::string_view data);
    static void logIn();
    static Character grown(int id, int strength);
    static void addText(std::string_view table, const JsonValue& id, std::string_view english);

    DataManager& store = dataManager();
    UserData& user = userData();
    std::string log;

private:
    LogListener m_listener{[this](LogLevel, std::string_view line) { log.append(line).append("\n"); }};
};

std::vector<int> idsOf(const auto& records) {
    std::vector<int> ids;
    for (const auto& record : records) ids.push_back(record->m_character_ID);
    return ids;
}
