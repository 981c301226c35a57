#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/strings.h"

namespace {

/// What is read of a table of deployments.
constexpr MasterRead DeployTable{
    "{}", "enemy_deploy_id enemy_add_level_{n}", "", "enemy_deploy_enemy_id_{n}", "", "enemy_deploy_enemy_id_{n}"};

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{
    {
        {"enemy_deploy", "enemy_deploy_id"},
        {"stage",
         "stage_id stage_normal_add_attack_percent stage_normal_add_defence_percent stage_normal_add_hp_percent "
         "stage_normal_add_critical_on_percent stage_normal_add_critical_attack_percent stage_boss_add_attack_percent "
         "stage_boss_add_defence_percent stage_boss_add_hp_percent stage_boss_add_critical_on_percent "
         "stage_boss_add_critical_attack_percent refernce_deploy_enemy_normal_start_id "
         "stage_deploy_enemy_normal_start_id refernce_stage_deploy_enemy_normal_end_id "
         "stage_deploy_enemy_normal_end_id "
         "refernce_deploy_enemy_boss_id stage_deploy_enemy_boss_id"},
        // One level and one reference for each enemy column.
        {"enemy_deploy", "enemy_add_level_{n} refernce_enemy_deploy_enemy_column_id_{n}", "", "", "",
         "enemy_deploy_enemy_id_{n}"},
    },
    {
        // A stage names the table of its deployments, whose rows give each enemy and its level, up to the last enemy
        // column.
        {.table = "stage", .column = "refernce_deploy_enemy_normal_start_id", .target = DeployTable},
        {.table = "stage", .column = "refernce_deploy_enemy_boss_id", .target = DeployTable},
        // An enemy column names where the enemy is described: the character table, by the column that the reference
        // names, which also finds its passive skills.
        {.table = "enemy_deploy",
         .column = "refernce_enemy_deploy_enemy_column_id_{n}",
         .target = {"{}", ""},
         .counted = "enemy_deploy_enemy_id_{n}",
         .onlyTable = "character",
         .columnOf = "character"},
    }};

}  // namespace

namespace {

/// Holds the references to the enemies' own tables, whichever table a stage deploys from.
constexpr std::string_view ReferenceTable = "enemy_deploy";

// The log shows these texts as they stand. The end reference is read and not used.
constexpr std::string_view StoryStageQuery =
    "select refernce_deploy_enemy_normal_start_id,stage_deploy_enemy_normal_start_id,"
    "refernce_stage_deploy_enemy_normal_end_id,stage_deploy_enemy_normal_end_id from stage where stage_id = ?";
constexpr std::string_view BossStageQuery =
    "select refernce_deploy_enemy_boss_id,stage_deploy_enemy_boss_id from stage where stage_id = ?";

Row stageRow(std::string_view query, int stage) {
    const auto row = keptRow(masterDb().query(query, stage), RepeatedRow::Last);
    if (!row) throw DatabaseError(fmt::format("there is no stage {}", stage));
    return *row;
}

std::string deployTable(int reference) {
    const auto table = referencedTable(reference, RepeatedRow::Last);
    if (!table) throw DatabaseError(fmt::format("reference {} names no deployment table", reference));
    return *table;
}

std::optional<Row> deployRow(std::string_view table, int id) {
    return keptRow(masterDb().query(fmt::format("SELECT * FROM {} WHERE enemy_deploy_id = ?", sqlName(table)), id),
                   RepeatedRow::Last);
}

Cell deployCell(std::string_view table, int id, const std::string& column) {
    const auto row = deployRow(table, id);
    if (!row) throw DatabaseError(fmt::format("{} has no row {}", table, id));
    return (*row)[column];
}

std::string enemyColumn(int position) { return concat("enemy_deploy_enemy_id_", position); }

/// Where the enemy of a deploy column is described, by the deploy row's id.
std::string describingQuery(int position) {
    return fmt::format(
        "SELECT _index_name, table_index_column_name FROM index_column WHERE table_index_id IN "
        "(SELECT refernce_enemy_deploy_enemy_column_id_{} FROM {} WHERE enemy_deploy_id = ?)",
        position, ReferenceTable);
}

/// The enemy of one deploy column and its level, logged; nothing past the table's last column.
std::optional<Row> deployColumn(std::string_view table, int id, int position) {
    const std::string name = sqlName(table);
    if (!masterDb().hasColumn(name, enemyColumn(position))) return std::nullopt;
    const auto query = fmt::format("SELECT {},enemy_add_level_{} FROM {} where enemy_deploy_id = ?",
                                   enemyColumn(position), position, name);
    Debug::Log("배틀: ", filledQuery(query, id));
    return keptRow(masterDb().query(query, id), RepeatedRow::Last);
}

/// A deploy row's enemies end at the first column without an id.
bool deploys(const Row& column) {
    const std::string id = column[0];
    return !id.empty() && id != "0" && id != "none";
}

}  // namespace

