#pragma once

#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/skill.h"
#include "battle/view/battle_unit.h"
#include "data/spirit.h"
#include "engine/core/random.h"
#include "tests/support/game/master_fixture.h"

/// A battle without scene or server, on an empty master database: make fighters, give them skills, `deploy`, `run`.
/// Without parameter 40 nobody evades or lands a critical hit. Results go nowhere; they are kept in `requests`.
class BattleFixture : public MasterFixture {
public:
    using Team = Unit::Team;

    struct Stats {
        int64_t attack = 100, defence = 0, hp = 1000;
    };

    /// Logs the casts ("P0 casts 12") and hits ("E1 takes 100") of fighters named by side and slot, and keeps what
    /// each fighter's widget was last told ("900/1000").
    struct Recorder : BattlePresentation {
        void openCutIn(const Skill_PlayBase& skill) override;
        void showHit(const Unit& victim, int64_t damage) override;
        void showHp(BattleUnit& view) override;

        std::vector<std::string> events;
        std::map<std::string, std::string> shownHealth;
    };

    BattleFixture();

    /// Adds a character to a side's roster, in the next line-up slot. It is named "P0", "E0" and so on.
    UnitPtr addUnit(Team team, Stats stats);
    UnitPtr addUnit(Team team) { return addUnit(team, {}); }
    /// Mounts a new card in the next slot of the character's board.
    static SpiritCardPtr addCard(const UnitPtr& carrier);

    /// Inserts a `devide_skill` row and gives its id as a skill key. Columns are named without "devide_skill_"; unless
    /// they say otherwise the part is a certain, basic attack on the first opponent.
    std::string part(const JsonObject& columns = {});
    /// The columns of a part that fires on a trigger key such as 1430, added to `columns`.
    static JsonObject on(int key, JsonObject columns = {});
    /// A skill whose first part has a trigger is filed as a passive one, any other as an active one.
    static SkillPtr addSkill(const UnitPtr& owner, const std::string& key);
    static SkillPtr addSkill(const SpiritCardPtr& owner, const std::string& key);

    /// Puts both rosters on the field, as at the start of the first turn. From here on, use `player` and `enemy`.
    void deploy();
    UnitPtr player(int slot = 0) const { return battle->m_Array_PlayerUnit.at(slot)->m_Unit; }
    UnitPtr enemy(int slot = 0) const { return battle->m_Array_EnemyUnit.at(slot)->m_Unit; }

    /// Steps frames until the routine has ended, and gives their number.
    int run(Routine routine);
    /// A full cast of one of a fighter's skills.
    void cast(const SkillPtr& skill);
    /// Fights until the battle is decided or this turn is over, and gives the frames. No next battle follows.
    int fight(int lastTurn);
    /// What the recorder has logged since the last call.
    std::vector<std::string> events() { return std::exchange(recorder->events, {}); }

    Ref<BattleManager> battle;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    /// The path and body of each request sent.
    std::vector<std::pair<std::string, Json>> requests;

private:
    int m_lastPart = 0;
};
