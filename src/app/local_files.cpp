// The data store's settings file, user snapshot and JSON tables.

#include "app/app_tools.h"
#include "app/external_json_data.h"
#include "app/game_config.h"
#include "app/game_global.h"
#include "app/resource_manager.h"
#include "data/data_manager.h"
#include "engine/assets/bundle.h"
#include "engine/platform/files.h"

namespace qel {
namespace {

std::filesystem::path configPath() { return profileFolder() / GameGlobal::configFileName; }

/// A number from a file that names no language would make every text lookup fail.
void keepKnown(Language& language, Language fallback) {
    if (GetEnumStringValue(language).empty()) language = fallback;
}

}  // namespace

void DataManager::LoadConfigData() {
    const Json json = readLocalJson(configPath());
    if (!json) return;
    const Language before = GameConfig::gen().dfLanguage;
    readJson(json["gen"], GameConfig::gen());
    keepKnown(GameConfig::gen().dfLanguage, before);
    readJson(json["tutorial"], GameConfig::tutorial());
    m_CurState.isConfigDtLoaded = true;
}

bool DataManager::SaveConfigData() {
    const JsonObject groups{{"gen", toJson(GameConfig::gen())}, {"tutorial", toJson(GameConfig::tutorial())}};
    return AppTools::Save(configPath(), jsonText(groups));
}

void DataManager::LoadUserData() {
    // The snapshot was made before the settings were read, so it does not have their default language yet.
    Language& language = m_UserDt->option.language.lanInGame;
    language = GameConfig::gen().dfLanguage;
    m_UserDt->LoadFromLocal(GameGlobal::userDataFileName);
    keepKnown(language, GameConfig::gen().dfLanguage);
    m_CurState.isUserDtLoaded = true;
}

void DataManager::SaveUserData() { m_UserDt->SaveToLocal(GameGlobal::userDataFileName); }

Routine DataManager::LoadJsonDataFromBundles() {
    Debug::Log("** start LoadJsonDataFromBundles **");
    const Ref<ResourceManager> resources = ResourceManager::inst();
    const std::vector<std::string> names = resources->GetNameRelatedDataBundles();
    co_await resources->loadAll(names);
    for (const std::string& name : names) {
        for (const BundleAsset& asset : resources->loadedContents(name)) {
            if (asset.isText) m_JsonDt->AddData(asset.name, Json::parse(asset.bytes, asset.name));
        }
    }
    Debug::Log("** end LoadJsonDataFromBundles **");
}

}  // namespace qel
