#include "tests/support/game/random_play.h"

#include "data/master.h"
#include "data/user_data.h"
#include "devserver/good.h"
#include "engine/core/event.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/held_state.h"
#include "tests/support/game/random_player.h"
#include "tests/support/game/veteran.h"

namespace support {
namespace {

/// Lines of the held state in which the client holds more (or, below 0, less) than the server, because no answer has
/// told it yet, at most by these amounts.
using Untold = std::map<std::string, int64_t>;

/// Follows what the client has not been told since the last answer that tells it: a frame at whose end the part of the
/// holdings that such an answer brings has changed took that part from an answer, and the count starts anew.
template <class Told>
class UntoldSince : public engine::System {
public:
    const Untold& untold() const { return m_untold; }

protected:
    explicit UntoldSince(Told told) : m_told(std::move(told)) {}

    void add(const std::string& line, int64_t amount) { m_untold[line] += amount; }
    void told(const Told& now) {
        if (now == m_told) return;
        m_told = now;
        m_untold.clear();
    }

private:
    Told m_told;
    Untold m_untold;
};

/// The gold of the awakenings that the client has not been told it paid. An awakening's answer carries no profile, so
/// the client keeps its gold until the next answer that brings one. An awakened record adds what its step costs, and
/// a frame in which the client's gold changes took a profile from an answer, which then counts as later than that
/// frame's awakenings, so that the sum never exceeds what is unpaid.
class UnpaidAwakenings : public UntoldSince<int64_t> {
public:
    UnpaidAwakenings() : UntoldSince(userData().m_Info.game_money) { endFrame(); }

    void endFrame() override {
        const UserData& user = userData();
        for (const UnitPtr& unit : user.m_List_TotalUnit) follow(false, *unit);
        for (const SpiritCardPtr& card : user.m_List_TotalSpirit) follow(true, *card);
        told(user.m_Info.game_money);
    }

private:
    void follow(bool isSpirit, const CharacterRecord& record) {
        const auto known =
            m_levels.try_emplace({isSpirit, record.m_character_ID}, record.m_character_awaken_level).first;
        for (int& level = known->second; level < record.m_character_awaken_level; ++level) {
            add(GoldLine,
                masterAside()
                    .scalar<int64_t>("SELECT step.char_ability_add_point_mat_gold FROM char_ability_add_point_mat step "
                                     "JOIN character ON step.refernce_char_ability_add_point_mat_grade_const_ID = "
                                     "character.character_rarity WHERE character.character_ID = ? AND "
                                     "step.char_ability_add_point_mat_awaken_level = ? AND "
                                     "step.char_ability_add_point_mat_awaken_part = 11",
                                     record.m_character_ID, level)
                    .value_or(0));
        }
        known->second = record.m_character_awaken_level;
    }

    static constexpr const char* GoldLine = "info.game_money";
    /// By kind (spirit or not) and id.
    std::map<std::pair<bool, int>, int> m_levels;
};

/// The goods of the bosses won that the client has not been told it holds. The answer of a boss fight or sweep carries
/// no counts, so the client lacks what the boss paid besides gold, gear and jewels (its stones and books, and on the
/// first clear of its stage that clear's goods) until the next answer that brings the consumables. A boss counts from
/// the frame in which its request is sent: every answer taken in that frame was written before the server had it.
class UnpaidBossGoods : public UntoldSince<CountMap> {
public:
    UnpaidBossGoods()
        : UntoldSince(userData().m_Dic_consume_item),
          m_listener(engine::httpRequestSent().add([this](const engine::HttpRequest& request) { sent(request); })) {}
    ~UnpaidBossGoods() override { engine::httpRequestSent().remove(m_listener); }
    UnpaidBossGoods(const UnpaidBossGoods&) = delete;
    UnpaidBossGoods& operator=(const UnpaidBossGoods&) = delete;

