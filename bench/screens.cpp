#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "devserver/api.h"
#include "engine/net/web_socket.h"
#include "screens/home/chat.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"

// Every screen and main popup that the navigation bar and the home screen lead to: how long it takes to open, and its
// slowest frames while it shows.
//
// The opening is the time of the frames from the tap's press to the first in which a control of the new screen can be
// tapped and no request is under way, with the waits for the server's answers on loopback; the bench's own looking
// between frames is left out. The fixed waits of the fake clock (cover fades, popup animations) add only the work of
// their frames, not their length.

namespace {

using bench::millisecondsSince;
using bench::slowFrameMilliseconds;
using bench::Stopwatch;

/// The aims: a screen opens within 50 ms, and its frames take at most 2 ms at the 99th percentile.
constexpr double MostOpeningMilliseconds = 50, MostFrameMilliseconds = 2;

struct Screen {
    std::string name;
    /// The taps from home to the screen before it, not timed.
    std::vector<std::string> road;
    /// The timed tap.
    std::string tap;
    /// A control of the opened screen, which a finger can reach once it has opened.
    std::string ready;
};

/// Each from a fresh login, so that every screen opens for the first time.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all{
        // The navigation bar
        {"home", {"OnClick_PlayTeam"}, "OnClick_PlayMain", "OnClick_Quest"},
        {"team", {}, "OnClick_PlayTeam", "OnClick_Team"},
        {"bag", {}, "OnClick_PlayInven", "InvenItem"},
        {"battle", {}, "OnClick_PlayBattle", "OnClick_BossStart"},
        {"league", {}, "OnClick_Pvp", "OnClick_PlayPvp"},
        {"gacha", {}, "OnClick_PlayGacha", "RareSlot/OnClickMulti"},
        {"chat", {}, "OnClick_PlayChat", "OnClick_Commit"},
        // The home screen's buttons
        {"quests", {}, "OnClick_Quest", "On_Click_Help_Btn"},
        {"mailbox", {}, "OnClick_Post", "On_Click_Receive_All"},
        {"options", {}, "OnClick_Menu", "On_Click_ChangeSelfInfo"},
        {"packages", {}, "OnClick_Shop", "UI_Shop/OnClick_Close"},
        {"topUp", {}, "OnClick_Charge", "UI_Charge/VIP"},
        {"shop", {}, "OnClick_NormalShop", "On_Click_CrystalBtn"},
        {"adventure", {}, "OnClick_Adventure", "Mode_0"},
        // The character screen
        {"lineUp", {"OnClick_PlayTeam"}, "OnClick_Team", "UI_Team/OnClick_Next"},
        {"training", {"OnClick_PlayTeam"}, "OnClick_TrainPopup_Open", "Book1"},
        {"promotion", {"OnClick_PlayTeam"}, "OnClick_PromotePopup_Open", "UI_Promote_Popup"},
        {"skills", {"OnClick_PlayTeam"}, "OnClick_Skill_Open", "UI_Skill/Close"},
        {"spiritBoard", {"OnClick_PlayTeam"}, "OnClick_SpiritBoard_Open", "UI_SpiritBoard/OnClick_Back"},
        {"equipment", {"OnClick_PlayTeam"}, "EquipmentTab", "Team_Equipment"},
        {"piece", {"OnClick_PlayTeam", "EquipmentTab"}, "Team_Equipment", "OnClick_Equip_Up_Popup_Open"},
        {"enhancing",
         {"OnClick_PlayTeam", "EquipmentTab", "Team_Equipment"},
         "OnClick_Equip_Up_Popup_Open",
         "Equip_Up_Popup/Close"},
        {"changing",
         {"OnClick_PlayTeam", "EquipmentTab", "Team_Equipment"},
         "OnClick_ChangeItem_Open",
         "Equip_Change_Popup/Sorting_Open"},
        {"alchemy",
         {"OnClick_PlayTeam", "EquipmentTab", "Team_Equipment"},
         "OnClick_Equip_alchemy_Popup_Open",
         "OnClick_Summit"},
        {"jewels",
         {"OnClick_PlayTeam", "EquipmentTab", "Team_Equipment"},
         "OnClick_Jewelry_Popup_Open",
         "Equip_jewelry_Popup"},
        // The summons
        {"spiritDraw", {"OnClick_PlayGacha"}, "onClickSpirit", "On_Signle_Btn_Click"},
        {"spiritSkill",
         {"OnClick_PlayGacha", "onClickSpirit", "On_Btn_Info_Click"},
         "On_Click_Skill_btn",
         "UI_Spirit_Skill/Close"},
        {"equipmentDraw", {"OnClick_PlayGacha"}, "onClick_EquipGacha", "GachaWeponUI"},
        {"setDraw", {"OnClick_PlayGacha"}, "onClick_Equip_Gacha2", "GachaSetEquipUI/OnClickSingle"},
        {"tree", {"OnClick_PlayGacha"}, "onClickTree", "On_Click_Reward"},
        {"exchange", {"OnClick_PlayGacha"}, "On_Click_Exchange_Btn", "GachaExchangePopup"},
        {"tradeShop", {"OnClick_PlayGacha"}, "onClick_Equip_Shop", "GachaVelmoraShopUI"},
        // The bag
        {"itemInBag", {"OnClick_PlayInven", "OnClick_Item_Filter"}, "InvenItem", "Inven_Popup/OnClick_Close"},
        {"bagSlots", {"OnClick_PlayInven"}, "OnClick_Inven_Add", "OnClick_Buy"},
        {"pieceInBag", {"OnClick_PlayInven"}, "InvenItem", "Sale"},
        {"offering", {"OnClick_PlayInven"}, "OnClick_Offering", "OnClick_AutoSelect"},
        {"devilShop", {"OnClick_PlayInven"}, "OnClick_Devil", "OnRefreshButtonClicked"},
        // The shops
        {"goldShop", {"OnClick_NormalShop"}, "On_Click_GoldBtn", "On_ClickBtnSingle"},
        {"crystalShop", {"OnClick_NormalShop"}, "On_Click_CrystalBtn", "Shop_CrystalShop/ShopUI_ShopSlot"},
        {"crystal",
         {"OnClick_NormalShop", "On_Click_CrystalBtn"},
         "Shop_CrystalShop/ShopUI_ShopSlot",
         "Crystal_Level[1]"},
        {"vip", {"OnClick_Charge"}, "UI_Charge/VIP", "NextVipInfo"},
        {"bonus", {"OnClick_Charge"}, "UI_Charge/Bonus", "BonusItem"},
        // The adventure hub and the league
        {"stages", {"OnClick_Adventure"}, "Mode_0", "StoryMode/OnClick_Close"},
        {"leagueShop", {"OnClick_Adventure"}, "Mode_BtShop", "Buy_open[1]"},
        {"ranking", {"OnClick_Pvp"}, "OnClick_Ranking", "pvp_Ranking/TeamView"},
        {"history", {"OnClick_Pvp"}, "OnClick_record", "pvp_Record"},
        {"opponent", {"OnClick_Pvp"}, "TeamView", "UI_TeamView/OnClick_Close"},
        // The menus
        {"profile", {"OnClick_Menu"}, "On_Click_ChangeSelfInfo", "On_Close_Btn"},
        {"icons", {"OnClick_Menu"}, "On_Click_ProfileIcon", "On_Close_Btn"},
        {"volumes", {"OnClick_Menu"}, "On_Click_Menu_Down(SOUND)", "On_Click_EffectBtn"},
        {"mail", {"OnClick_Post"}, "UI_Post_Slot", "On_Click_Reward_Button"},
        {"questHelp", {"OnClick_Quest"}, "On_Click_Help_Btn", "On_Click_Close_Help"},
    };
    return all;
}

