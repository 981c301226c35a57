/*
 * Runs the whole battle loop in simulated time against a local server and a copy of the sample
 * content, and checks what it sends, shows, logs and stores. Loop builds that world, login()
 * brings in an account, start() launches the loop and until() steps the engine until a condition
 * holds. A new start is announced once the battle before it is over, so the tests use
 * untilNextStart() to wait for a result. Faults set on the server and edits of the master break
 * the loop on purpose.
 */
#include <gmock/gmock.h>

#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/rewards.h"
#include "battle/skill.h"
#include "battle/view/battle_unit.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master.h"
#include "data/query_log.h"
#include "data/spirit.h"
#include "devserver/api.h"
#include "devserver/battles.h"
#include "devserver/server.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Team = Unit::Team;

// Writes the calls down as text in the order they come; hits have their own list, by which whole
// battles are compared.
struct Display : BattlePresentation {
    void showCountdown(int seconds) override { shown.push_back(concat("wait ", seconds)); }
    // Gives true once for each time a test sets the flag, so the battle after it is not a quick
    // boss fight as well.
    bool takeBossRequest() override { return std::exchange(quickBoss, false); }
    void reloadIdleReward() override { shown.push_back("reload"); }
    void refreshBattleInfo() override { ++starts; }
    void showHit(const Unit& victim, int64_t damage) override {
        hits.push_back(concat(victim.m_character_name, damage));
    }
    void beginLevelUp(int level) override { shown.push_back(concat("level ", level)); }
    void showPickup(const std::string& text) override { shown.push_back(text); }
    void showBossResult(bool won, int64_t gold, int64_t, const std::vector<ItemPtr>& items) override {
        shown.push_back(concat("boss ", won, " ", gold));
        for (const auto& item : items) prizes.push_back(item->m_ID);
    }
    void showLeagueWin(const LeagueResult& result) override {
        shown.push_back(concat("league ", result.rankBefore, ">", result.rankAfter, " ", result.leaguePoints));
    }

    std::vector<std::string> shown, hits;
    std::vector<int> prizes;
    int starts = 0;
    bool quickBoss = false;
};

/// The idle loop without a scene, on the sample content and against the local server.
struct Loop : testing::Test {
    // The server address is set before the DataManager exists, and the manager before
    // restoreMaster(), which reaches it through dataManager(). The fixed seed makes the draws
    // repeat from run to run.
    Loop() {
        setConsoleLogLevel(LogLevel::Error);
        setSetting("game_server", server.origin() + "/v1");
        Node::create("DataManager")->add<DataManager>();
        restoreMaster();
        userData().option.language.lanInGame = Language::EN;
        battle->setPresentation(screen);
        service<Random>().seed(1);
    }

    void login(int starter = 1001) {
        const std::string id = server.createAccount("Tester", starter);
        server.request("/battle/start", {{"id", id}, {"stage_num", 1}});
        takeAccount();
    }

    static std::filesystem::path masterFile() { return profileFolder() / "DB.sqlite"; }

    /// The sample master, opened as the game opens it.
    static void restoreMaster() {
        // The connection is given up before its file is overwritten, and a new one is opened
        // afterwards.
        dataManager().setDatabase({});
        std::filesystem::copy_file(shareFolder() / "content/DB.sqlite", masterFile(),
                                   std::filesystem::copy_options::overwrite_existing);
        dataManager().setDatabase(Database(masterFile()));
    }

    /// Changes the master through a connection of the test's own, so that the game's reads only what the game reads.
    static void editMaster(const std::string& script) {
        dataManager().setDatabase({});
        // This connection is a temporary and is gone at the end of the statement, before the game
        // opens its own again.
        Database(masterFile(), Database::Access::Write).execute(script);
        dataManager().setDatabase(Database(masterFile()));
    }

    // Applies the account as it stands on the server, in the shape of an ordinary answer. Tests
    // that change holdings with server.edit() call it again to bring the change into the game's
    // copy.
    void takeAccount() {
        JsonObject answer;
        server.edit(
            [&](devserver::Call& call) { answer["data"] = devserver::answer(call, devserver::with::Everything); });
        applyHoldings(readAnswer<Response>(Json(answer)), Holdings::All);
    }

