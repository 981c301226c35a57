/*
 * Sets up the game data store and decides what of the player's state outlives a login. `Init` must
 * run before `userData()` is used, since that dereferences the `m_UserDt` made there. One list of
 * named fields drives both writing and reading the snapshot, and `forgetLogin` reuses it to carry
 * those fields into a fresh state.
 */
#include "data/data_manager.h"

#include "app/external_json_data.h"
#include "app/game_config.h"
#include "app/game_global.h"
#include "data/master_guard.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"

UserOptions::Language::Language() : lanInGame(GameConfig::gen().dfLanguage) {}

int64_t heldCount(const CountMap& counts, int itemId) {
    // Counts are held as text under the decimal id; text that doesn't parse counts as 0.
    return tryParseLong(counts.get(std::to_string(itemId))).value_or(0);
}

std::string maskedId(std::string_view id) { return id.empty() || id == "0" ? std::string(id) : "***"; }

std::string UserData::GetId() const {
    std::string openId = preferences().getString("open_id");
    const int platform = preferences().getInt("platform");
    Debug::LogWarning("open_id :", maskedId(openId));
    Debug::LogWarning("platform :", platform);
    if (openId.empty() || openId == "0") {
        // Without a usable open id, the platform is ignored and the account's own id is returned
        // below.
        Debug::LogWarning("유저ID : ", maskedId(m_Info.user_id));
    } else if (platform != 0) {
        Debug::LogWarning("오픈ID : ", maskedId(openId));
        return openId;
    } else {
        Debug::LogWarning("이건좀//");
    }
    return m_Info.user_id;
}

namespace {

/// Calls `visit` with the name and the field of everything that the snapshot file holds.
void forStoredFields(auto& user, auto visit) {
    // A field left out here is neither saved nor kept by `UserData::forgetLogin`.
    visit("option", user.option);
    visit("AddRewardRes_", user.AddRewardRes_);
    visit("m_next_start_sec", user.m_next_start_sec);
    visit("m_Info", user.m_Info);
    visit("m_LevelUp_Exp", user.m_LevelUp_Exp);
    visit("m_List_ChatRes", user.m_List_ChatRes);
}

}  // namespace

JsonObject UserData::storedFields() const {
    JsonObject fields;
    forStoredFields(*this, [&](const char* name, const auto& field) { fields[name] = toJson(field); });
    return fields;
}

void UserData::overwriteFrom(const Json& json) {
    forStoredFields(*this, [&](const char* name, auto& field) { readJson(json[name], field); });
}

void UserData::forgetLogin() {
    UserData fresh(rootLocalPath, serverURIPath);
    // The round trip through JSON keeps the listed fields, `m_Info` included; all others return to
    // their constructed values.
    fresh.overwriteFrom(Json(storedFields()));
    *this = fresh;
}

namespace qel {

REGISTER_COMPONENT(DataManager, SingletonBase);

void DataManager::Init() {
    gameGlobal().dataMgr = this;
    m_UserDt = std::make_shared<UserData>(profileFolder());
    m_JsonDt = std::make_shared<ExternalJsonData>(profileFolder());
}

void DataManager::forgetLogin() {
    // Resets the object in place, so holders of the shared `m_UserDt` see the change.
    m_UserDt->forgetLogin();
    m_List_Item.clear();
    m_Dic_consumeItem = {};
    m_Dic_Equipment_Info.clear();
    m_Dic_Item_base_Info.clear();
    m_Dic_Unit_info.clear();
}

void DataManager::setDatabase(std::optional<Database> database) {
    if (database) guardMasterReads(*database);
    DataBase = std::move(database);
    // Drops the cached weights so that none outlive the database they were cached under.
    m_powerWeights.reset();
}

}  // namespace qel