/// The real client and server: six heroes with their spirits fight on behind the home screen, and the knight wears
/// a piece with a jewel.
class Session : public GameTest {
public:
    Session() {
        support::makeVeteran(server, userId, 20);
        server.edit(
            [](devserver::Call& call) {
                const std::string piece = devserver::addEquipment(call, 200100).serverId;
                call.account().character(1001).worn.at(0) = piece;
                call.account().piece(piece).sockets[0] = {true, devserver::addJewel(call, 400541).serverId};
            },
            userId);
        grant("301x1000000 302x5000 80x20 83x5");
        logIn();
    }

    double openMilliseconds(const Screen& screen) {
        for (const std::string& step : screen.road) {
            awaitReach(step);
            ui.tap(step);
        }
        awaitReach(screen.tap);
        return timeTap(screen);
    }

    /// The work of the frames from the press to the first in which the screen has opened, and the answers waited for
    /// between them; not the bench's own looking. Not inlined, for profiles of it alone.
    [[gnu::noinline]] double timeTap(const Screen& screen) {
        double time = 0;
        const auto opened = [&] {
            if (pendingHttpRequests() > 0 || !support::Driver::canTap(screen.ready)) return false;
            // The chat has opened once its socket has; sockets run on the real clock, and their wait counts.
            const auto chat = findComponent<ChatUI>();
            if (!chat || !chat->webSocket || chat->webSocket->isOpen()) return true;
            const auto start = Stopwatch::now();
            chat->webSocket->waitForEvent(0.02);
            time += millisecondsSince(start);
            return false;
        };
        if (opened()) throw std::runtime_error(screen.ready + " shows before the tap");
        const auto frame = [&] {
            const auto start = Stopwatch::now();
            ui.step();
            time += millisecondsSince(start);
        };
        const Vec2 point = ui.reach(screen.tap);
        Input& input = service<Input>();
        input.press(point);
        frame();
        input.release(point);
        frame();
        for (const double begun = frameClock().realTime; !opened(); frame()) {
            if (frameClock().realTime - begun > 60) throw std::runtime_error(screen.ready + " does not show");
        }
        ui.waitFor(screen.ready);
        return time;
    }

    /// A scene's cover lifts a little after its road has settled.
    void awaitReach(const std::string& target) {
        ui.waitUntil(target, [&] { return support::Driver::canTap(target); });
    }

private:
    void TestBody() override {}
};

void measure(benchmark::State& state, const Screen& screen) {
    for ([[maybe_unused]] const auto iteration : state) {
        try {
            Session session;
            const double opening = session.openMilliseconds(screen), frame = slowFrameMilliseconds();
            state.counters["open ms"] = opening;
            state.counters["frameP99 ms"] = frame;
            if (opening > MostOpeningMilliseconds || frame > MostFrameMilliseconds)
                state.SkipWithError(
                    fmt::format("opens in {:.1f} ms, frames take {:.2f} ms at the 99th percentile", opening, frame)
                        .c_str());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}

[[maybe_unused]] const bool registered = [] {
    for (const Screen& screen : screens()) {
        benchmark::RegisterBenchmark(("screen/" + screen.name).c_str(), measure, screen)->Iterations(1);
    }
    return true;
}();

}  // namespace