    /// Gives the seconds that it took.
    double until(const std::function<bool()>& condition) {
        // Measured on the engine's clock, so the limit of ten minutes is simulated time. Requests
        // are waited for before each step, so a slow answer does not add to the seconds.
        const double began = engine.clock().time;
        while (!condition()) {
            if (engine.clock().time > began + 600) throw std::runtime_error("the loop has stopped");
            waitForHttp();
            engine.step();
        }
        return engine.clock().time - began;
    }

    // The count is copied when the lambda is made; the live count compared with itself would never
    // be greater.
    double untilNextStart() {
        return until([&, before = screen->starts] { return screen->starts > before; });
    }
    void wait(double seconds) {
        until([&, end = engine.clock().time + seconds] { return engine.clock().time >= end; });
    }
    void start() { battle->startRoutine(battle->BattleStart()); }

    // Reading the paths also forgets them, so the next call tells of later requests alone.
    std::vector<std::string> paths() {
        std::vector<std::string> sent;
        for (const auto& request : server.requests()) sent.push_back(request.path);
        server.forgetRequests();
        return sent;
    }

    // Replaces the server's answer for this path. Each such answer carries an auth text, which one
    // test looks for in the log.
    void answerWith(const std::string& path, const JsonObject& data, int code = 200) {
        const JsonObject answer{{"code", code}, {"auth", "secret-auth"}, {"data", data}};
        server.command("fault", {{"path", path}, {"type", "replace"}, {"body", jsonText(answer)}});
    }

    // Sets up a match as if one had been chosen. Place 3 of the opponent comes back as index 3 of
    // the enemy array, and the id is what the reward request has to send.
    void launchLeague() {
        const auto opponent = dataManager().Unit_Create(Team::ENEMY, 30001, true);
        opponent->m_Organization_SortOrder_Battle = 3;
        battle->m_List_pvpUnit = {opponent};
        battle->m_match_id_temp = "rival";
        battle->m_IsPvp = true;
    }

    // Counts the lines that contain the part; errors are left out, as the listener keeps them in
    // another list.
    int logged(std::string_view part) const {
        return int(std::ranges::count_if(log, [&](const std::string& line) { return contains(line, part); }));
    }

