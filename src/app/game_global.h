#pragma once

#include "app/prelude.h"

class AppMain;
class BattleScene;
class Gacha;
class GameMainScene;
class GameModeBase;
class InvenScene;
class LoadingScene;
class PorvelObjectPool2;
class PvpScene;
class TeamScene;
class UserData;

namespace qel {

class DataManager;
class PoolingManager;
class ResourceManager;
class SceneManager;

/// The global references. Each is written by its owner as that comes up, and is empty until then.
struct GameGlobal {
    static constexpr const char* configFileName = "cfg_1";
    static constexpr const char* userDataFileName = "udt_1";

    GameGlobal();

    Ref<AppMain> main;
    Ref<::GameMainScene> GameMainScene;
    Ref<::BattleScene> BattleScene;
    Ref<::TeamScene> TeamScene;
    Ref<::InvenScene> InvenScene;
    Ref<::PvpScene> PvpScene;
    Ref<::LoadingScene> LoadingScene;
    Ref<Gacha> GachaScene;
    Ref<GameModeBase> gameMod;

    /// A battle is on screen.
    bool NowInBattle = false;
    /// Of the master database; empty when its download failed.
    std::string dbsqlite_version;

    Ref<SceneManager> sceneMgr;
    Ref<ResourceManager> resourceMgr;
    Ref<DataManager> dataMgr;
    Ref<PoolingManager> poolingManager;
    /// Always empty: the player's state is the data store's.
    std::shared_ptr<UserData> userData;
    std::shared_ptr<PorvelObjectPool2> objectPool;

    int gameStarted = -1;
    std::string loadedStageName;
    Ref<Node> CustomStage_DataObject;

    /// From the settings file. The key is a secret: keep it out of the log.
    static std::string attributionDevKey();
    static std::string storeAppId();
};

GameGlobal& gameGlobal();

}  // namespace qel