    void endFrame() override {
        told(userData().m_Dic_consume_item);
        for (const devserver::Good& good : m_sentThisFrame) add(concat("item.", good.id), -good.count);
        m_sentThisFrame.clear();
    }

private:
    void sent(const engine::HttpRequest& request) {
        const bool fought = request.url.ends_with("/battle/bossreward"),
                   swept = request.url.ends_with("/battle/bossSweep");
        const Json body = Json::tryParse(request.body);
        if (!(swept || (fought && body["win"].asBool()))) return;
        const int stage = body["stage_num"].asInt();
        pay(stage, "boss_goods");
        if (!std::ranges::count(userData().m_Info.boss_clear, stage) && m_firstCleared.insert(stage).second)
            pay(stage, "first_clear");
    }

    /// Goods that the client takes from the answer itself (currencies, jewels, gear) have no count line to allow.
    void pay(int stage, const char* column) {
        const auto goods = masterAside().scalar<std::string>(
            concat("SELECT ", column, " FROM stage_reward WHERE stage_id = ?"), stage);
        std::ranges::copy(devserver::parseGoods(goods.value_or("")), std::back_inserter(m_sentThisFrame));
    }

    engine::Event<const engine::HttpRequest&>::Id m_listener;
    devserver::Goods m_sentThisFrame;
    std::set<int> m_firstCleared;
};

/// Why the client after long play may differ from a fresh login in a line; empty where it must not.
class IntendedDifferences {
public:
    IntendedDifferences(const HeldState& played, const HeldState& fresh, const Untold& awakenings,
                        const Untold& bossGoods) {
        // The client keeps the gold that the awakenings since the last answer with a profile cost.
        allow(played, fresh, awakenings, "an awakening's answer carries no profile; the next answer with one does");
        // A boss reward's answer carries no counts, so the goods that a boss pays show only after the next answer
        // that does: the client may lack at most what the bosses won since paid.
        allow(played, fresh, bossGoods, "a boss reward's answer carries no counts; the next answer with them does");
        // The board change popup takes a board off on the client and only logs the answer, in which the server has
        // put the hero's basic board back on. Until the next login the hero wears nothing, and lacks that board's
        // cards, stats and power.
        for (const auto& [key, board] : played) {
            if (!key.starts_with("character ") || !key.ends_with(".board") || !board.empty()) continue;
            const std::string hero = key.substr(0, key.size() - std::string_view(".board").size());
            m_unboarded.push_back(hero + ".");
            const std::string id = hero.substr(std::string_view("character ").size());
            for (const auto& [freshKey, value] : fresh) {
                if (freshKey.starts_with("board ") && contains(value, concat(" worn by ", id, " ")))
                    m_boards.push_back(freshKey);
                if (freshKey.starts_with("spirit ") && freshKey.ends_with(".on") && value.ends_with(" of " + id))
                    m_cards.push_back(freshKey);
            }
        }
        // A growth screen weighs a hero's power from the stats summed with its cards', where a login adds the
        // cards' own powers to the hero's: the two round apart by a point or so per weighed stat and card.
        for (const auto& [key, power] : played) {
            if (!key.starts_with("character ") || !key.ends_with(".power") || !fresh.contains(key)) continue;
            const std::string hero = key.substr(0, key.size() - std::string_view(".power").size());
            const int64_t apart = std::abs(std::stoll(power) - std::stoll(fresh.at(key)));
            if (apart == 0 || !fresh.contains(hero + ".final") ||
                played.at(hero + ".final") != fresh.at(hero + ".final"))
                continue;
            if (apart <= RoundingPerCard * (1 + cardsOn(fresh, hero.substr(std::string_view("character ").size())))) {
                m_rounded.push_back(key);
                m_roundedApart += apart;
            }
        }
        for (const char* lineUp : {"line-up power", "league line-up power"}) {
            if (played.contains(lineUp) && fresh.contains(lineUp) &&
                std::abs(std::stoll(played.at(lineUp)) - std::stoll(fresh.at(lineUp))) <= m_roundedApart)
                m_roundedLineUps.push_back(lineUp);
        }
    }