    // The first member, so it is destroyed last, after the engine and the battle that talk to it.
    devserver::Server server{{.seed = 1, .frozenTime = 1'800'000'000}};
    Engine engine;
    Ref<BattleManager> battle = Node::create("BattleManager")->add<BattleManager>();
    std::shared_ptr<Display> screen = std::make_shared<Display>();
    std::vector<std::string> log, errors;
    // The last member, so it stops listening before the two lists it writes to are gone.
    LogListener listener{[this](LogLevel level, std::string_view line) {
        (level == LogLevel::Error ? errors : log).emplace_back(line);
    }};
};

TEST_F(Loop, BattlesFollowOneAnotherThroughTheStagesRowsAndPayOut) {
    login();
    const auto hero = userData().m_List_PlayerUnit.at(0);
    const int64_t attack = hero->m_character_final_attack, gold = userData().m_Info.game_money;
    const size_t equipment = userData().m_Dic_Equipment.size();
    userData().m_next_start_sec = 3;
    start();
    EXPECT_NEAR(until([&] { return battle->m_IsStart; }), 3, 0.2);
    EXPECT_THAT(std::exchange(screen->shown, {}), ElementsAre("wait 3", "wait 2", "wait 1"));

    std::vector<int> rows;
    size_t objects = 0;
    for (int i = 0; i < 8; ++i) {
        // At this moment the id still names the row of the battle just fought, as the next one has
        // yet to choose. So eight rounds give eight results, with the rows running from 101 to 103
        // and around.
        untilNextStart();
        rows.push_back(battle->m_Enemy_deploy_ID);
        // Counted after the first battle, when what stays for good has been made. Seven more
        // battles must not leave a single object behind.
        if (i == 0) objects = Object::liveCount();
    }
    EXPECT_THAT(rows, ElementsAre(101, 102, 103, 101, 102, 103, 101, 102));
    EXPECT_EQ(Object::liveCount(), objects);
    EXPECT_THAT(paths(), testing::AllOf(testing::SizeIs(8), testing::Each("/battle/reward")));
    EXPECT_GT(userData().m_Info.game_money, gold);
    EXPECT_EQ(userData().m_Info.game_money, server.account().info.game_money);
    EXPECT_EQ(userData().m_Dic_Equipment.size(), server.account().equipment.size());
    EXPECT_THAT(screen->shown,
                testing::Contains(testing::EndsWith(" X 1")).Times(int(userData().m_Dic_Equipment.size() - equipment)));
    EXPECT_THAT(screen->shown, testing::Contains("level 1").Times(1));
    EXPECT_GT(hero->m_character_final_attack, attack);
    // Each fighter's turn begins by emptying its lists of whom it hit, who hit it and whom it felled.
    EXPECT_GE(logged("배틀: 초기화"), logged(" 턴 시작"));
    EXPECT_GT(logged(" 턴 시작"), 0);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Loop, ABattleLeavesTheOwnedCharactersAloneAndTheSameSeedRepeatsIt) {
    login(1002);
    userData().m_Info.active_stage = 4;
    const auto hero = userData().m_List_PlayerUnit.at(0);
    const auto state = [&] {
        return concat(hero->m_character_final_attack, " ", hero->m_character_final_defense, " ",
                      hero->m_character_Current_hp, " ", hero->m_Dic_Passive.size(), " ", hero->m_Hit_Unit.size());
    };
    const std::string before = state();
    // Row 0 makes the walk begin anew, so each fight meets the same enemies. The reward is
    // refused, since a paid one would change the account and with it the next fight.
    const auto fight = [&](int seed) {
        service<Random>().seed(seed);
        battle->m_Enemy_deploy_ID = 0;
        battle->m_IsGameOver = false;
        server.command("fault", {{"path", "/battle/reward"}, {"type", "refuse"}});
        start();
        until([&] { return battle->m_IsGameOver; });
        // One second is less than the five after which a refused battle starts over, so no hit of
        // another battle gets into the list.
        wait(1);
        return std::exchange(screen->hits, {});
    };
    const auto first = fight(5);
    EXPECT_NE(fight(6), first);
    EXPECT_EQ(fight(5), first);
    EXPECT_EQ(state(), before);
}

TEST_F(Loop, ALevelUpCountsEachCharactersSpiritsOnce) {
    login();
    // Each worn board gets the spirit whose id is the wearer's plus 19000, so 1002 gets 20002,
    // which is added here. With 99 experience the first win already raises the level.
    server.edit([](devserver::Call& call) {
        for (const int id : {1002, 20002}) devserver::addCharacter(call, id);
        for (auto& board : call.account().boards) {
            if (board.wearer != 0) board.slots.at(0).spirit = board.wearer + 19000;
        }
        call.info().user_exp = 99;
    });
    userData().m_List_TotalSpiritBoard.clear();
    takeAccount();
    start();
    untilNextStart();
    ASSERT_EQ(userData().m_Info.user_level, 2);
    for (const int id : {1001, 1002}) {
        const auto unit = dataManager().FindUnitID(id);
        const int64_t attack = unit->m_character_final_attack;
        // Unit_SetData() leaves the unit without its spirits' share and SUM_Status() adds it once.
        // If that gives the attack found after the level-up, the level-up had counted the share
        // once as well.
        dataManager().Unit_SetData(unit);
        EXPECT_LT(unit->m_character_final_attack, attack) << id;
        dataManager().SUM_Status(unit);
        EXPECT_EQ(unit->m_character_final_attack, attack) << id;
    }
}

// Calls the line-up directly, without a battle. A win goes on to the next row, a loss keeps the
// row and the very same units, and another stage begins at its first row even after a loss.
TEST_F(Loop, TheRowWalkRepeatsALossAndStartsOverAtAnotherStage) {
    login();
    const auto next = [&](int stage, bool won) {
        userData().m_Info.active_stage = stage;
        battle->m_IsVictory = won;
        battle->startRoutine(battle->EnemyUnitCreate());
        return battle->m_Enemy_deploy_ID;
    };
    EXPECT_EQ(next(1, true), 101);
    EXPECT_EQ(next(1, true), 102);
    const auto enemies = battle->m_List_EnemyUnit;
    EXPECT_EQ(next(1, false), 102);
    EXPECT_EQ(battle->m_List_EnemyUnit, enemies);
    EXPECT_EQ(next(2, false), 201);
    EXPECT_EQ(next(1, true), 101);

    battle->m_Enemy_deploy_ID = 2002;
    EXPECT_EQ(next(20, true), 2003);
    ASSERT_EQ(battle->m_List_EnemyUnit.size(), 8u);
    const auto last = battle->m_List_EnemyUnit.back();
    EXPECT_EQ(last->m_Organization_SortOrder, 7);
    EXPECT_EQ(last->m_Level, 20);
    log.clear();
    // Created alone, the same enemy has less health than the one in the line-up, so lining up adds
    // to it. The log was cleared just before, hence log[0] is the first query of this creation.
    const UnitPtr again = battle->EnemyCreate("enemy_deploy", 8);
    EXPECT_GT(last->m_character_final_hp, again->m_character_final_hp);
    EXPECT_FALSE(last->m_List_Active_Skill.empty());
    // Its creation logs where the enemy is described, its passive query and each skill key.
    ASSERT_FALSE(log.empty());
    const auto reference =
        Database(masterFile())
            .first("SELECT refernce_enemy_deploy_enemy_column_id_8 FROM enemy_deploy WHERE enemy_deploy_id = ?", 2003);
    ASSERT_TRUE(reference);
    EXPECT_EQ(log[0],
              "배틀: SELECT _index_name, table_index_column_name FROM index_column WHERE table_index_id IN "
              "(SELECT refernce_enemy_deploy_enemy_column_id_8 FROM enemy_deploy WHERE enemy_deploy_id = 2003)");
    const auto source = findIndexColumn((*reference)[0], RepeatedRow::Last);
    ASSERT_TRUE(source);
    EXPECT_EQ(
        logged(concat("SELECT character_refernce_passive_skill_key_1, character_passive_skill_key_1, "
                      "character_refernce_passive_skill_key_2, character_passive_skill_key_2 FROM character WHERE ",
                      replaceAll(source->column, "$", ""), " = ", again->m_character_ID)),
        1)
        << "the passive query names its four columns";
    EXPECT_EQ(logged(concat("FROM character WHERE ")), 1) << "the active query is not logged";
    for (const auto& skill : again->m_List_Skill) EXPECT_EQ(logged(concat("배틀: ", skill->m_ID)), 1) << skill->m_ID;
}

// The table has room for one enemy and lacks the columns that a second would need. That must count
// as the end of the row and not as an error.
TEST_F(Loop, ADeploymentThatFillsEveryColumnEndsWithItsLast) {
    login();
    editMaster(
        "CREATE TABLE narrow (enemy_deploy_id, enemy_deploy_enemy_id_1, enemy_add_level_1);"
        "INSERT INTO narrow VALUES (101, 1001, 1);"
        "UPDATE index_column SET _index_name = 'narrow' WHERE table_index_id = 1300");
    battle->startRoutine(battle->EnemyUnitCreate());
    ASSERT_EQ(battle->m_List_EnemyUnit.size(), 1u);
    EXPECT_EQ(battle->m_List_EnemyUnit[0]->m_Team, Team::ENEMY);
    EXPECT_FALSE(battle->m_List_EnemyUnit[0]->m_Dic_Situation_Skill->empty()) << "it has the hero's passive skill";
    EXPECT_THAT(errors, IsEmpty());
}

// A deploy row's enemies end at its first column without one, whose query is logged too.
TEST_F(Loop, TheLineUpsLogTheirStageAndDeployColumnQueries) {
    login();
    // The second id is 0 and ends the row, so the third column is never asked for although it
    // holds 1001: hence the counts 1, 1, 0. The stage's boss is pointed at the same row, so one
    // helper checks both line-ups.
    editMaster(
        "CREATE TABLE short (enemy_deploy_id, enemy_deploy_enemy_id_1, enemy_add_level_1, enemy_deploy_enemy_id_2,"
        " enemy_add_level_2, enemy_deploy_enemy_id_3, enemy_add_level_3);"
        "INSERT INTO short VALUES (101, 1001, 1, 0, 0, 1001, 1);"
        "UPDATE index_column SET _index_name = 'short' WHERE table_index_id = 1300;"
        "UPDATE stage SET refernce_deploy_enemy_boss_id = 1300, stage_deploy_enemy_boss_id = 101");
    const auto column = [](int k) {
        return concat("배틀: SELECT enemy_deploy_enemy_id_", k, ",enemy_add_level_", k,
                      " FROM short where enemy_deploy_id = 101");
    };
    battle->startRoutine(battle->EnemyUnitCreate());
    EXPECT_EQ(battle->m_List_EnemyUnit.size(), 1u);
    EXPECT_EQ(logged(concat("배틀: select refernce_deploy_enemy_normal_start_id,stage_deploy_enemy_normal_start_id,"
                            "refernce_stage_deploy_enemy_normal_end_id,stage_deploy_enemy_normal_end_id from stage "
                            "where stage_id = ",
                            userData().m_Info.active_stage)),
              1);
    EXPECT_THAT((std::array{logged(column(1)), logged(column(2)), logged(column(3))}), ElementsAre(1, 1, 0));

    log.clear();
    battle->startRoutine(battle->EnemyBossUnitCreate());
    EXPECT_EQ(battle->m_List_EnemyUnit.size(), 1u);
    EXPECT_EQ(logged("from stage"), 0) << "the boss's stage query is not logged";
    EXPECT_THAT((std::array{logged(column(1)), logged(column(2)), logged(column(3))}), ElementsAre(1, 1, 0));
    EXPECT_THAT(errors, IsEmpty());
}

// The 17 must not reach the server: the quick request picks the stage itself, and 1 is sent.
// Afterwards the loop returns to story battles at row 201, the first of stage 2.
TEST_F(Loop, ABossWinOpensTheNextStageAndListsItsPrizes) {
    login();
    battle->m_IsBoss = screen->quickBoss = true;
    battle->m_Boss_Stage = 17;
    const int chances = userData().m_Info.boss_chance;
    start();
    untilNextStart();
    EXPECT_EQ(server.requests("/battle/bossreward").at(0).params.at("stage_num"), 1);
    EXPECT_THAT(paths(), ElementsAre("/battle/bossBattleStart", "/battle/bossreward"));
    EXPECT_THAT(screen->shown, testing::Contains("boss True 600"));
    ASSERT_EQ(screen->prizes.size(), 5u);
    EXPECT_EQ(screen->prizes[0] / 1000, 200) << "the equipment comes first";
    EXPECT_EQ(screen->prizes[3] / 100000, 4) << "the first clear's jewel follows the fight's own prizes";
    EXPECT_EQ(userData().m_Info.boss_chance, chances - 1);
    EXPECT_EQ(userData().m_Info.max_stage, 1);

    until([&] { return battle->m_IsStart; });
    EXPECT_EQ(battle->m_BattleType, BattleType::NORMAL);
    EXPECT_EQ(battle->m_Enemy_deploy_ID, 201);
    EXPECT_THAT(errors, IsEmpty());
}

// The three readers treat odd counts differently. Show_GetItem() prints 2.5, True and the text 3
// but drops null. Get_RewardList() drops null and objects yet keeps 71 with its false.
// sweptItems() looks at the names and keeps them all. The array under magic_stone has no names and
// adds nothing.
TEST_F(Loop, ARewardMapReadsEachCountAsItsTypeSaysAndASweepListsEveryName) {
    const Json tree = Json::parse(R"({"data": {
        "add_reward": {"equip_item": {"200100": 2, "200101": 2.5, "200102": true, "200103": "3", "200104": null},
                       "consume_item": {"60": null, "80": {}}},
        "firstClear": {"jewels": {"71": false}, "magic_stone": [1]}}})");
    const auto name = [](int id) { return itemName(*dataManager().equipmentInfo(id), RepeatedRow::Last); };
    const std::vector<std::string> pickups{name(200100) + " X 2", name(200101) + " X 2.5", name(200102) + " X True",
                                           name(200103) + " X 3"};
    // A pickup is named by the plain text of the equipment's name, whatever the table of its title.
    const EquipmentPtr first = dataManager().equipmentInfo(200100);
    editMaster(concat("DELETE FROM index_column WHERE table_index_id = '", first->m_ref_Name, "'"));
    Show_GetItem(tree);
    EXPECT_EQ(screen->shown, pickups);
    EXPECT_EQ(logged(concat("배틀: ", filledQuery(textQuery("string_text"), first->m_Name))), 1);

