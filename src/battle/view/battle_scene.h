#pragma once

#include "app/scene.h"
#include "net/records.h"

class Battle_InGame;
class BattleUI;

/// The answer to an account's very first battle request.
struct StartRes : Response {
    struct Data {
        Battle_notice battle_notice;
        Info info;
        std::vector<Character> character;
        int64_t battleStart = 0;
        int64_t server_time_stamp = 0;
        std::vector<EquipItem_server> equipItem;
        std::vector<Item_server> jewel;
        std::optional<AddReward> add_reward;
        RECORD(Data, battle_notice, info, character, battleStart, server_time_stamp, equipItem, jewel, add_reward)
    };

    Data data;
    DERIVED_RECORD(StartRes, Response, data)
};

/// The root of the battle scene. It starts the battles, which go on whether it is open or closed.
class BattleScene : public Scene {
public:
    Ref<Battle_InGame> m_Battle_InGame;
    Ref<BattleUI> m_BattleUI;

    void Open() override;
    void Close() override;

    void StartRes(const std::string& Data);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void beginBattles();
};