    std::string reasonFor(const std::string& key) const {
        const auto among = [&](const std::vector<std::string>& keys) {
            return std::ranges::find(keys, key) != keys.end();
        };
        if (key == "info.login_datetime" || key == "info.today_first_login") return "the second login is another login";
        if (unboardedLine(key) || among(m_boards) || among(m_cards) ||
            (!m_unboarded.empty() && key.ends_with("line-up power")))
            return "a board taken off in the board change popup, whose answer is only logged";
        if (const auto untold = m_untold.find(key); untold != m_untold.end()) return untold->second;
        if (among(m_rounded) || (m_roundedApart > 0 && among(m_roundedLineUps)))
            return "a growth screen weighs the power from the summed stats, a login adds the cards' powers";
        return "";
    }

private:
    static constexpr int RoundingPerCard = 10;

    static int64_t countIn(const HeldState& state, const std::string& key) {
        return state.contains(key) ? std::stoll(state.at(key)) : 0;
    }

    /// Lines in which the client is apart from the restart on the side of what it was not told, and by no more.
    void allow(const HeldState& played, const HeldState& fresh, const Untold& untold, const char* reason) {
        for (const auto& [key, most] : untold) {
            const int64_t apart = countIn(played, key) - countIn(fresh, key);
            if (apart != 0 && (apart > 0) == (most > 0) && std::abs(apart) <= std::abs(most)) m_untold[key] = reason;
        }
    }

    /// A line of an unboarded hero that the board's cards give to: the board itself, the added and final stats and
    /// the power. Level, base stats and worn pieces owe nothing to the board, and must still agree.
    bool unboardedLine(const std::string& key) const {
        return std::ranges::any_of(m_unboarded, [&](const std::string& hero) {
            if (!key.starts_with(hero)) return false;
            const std::string_view line = std::string_view(key).substr(hero.size());
            return line == "board" || line == "added" || line == "final" || line == "power";
        });
    }

    static int cardsOn(const HeldState& state, const std::string& heroId) {
        return int(std::ranges::count_if(state, [&](const auto& line) {
            return line.first.starts_with("spirit ") && line.first.ends_with(".on") &&
                   line.second.ends_with(" of " + heroId);
        }));
    }

    std::vector<std::string> m_unboarded, m_boards, m_cards, m_rounded, m_roundedLineUps;
    std::map<std::string, std::string> m_untold;
    int64_t m_roundedApart = 0;
};

}  // namespace

RandomPlay::RandomPlay() {
    makeVeteran(server, userId, 20);
    grant("301x5000000 302x50000 80x50 70x20 83x5 74x5 50x20 101005x5 101009x30 130002x5 400501x5 1005 1008 20002");
}

RandomPlayOutcome RandomPlay::playAndCompare(int actions, uint64_t seed) {
    RandomPlayOutcome outcome;
    logInAndWatch();
    const auto start = std::chrono::steady_clock::now();
    {
        RandomPlayer player(ui, seed, [this](int64_t seconds) { passTime(seconds); });
        try {
            player.play(actions);
        } catch (const std::exception& error) {
            outcome.failure = error.what();
        }
        outcome.tally = player.tally();
        outcome.actions = player.actions();
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outcome.failure.empty()) compareWithAFreshLogin(outcome);
    return outcome;
}

void RandomPlay::logInAndWatch() {
    logIn();
    engine::service<UnpaidAwakenings>();
    engine::service<UnpaidBossGoods>();
}

void RandomPlay::compareWithAFreshLogin(RandomPlayOutcome& outcome) {
    ui.settle();
    const HeldState played = heldState();
    const Untold awakenings = engine::service<UnpaidAwakenings>().untold();
    const Untold bossGoods = engine::service<UnpaidBossGoods>().untold();
    logIn();
    const HeldState fresh = heldState();
    const IntendedDifferences intended(played, fresh, awakenings, bossGoods);
    for (const std::string& difference : differences(played, fresh)) {
        const std::string reason = intended.reasonFor(difference.substr(0, difference.find(": ")));
        if (reason.empty()) {
            outcome.unintended.push_back(difference);
        } else {
            outcome.intended.push_back(fmt::format("{} ({})", difference, reason));
        }
    }
}

}  // namespace support