    const auto ids = [](const std::vector<ItemPtr>& items) {
        std::vector<int> listed;
        for (const auto& item : items) listed.push_back(item->m_ID);
        return listed;
    };
    EXPECT_THAT(ids(Get_RewardList(tree)), ElementsAre(200100, 200101, 200102, 200103, 71)) << "null and objects drop";
    EXPECT_THAT(ids(sweptItems(tree)), ElementsAre(200100, 200101, 200102, 200103, 200104, 60, 80, 71))
        << "a sweep reads the names alone";
}

// The flag is set again while the first fight runs. The result still has to be sent for the stage
// that was fought, 1, and stage 2 then comes as a battle of its own.
TEST_F(Loop, ChoosingTheNextBossDuringABossFightLeavesItsResultAlone) {
    login();
    battle->m_IsBoss = true;
    start();
    until([&] { return battle->m_IsStart; });
    battle->m_IsBoss = true;
    battle->m_Boss_Stage = 2;
    untilNextStart();
    EXPECT_EQ(server.requests("/battle/bossreward").at(0).params.at("stage_num"), 1);
    EXPECT_EQ(userData().m_Info.max_stage, 1);
    until([&] { return battle->m_IsStart; });
    EXPECT_EQ(battle->m_BattleType, BattleType::BOSS);
    EXPECT_EQ(battle->m_Stage, 2);
}

