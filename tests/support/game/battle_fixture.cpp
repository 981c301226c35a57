/*
 * Sets up a battle in memory and plays it frame by frame. Units, cards and skills are added first,
 * deploy then places the rosters and marks the battle as started, and cast and fight hand the
 * battle's routines to run, which steps the engine until they end. What happens is gathered on the
 * side: the recorder logs casts, hits and health, and a listener keeps the HTTP requests.
 */
#include "tests/support/game/battle_fixture.h"

#include "battle/skill_factory.h"
#include "engine/net/http.h"
#include "engine/platform/settings.h"

namespace {

constexpr int AttackType = 600;
constexpr int MostFrames = 100000;
const std::string NoServer = "http://127.0.0.1:1/v1";

// The first part alone decides how the whole skill is filed, so a skill needs at least one part. A
// passive skill also has each part listed under its trigger key, where parts that share a key keep
// their order.
SkillPtr file(CharacterRecord& owner, std::vector<SkillPtr>& allSkills, const SkillPtr& skill) {
    allSkills.push_back(skill);
    if (skill->m_List_Devide_skill.front()->devide_skill_condition_target == 0) {
        owner.m_List_Active_Skill.push_back(skill);
        return skill;
    }
    owner.m_List_Passive_Skill.push_back(skill);
    for (const auto& part : skill->m_List_Devide_skill)
        (*owner.m_Dic_Situation_Skill)[part->triggerKey()].push_back(part);
    return skill;
}

}  // namespace

void BattleFixture::Recorder::openCutIn(const Skill_PlayBase& skill) {
    BattlePresentation::openCutIn(skill);
    events.push_back(concat(skill.m_Unit->m_character_name, " casts ", skill.m_ID));
}

void BattleFixture::Recorder::showHit(const Unit& victim, int64_t damage) {
    events.push_back(concat(victim.m_character_name, " takes ", damage));
}

// Each call overwrites the entry, so only the latest health per name remains.
void BattleFixture::Recorder::showHp(BattleUnit& view) {
    const Unit& unit = *view.m_Unit;
    shownHealth[unit.m_character_name] = concat(unit.m_character_Current_hp, "/", unit.m_character_final_hp);
}

BattleFixture::BattleFixture() : battle(Node::create("BattleManager")->add<BattleManager>()) {
    setConsoleLogLevel(LogLevel::Error);
    setSetting("game_server", NoServer);
    // A fixed seed gives each fixture the same random sequence from its start.
    service<Random>().seed(1);
    battle->setPresentation(recorder);
    httpRequestSent().add(battle.get(), [this](const HttpRequest& request) {
        // The base address is cut off, so a request is kept as a path such as `/battle/reward`. A
        // URL shorter than the base would make substr throw.
        requests.emplace_back(request.url.substr(NoServer.size()), Json::tryParse(request.body));
    });
}

UnitPtr BattleFixture::addUnit(Team team, Stats stats) {
    auto& roster = team == Team::PLAYER ? battle->m_List_PlayerUnit : battle->m_List_EnemyUnit;
    const auto unit = std::make_shared<Unit>();
    unit->Create();
    unit->m_Team = team;
    // The roster's size is read before the unit joins it, so the first player is P0 with line-up
    // position 0 and the next is P1 with 1.
    unit->m_character_name = concat(team == Team::PLAYER ? "P" : "E", roster.size());
    unit->m_Organization_SortOrder = unit->m_Organization_SortOrder_Battle = int(roster.size());
    unit->m_character_final_attack = stats.attack;
    unit->m_character_final_defense = stats.defence;
    unit->m_character_final_hp = stats.hp;
    return roster.emplace_back(unit);
}

SpiritCardPtr BattleFixture::addCard(const UnitPtr& carrier) {
    SpiritBoard& board = *carrier->m_SpiritBoard;
    // The count is raised before it serves as key: on a board that counts 0, the first card gets
    // key 1.
    return board.m_Dic_SpiritCard[++board.m_SlotCnt] = std::make_shared<SpiritCard>();
}

std::string BattleFixture::part(const JsonObject& columns) {
    JsonObject row{{"devide_skill_id", ++m_lastPart},
                   {"refernce_devide_skill_type", AttackType},
                   {"devide_skill_target_choice_array", 3},
                   {"devide_skill_target_choice", 6},
                   {"devide_skill_option_ID_1", 1},
                   {"devide_skill_option_value_1", 0},
                   {"devide_skill_option_probability_1", 10000}};
    for (const auto& [name, value] : columns) {
        // `type` becomes `refernce_devide_skill_type`, while `option_value_1` becomes
        // `devide_skill_option_value_1`. A given column replaces the default of the same name.
        const bool isReference = name == "type" || name.starts_with("option_category");
        row[concat(isReference ? "refernce_" : "", "devide_skill_", std::string(name))] = value;
    }
    insert("devide_skill", row);
    return concat(m_lastPart);
}

// Key 1430 is split into 1, 4, 3 and 0, and 14312 into 1, 4, 3 and 12, as the last column takes
// all remaining digits. A key needs at least three digits, or the last substr throws. These four
// columns overwrite any already given.
JsonObject BattleFixture::on(int key, JsonObject columns) {
    const std::string digits = concat(key);
    columns["condition_target"] = digits.substr(0, 1);
    columns["condition"] = digits.substr(1, 1);
    columns["condition_value_1"] = digits.substr(2, 1);
    columns["condition_value_2"] = digits.substr(3);
    return columns;
}

SkillPtr BattleFixture::addSkill(const UnitPtr& owner, const std::string& key) {
    return file(*owner, owner->m_List_Skill, SkillFactory::Create(1, true, "devide_skill", key, owner, nullptr));
}

SkillPtr BattleFixture::addSkill(const SpiritCardPtr& owner, const std::string& key) {
    return file(*owner, owner->m_List_SpiritSkill_PlayBase,
                SkillFactory::Create(1, true, "devide_skill", key, nullptr, owner));
}

void BattleFixture::deploy() {
    run(battle->PoolAllDestory());
    run(battle->Init_());
    battle->UnitBattleInit();
    battle->UnitArrangement();
    for (const Team team : {Team::PLAYER, Team::ENEMY}) {
        for (int slot = 0; slot < BattleManager::FieldSlots; ++slot) {
            // Only occupied slots are entered, in ascending order.
            if (battle->side(team).field.at(slot)) battle->side(team).liveSlots.push_back(slot);
        }
    }
    battle->m_Turn = 1;
    battle->m_IsStart = true;
    battle->m_IsGameOver = false;
}

// A routine that is over as soon as it is started gives 0. The frame limit turns one that never
// ends into an exception instead of a hanging test.
int BattleFixture::run(Routine routine) {
    const RoutineHandle running = battle->startRoutine(std::move(routine));
    int frames = 0;
    for (; running.running(); ++frames) {
        if (frames == MostFrames) throw std::runtime_error("the routine does not end");
        engine.step();
    }
    return frames;
}

void BattleFixture::cast(const SkillPtr& skill) {
    run(skill->Skill_Using(battle, false, false, 0, false, battle->m_Is_Skip, battle->Get_LiveUnit(Team::PLAYER),
                           battle->Get_LiveUnit(Team::ENEMY)));
}

int BattleFixture::fight(int lastTurn) {
    battle->m_TurnOverNumber = lastTurn;
    const int frames = run(battle->BattleEvent());
    // Outstanding requests are waited for and one more frame passes before the battle's routines
    // are stopped. That extra frame is not in the returned number.
    waitForHttp();
    engine.step();
    battle->stopAllRoutines();
    return frames;
}
