#pragma once

#include "app/game_global.h"
#include "data/master.h"
#include "devserver/goods.h"
#include "engine/widgets/text.h"
#include "screens/team/team_equipment.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "tests/support/game/game_fixture.h"

/// A level 50 account with money and no equipment but what the test gives it.
class EquipmentTest : public GameTest {
protected:
    static constexpr int Knight = 1001, Top = 0, Ring = 8, Grimoire = 9;
    /// Attack +12 and +24; a ruby gives strength +10.
    static constexpr int Garnet = 400541, Garnet2 = 400542, Ruby = 400501;

    EquipmentTest() {
        edit([](devserver::Call& call) {
            call.account().equipment.clear();
            call.info().user_level = 50;
        });
        grant("301x1000000 302x1000");
    }

    void edit(const std::function<void(devserver::Call&)>& change) { server.edit(change, userId); }

    /// Gives its server id.
    std::string give(int itemId, int wearer = 0) {
        std::string serverId;
        edit([&](devserver::Call& call) {
            serverId = devserver::addEquipment(call, itemId).serverId;
            const auto slot = call.master.item(itemId)["item_type_id"] % 10;
            if (wearer) call.account().character(wearer).worn.at(slot) = serverId;
        });
        return serverId;
    }

    /// Opens the first socket and sets a new jewel into it.
    void giveJewel(const std::string& serverId, int jewel) {
        edit([&](devserver::Call& call) {
            call.account().piece(serverId).sockets[0] = {true, devserver::addJewel(call, jewel).serverId};
        });
    }

    void openScreen() {
        logIn();
        ui.tap("OnClick_PlayTeam");
        ui.waitUntil("the character screen", [] { return bool(gameGlobal().TeamScene); });
        ui.runFor(2);
        ui.tap("EquipmentTab");
    }

    void tapSlot(int slot) { ui.tap(screen().m_Array_Equipment.at(slot)); }

    /// From the login to one of the popups behind a worn piece's detail.
    void openFromDetail(int slot, const std::string& button) {
        openScreen();
        tapSlot(slot);
        ui.tap(button);
    }

    void dismissNotice(int messageId) {
        EXPECT_TRUE(ui.showsText(withLineBreaks(msgText(messageId, RepeatedRow::Last))));
        ui.tap("Buy_Resource_Popup/onClick_OK");
    }

    static TeamUI& screen() { return *gameGlobal().TeamScene->m_TeamUI; }
    static EquipmentPtr held(const std::string& serverId) { return userData().m_Dic_Equipment.at(serverId); }
    static UnitPtr knight() { return dataManager().FindUnitID(Knight); }
    static std::string shownPower() { return screen().m_TeamUI_Middle->m_Power_Total->text(); }

    /// What the client has worked out step by step must be what a fresh login gives.
    void expectSameAfterLogin() {
        const auto state = [] {
            std::map<std::string, std::tuple<Add_Stats, int, bool>> pieces;
            for (const auto& [serverId, piece] : userData().m_Dic_Equipment) {
                if (piece->m_IsMount)
                    pieces[serverId] = {*piece->m_Equipment_Stats, piece->m_Level, piece->m_alchemyType};
            }
            return std::tuple(knight()->m_Power, knight()->m_Add_Stats, pieces);
        };
        const auto before = state();
        logIn();
        EXPECT_EQ(knight()->m_Power, std::get<0>(before));
        EXPECT_TRUE(state() == before);
    }
};