TEST_F(Loop, ALeagueMatchGoesBeforeABossAndIsFoughtByThePvpLineUp) {
    login();
    launchLeague();
    battle->m_IsBoss = true;
    // With nobody in the story line-up, the match has to be fought by the league's own units, and
    // the boss after it is lost.
    userData().m_List_PlayerUnit.clear();
    const JsonValue info = toJson(userData().m_Info);
    answerWith("/fightleague/useticket", {{"info", info}});
    answerWith("/fightleague/reward",
               {{"info", info}, {"before_rank", 9}, {"after_rank", 4}, {"add_reward", {{"mage_fight_point", 12}}}});
    start();
    until([&] { return battle->m_IsStart; });
    EXPECT_TRUE(battle->m_Array_EnemyUnit[3]);
    untilNextStart();
    EXPECT_EQ(server.requests("/fightleague/reward").at(0).params.at("match_id"), "rival");
    EXPECT_THAT(screen->shown, ElementsAre("league 9>4 12"));

    untilNextStart();
    EXPECT_THAT(paths(), ElementsAre("/fightleague/useticket", "/fightleague/reward", "/battle/bossBattleStart",
                                     "/battle/bossreward"));
    EXPECT_THAT(screen->shown, testing::Contains("boss False 120")) << "nobody is in the story line-up";
}