Routine BattleManager::EnemyUnitCreate() {
    const int activeStage = userData().m_Info.active_stage;
    Debug::LogWarning("배틀: 스테이지 : ", activeStage);
    const bool rematch =
        m_Stage == activeStage && m_BattleType != BattleType::BATTLE && !m_IsVictory && m_Enemy_deploy_ID != 0;
    if (rematch) co_return;

    m_IsVictory = false;
    m_BattleType = BattleType::NORMAL;
    m_Stage = activeStage;
    Debug::LogWarning("초기화");
    m_List_EnemyUnit.clear();

    Debug::Log("배틀: ", filledQuery(StoryStageQuery, m_Stage));
    const Row stage = stageRow(StoryStageQuery, m_Stage);
    const int first = stage["stage_deploy_enemy_normal_start_id"], last = stage["stage_deploy_enemy_normal_end_id"];
    const int next = m_Enemy_deploy_ID + 1;
    m_Enemy_deploy_ID = m_Enemy_deploy_ID != 0 && next >= first && next <= last ? next : first;
    fillEnemies(deployTable(stage["refernce_deploy_enemy_normal_start_id"]));
    Debug::LogWarning("처리완료");
    co_await nextFrame();
}

Routine BattleManager::EnemyBossUnitCreate() {
    const Info& info = userData().m_Info;
    m_BattleType = BattleType::BOSS;
    m_IsBoss = m_IsVictory = false;
    if (presentation().takeBossRequest()) m_Boss_Stage = info.max_stage + 1;
    m_PrevStage = info.active_stage;
    m_Stage = m_Boss_Stage;
    m_List_EnemyUnit.clear();

    const Row stage = stageRow(BossStageQuery, m_Stage);
    m_Enemy_deploy_ID = stage["stage_deploy_enemy_boss_id"];
    fillEnemies(deployTable(stage["refernce_deploy_enemy_boss_id"]));
    m_Enemy_deploy_ID = 0;  // the story starts over at its stage's first row
    co_await nextFrame();
}

void BattleManager::fillEnemies(const std::string& table) {
    for (int position = 1;; ++position) {
        const auto column = deployColumn(table, m_Enemy_deploy_ID, position);
        if (!column || !deploys(*column)) break;
        const auto enemy = EnemyCreate(table, position);
        m_List_EnemyUnit.push_back(enemy);
        Debug::Log("배틀: 테이블 : ", table);
        Debug::Log("배틀: ID : ", position);
        enemy->m_Level = (*column)[1];
        dataManager().UnitLevelup(enemy);
    }
}

UnitPtr BattleManager::EnemyCreate(const std::string& Table_, int Cnt_) {
    const auto enemy = std::make_shared<EnemyUnit>();
    enemy->Create();
    enemy->m_character_ID = deployCell(Table_, m_Enemy_deploy_ID, enemyColumn(Cnt_));
    const auto query = describingQuery(Cnt_);
    Debug::Log("배틀: ", filledQuery(query, m_Enemy_deploy_ID));
    const auto source = keptRow(masterDb().query(query, m_Enemy_deploy_ID), RepeatedRow::Last);
    if (!source)
        throw DatabaseError(fmt::format("deploy row {} names no table for its enemy {}", m_Enemy_deploy_ID, Cnt_));
    dataManager().SetUnit_Status(enemy, (*source)[0]);
    dataManager().Enemy_SetSkillData(enemy, replaceAll((*source)[1].asString(), "$", ""));
    enemy->m_Organization_SortOrder = Cnt_ - 1;
    return enemy;
}