// Fifteen rounds, five requests with three faults each. The old loop is stopped and old faults are
// cleared first, as either would disturb the next round.
TEST_F(Loop, AfterAnyFailedRequestOneStoryBattleStartsFiveSecondsLater) {
    login();
    battle->m_Is_Skip = true;
    for (const std::string path : {"/battle/reward", "/battle/bossBattleStart", "/battle/bossreward",
                                   "/fightleague/useticket", "/fightleague/reward"}) {
        for (const std::string fault : {"refuse", "cut", "garble"}) {
            SCOPED_TRACE(path + " " + fault);
            battle->stopAllRoutines();
            server.command("clear-faults");
            server.edit([](devserver::Call& call) { call.info().boss_chance = 1; });
            server.forgetRequests();
            battle->m_IsBoss = contains(path, "boss");
            if (contains(path, "league")) launchLeague();
            // The ticket has to be accepted, or the loop would never get as far as the reward.
            if (path == "/fightleague/reward") answerWith("/fightleague/useticket", {});
            server.command("fault", {{"path", path}, {"type", fault}});
            start();
            until([&] { return waitForHttp() && !server.requests(path).empty(); });

            // A refused league reward is the one case where the next battle follows at once; the
            // other fourteen wait five seconds.
            const bool atOnce = path == "/fightleague/reward" && fault == "refuse";
            EXPECT_NEAR(untilNextStart(), atOnce ? 0 : 5, 0.1);
            server.forgetRequests();
            until([&] { return battle->m_IsStart; });
            EXPECT_EQ(battle->m_BattleType, BattleType::NORMAL);
            untilNextStart();
            // A second loop running beside the first would send a reward request too, and this
            // second gives it time to show.
            wait(1);
            EXPECT_THAT(paths(), ElementsAre("/battle/reward"));
        }
    }
}

TEST_F(Loop, ARefusalIsLoggedWithoutItsAuth) {
    login();
    launchLeague();
    answerWith("/fightleague/useticket", {{"reason", "no ticket"}}, 400);
    start();
    untilNextStart();
    EXPECT_EQ(logged("no ticket"), 1);
    EXPECT_EQ(logged("secret-auth"), 0);
}

TEST_F(Loop, AnAnswerWithoutARewardIsAppliedAndEndsTheLoop) {
    login();
    answerWith("/battle/reward", {{"info", {{"user_level", 7}, {"active_stage", 1}}}});
    start();
    until([&] { return battle->m_IsGameOver; });
    // Twenty seconds are well past the five of a retry, so a start count of 1 means that the loop
    // has ended.
    wait(20);
    EXPECT_EQ(userData().m_Info.user_level, 7);
    EXPECT_EQ(screen->starts, 1);
}

// Each round damages the master in another way, expects a new start after five seconds and repairs
// it. No reward is asked for and the row id stays 0. After the last repair the waiting loop goes
// on by itself and wins.
TEST_F(Loop, BrokenStageDataIsReportedAndTriedAgainWithoutAResult) {
    login();
    for (const char* damage :
         {"DELETE FROM stage WHERE stage_id = 1", "UPDATE stage SET refernce_deploy_enemy_normal_start_id = 77",
          "UPDATE index_column SET _index_name = 'enemy_deploy; --' WHERE table_index_id = 1300",
          "UPDATE index_column SET table_index_column_name = '1 OR 1' WHERE table_index_id = 1000"}) {
        SCOPED_TRACE(damage);
        editMaster(damage);
        start();
        EXPECT_NEAR(untilNextStart(), 5, 0.1);
        EXPECT_EQ(std::exchange(errors, {}).size(), 2u);
        EXPECT_EQ(battle->m_Enemy_deploy_ID, 0);
        restoreMaster();
    }
    EXPECT_THAT(paths(), IsEmpty());
    until([&] { return battle->m_IsGameOver; });
    EXPECT_TRUE(battle->m_Is_Win);
}

// One pause among the four calls gives one request; the repeated false adds none.
TEST_F(Loop, EachPauseAsksOnceForTheIdleReward) {
    for (const bool paused : {false, true, false, false}) engine.setPaused(paused);
    EXPECT_THAT(screen->shown, ElementsAre("reload"));
}

struct Balance : Loop, testing::WithParamInterface<int> {
    // The chance is given back on the server before each try, so the tries are not limited.
    // Callers come from a start just announced, so the next announcement brings this boss's
    // result.
    bool beatsNextBoss() {
        server.edit([](devserver::Call& call) { call.info().boss_chance = 1; });
        battle->m_IsBoss = screen->quickBoss = true;
        untilNextStart();
        return battle->m_Is_Win;
    }

    /// Puts on the starting outfit and mounts the starting spirit.
    void gearUp() {
        // Pieces go into the slots in the order of the account's list, which needs at least as
        // many pieces as there are slots.
        server.edit([](devserver::Call& call) {
            auto& account = call.account();
            auto piece = account.equipment.begin();
            for (auto& worn : account.characters.front().worn) worn = (piece++)->serverId;
            account.boards.front().slots.at(0).spirit = account.characters.back().id;
        });
        userData().m_List_TotalSpiritBoard.clear();
        takeAccount();
    }
};

TEST_P(Balance, ANewAccountWinsQuicklyAndSoonMeetsABossThatNeedsGrowth) {
    login(GetParam());
    start();
    for (int i = 0; i < 5; ++i) {
        EXPECT_LT(untilNextStart(), 60);
        EXPECT_TRUE(battle->m_Is_Win);
    }
    // The condition does the fighting: it stops at the first loss or at stage 10.
    while (userData().m_Info.max_stage < 10 && beatsNextBoss()) {
    }
    // The first stage not beaten: a climb that ends at 2 gives 3. Ten bosses beaten would give 11
    // and fail the upper limit.
    const int wall = userData().m_Info.max_stage + 1;
    EXPECT_THAT(wall, testing::AllOf(testing::Ge(3), testing::Le(10)));

    gearUp();
    const double began = engine.clock().time;
    // Ten story battles between two tries let the account grow, for two hours of engine time at
    // most.
    while (!beatsNextBoss()) {
        for (int i = 0; i < 10; ++i) untilNextStart();
        ASSERT_LT(engine.clock().time - began, 2 * 3600) << "the boss of stage " << wall << " still stands";
    }
    EXPECT_THAT(errors, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Starters, Balance, testing::Values(1001, 1002, 1003, 1004));

}  // namespace
