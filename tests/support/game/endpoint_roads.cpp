/*
 * Builds the table of roads, each of which tells how a test brings the game to send one server
 * endpoint's request, and runs them through RoadTest. `walk` readies the account at the server,
 * logs in and goes to the screen. `send` notes the endpoint and its request count in m_sending and
 * m_before, runs the road's sending step and returns how many requests were added. `again` first
 * undoes what the last attempt left open, and `relaunch` logs in once more without readying the
 * account again. Steps may therefore start from a fresh screen or from what a failed attempt left,
 * so many of them look at what is shown before they tap.
 */
#include "tests/support/game/endpoint_roads.h"

#include "app/game_global.h"
#include "app/startup/loading_scene.h"
#include "battle/battle_manager.h"
#include "battle/view/battle_ui.h"
#include "data/user_data.h"
#include "devserver/api.h"
#include "engine/net/http.h"
#include "engine/platform/settings.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/league_shop.h"
#include "screens/adventure/pvp_mode.h"
#include "screens/adventure/story_mode.h"
#include "screens/gacha/gacha.h"
#include "screens/gacha/trade_shop.h"
#include "screens/home/daily_quest.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/menu_profile.h"
#include "screens/home/ui_menu.h"
#include "screens/home/ui_quest.h"
#include "screens/inventory/inven_ui.h"
#include "screens/shop/shop_slot.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/spiritboard/spirit_slot.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/cards.h"
#include "screens/team/line_up.h"
#include "screens/team/team_equipment.h"
#include "screens/team/team_positions.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui.h"
#include "screens/team/ui_team.h"
#include "tests/support/game/veteran.h"

namespace support {
namespace {

using Step = Road::Step;

// For the way to a screen: plain taps, not tied to the request that the road is about. The list is
// captured by value because the step is kept in the table long after this call has returned.
Step tapping(std::vector<std::string> taps) {
    return [taps](RoadTest& t) {
        for (const std::string& target : taps) t.ui.tap(target);
    };
}

// For the taps that bring the request. Each goes through RoadTest::press, which in a hurrying test
// returns as soon as the request is out. With two targets, as in /equip/upgradeBag, the first
// sends nothing, so its press ends after a short quiet and the second one sends.
Step pressing(std::vector<std::string> taps) {
    return [taps](RoadTest& t) {
        for (const std::string& target : taps) t.press(target);
    };
}

// Targets that are not shown are skipped, so one list can name the popups of success and of
// failure together. They are tried in the given order, so a popup that lies over another has to
// come first.
Step closing(std::vector<std::string> taps) {
    return [taps](RoadTest& t) {
        for (const std::string& target : taps) t.tapIfShown(target);
    };
}

/// A screen one tap from home, where a press sends the request and a tap leaves what it opened.
Road oneTapAway(std::string path, std::string screen, std::string action, std::string leave) {
    // Goods and preparation stay empty, and `walk` skips what is empty. Where `leave` names
    // another tab, going there is what makes the next press of `action` a change of tab again.
    return {.path = std::move(path),
            .to = tapping({std::move(screen)}),
            .send = pressing({std::move(action)}),
            .back = closing({std::move(leave)})};
}

/// A step, then taps.
void pipe(RoadTest& t, const Step& first, std::vector<std::string> taps) {
    // The step runs to its end, its own waits included, before the first tap. /spiritboard/open
    // uses this to open the boards and then pick and mount one.
    first(t);
    for (const std::string& target : taps) t.ui.tap(target);
}

// For requests that the battle loop sends without a tap. The wait compares with the count that
// `send` took before this step, so a request made earlier does not satisfy it. The limit is 300
// seconds, as a whole battle may have to end first.
Step waiting() {
    return [](RoadTest& t) { t.awaitRequest(300); };
}

// Runs as a preparation, before the login, so the values are at the server when the client asks
// for them. Stage 2 must be among the cleared bosses because /battle/bossSweep presses its sweep
// button, and the ten chances leave room for sending again.
void veteran(RoadTest& t) {
    makeVeteran(t.server, t.userId, 3);
    t.server.edit([](devserver::Call& call) {
        call.info().boss_clear = {1, 2, 3};
        call.info().user_level = 30;
        call.info().boss_chance = 10;
        call.info().fast_battle_chance = 10;
    });
}

// Has to come before teamScreen(), teamPanel() or boardScreen() is used, since those follow the
// TeamScene reference without looking whether it is set.
void openCharacters(RoadTest& t) {
    t.ui.tap("OnClick_PlayTeam");
    t.ui.waitUntil("the character screen", [] { return bool(gameGlobal().TeamScene); });
    t.ui.runFor(2);
}

// Stages count from 1 and rows from 0, so stage(2) is row 1. The stage list must be open, as after
// openStages.
SelectStage& stage(int number) {
    return *homeUI().m_Adventure->m_StoryMode->listView->shownItem(number - 1)->get<SelectStage>();
}

void openStages(RoadTest& t) {
    // The same handler sits under two parents, the home menu and the battle screen. The path with
    // the parent says which of them is meant, and the one that shows is tapped.
    t.ui.tap(Driver::shows("GameMainUI/OnClick_Adventure") ? "GameMainUI/OnClick_Adventure"
                                                           : "BattleUI/OnClick_Adventure");
    t.ui.tap("Mode_0");
}

/// A new day, and the shop opened again.
Step nextDay(std::vector<std::string> taps) {
    return [taps](RoadTest& t) {
        // 24 x 60 x 60 = 86400 seconds, so the next attempt falls on the following day whatever
        // the hour is now.
        t.passTime(86400);
        // Goes from the popups inward to the shop itself. The shop is closed too, because the tap
        // after this has to open it anew; `taps` then picks the tab again, which
        // /shop/receiveWeeklyPackage needs and /shop/receiveMonthlyPackage does not.
        closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose", "UI_Shop/OnClick_Close"})(t);
        t.ui.tap("OnClick_Shop");
        for (const std::string& target : taps) t.ui.tap(target);
    };
}

/// The top-up, with the store's prices.
Step topUp(std::vector<std::string> taps) {
    return [taps](RoadTest& t) {
        // Set before the tap, so that the prices are in place when the top-up opens.
        setSetting("product_prices", "assets/product_prices.json");
        t.ui.tap("OnClick_Charge");
        for (const std::string& target : taps) t.ui.tap(target);
    };
}

/// Claims a bonus if one is due: there is one of each kind.
void claimBonus(RoadTest& t) {
    // With no bonus due nothing is pressed and `send` returns 0 instead of failing on a missing
    // button. Both roads that use this are marked `once`.
    if (Driver::shows("BonusItem/OnClick_Get")) t.press("BonusItem/OnClick_Get");
}

/// Five quests of 20 points each are done.
void playQuests(RoadTest& t) {
    // The events are reported straight to the account at the server, so none of the screens behind
    // them has to be played. All five quests together give 5 x 20 = 100 points, which the
    // milestone roads draw on.
    t.server.edit([](devserver::Call& call) {
        for (const char* event : {"/battle/fastbattle", "/battle/bossSweep", "/fightleague/reward", "/equip/upgrade",
                                  "/character/training"})
            call.report(event, 5);
    });
}

// Valid only once the quest screen has been opened. The panel is looked up at each call and not
// kept.
UI_DailyQuest& questPanel() { return *homeUI().m_UI_Quest->UI_List.at(0)->get<UI_DailyQuest>(); }
// The row that stands first at the moment of the call. After a claim this may be another quest, so
// callers ask again instead of holding on to the reference.
UI_Quest_Daily_Quest_Slot& questRow() { return *questPanel().listView->shownItem(0)->get<UI_Quest_Daily_Quest_Slot>(); }

// The spirit boards: the knight with two cards, the mage with one, and a spare board.
constexpr int Mage = 1002, Leo = 20001, Ember = 20002, Bastion = 20005;

// Leaves the account with cards to mount and every first slot empty, so that a road decides itself
// what the first slot holds.
void boardAccount(RoadTest& t) {
    t.server.edit(
        [](devserver::Call& call) {
            // What the account owns already is left alone, so no character is added twice.
            for (const int id : {Mage, Leo, Ember, Bastion})
                if (!call.account().owns(id)) devserver::addCharacter(call, id);
            // Comes after the additions so that it covers all boards the account has by then. A
            // spirit of 0 stands for an empty slot.
            for (auto& board : call.account().boards) board.slots.at(0).spirit = 0;
            call.info().user_level = 50;
        },
        t.userId);
    // Entries are parted by spaces, each an id with an amount after the x: 500000 of item 301 and
    // 5000 of item 302. An id without an x, as in teamAccount, is granted once.
    t.grant("301x500000 302x5000");
}

// Waits for the board's button to accept a tap, a stricter sign than the existence of the scene
// that openCharacters waits for.
void openBoard(RoadTest& t) {
    t.ui.tap("OnClick_PlayTeam");
    t.ui.waitUntil("the character screen", [&t] { return t.ui.canTap("OnClick_SpiritBoard_Open"); });
    t.ui.tap("OnClick_SpiritBoard_Open");
}

// Declared ahead because arrangeBoard, which comes next, already asks for a slot.
UI_SpiritBoard& boardScreen();
Ref<Spirit_Slot> boardSlot(int number);

/// The board, with the card list that a tap on a slot shows.
void arrangeBoard(RoadTest& t) {
    openBoard(t);
    t.ui.tap(boardSlot(1));
}

UI_SpiritBoard& boardScreen() { return *gameGlobal().TeamScene->m_TeamUI->m_UI_SpiritBoard_script; }
// Slots count from 1 here but from 0 in the server's account: boardSlot(1) shows what
// `slots.at(0)` holds, the slot that boardAccount empties.
Ref<Spirit_Slot> boardSlot(int number) { return boardScreen().slotView(number); }

/// A card of the list that the first slot does not hold.
Ref<Node> listedCard() {
    // The card in the first slot is passed over, since mounting it there again would change
    // nothing. With Leo (20001) in the slot, the first cell of any other card is taken.
    const int held = boardSlot(1)->m_Spirit_Slot_Base->m_character_ID;
    for (const auto& cell : Driver::findAll("Spirit_Group/Spirit_Select"))
        if (cell->get<Spirit_Select>()->m_SpiritCard->m_character_ID != held) return cell;
    // Reached when the card list is not open, as findAll then finds no cell, or when it offers
    // nothing but the card already held. Stopping here names the cause better than a tap on
    // nothing would.
    throw std::runtime_error("no card to mount");
}

// The card is chosen afresh at every call. Once a mount has gone through, the next call takes a
// different card, so /spiritboard/equip-slot can be sent again without a way back.
void mountCard(RoadTest& t) { t.pressDrag(listedCard(), boardSlot(1)); }

// The league
void leagueAccount(RoadTest& t) {
    // The level is set after makeVeteran so that this value is the one that stays.
    makeVeteran(t.server, t.userId, 3);
    t.server.edit([](devserver::Call& call) { call.info().user_level = 30; });
}

PvpMode& league() { return *homeUI().m_Adventure->m_PvpMode; }

/// A tab of the league that sends its request when pressed; tapping another tab leaves it.
Road leagueTab(std::string path, std::string tab, std::string otherTab) {
    // The way back uses `tapping`, not `closing`: the other tab has to be there, and a road that
    // cannot leave its own tab should fail at that point instead of pressing a tab that is already
    // open.
    return {.path = std::move(path),
            .prepare = leagueAccount,
            .to = tapping({"OnClick_Pvp"}),
            .send = pressing({std::move(tab)}),
            .back = tapping({std::move(otherTab)})};
}

/// Starts a league match; its ticket is asked for when the battle under way has ended, its result after the match.
void playAMatch(RoadTest& t) {
    // A plain tap, because what it sends is /fightleague/matchinfo and not the request these roads
    // are about. The wait then looks for the path in m_sending, so one step serves both
    // /fightleague/useticket and /fightleague/reward.
    t.ui.tap("OnClick_PlayPvp");
    t.awaitRequest(300);
}

/// From the end of a league battle back to the league.
void backToTheLeague(RoadTest& t) {
    // Nothing to do when no match was started, or when the league is on the screen again already.
    if (Driver::shows("PvpMode")) return;
    // A match whose ticket or result failed is dropped, and the stage battles go on.
    t.ui.waitUntil(
        "the league battle's end",
        [] { return Driver::shows("Win_Pvp_Close") || battleManager().m_BattleType != BattleType::BATTLE; }, 300);
    // The wait above has two ends. If the match was dropped there is no result window to close, so
    // this tap must be allowed to find nothing.
    t.tapIfShown("Win_Pvp_Close");
    t.ui.tap("OnClick_Pvp");
}

// The line-ups: the knight alone, and seven others to choose from.
void teamAccount(RoadTest& t) {
    t.grant("1002 1003 1004 1005 1006 1007 1008");
    // The chained assignment gives both line-ups the same single member, so one preparation serves
    // the PvE and the PvP road. The other seven characters stay free for placeNext to choose from.
    t.server.edit([](devserver::Call& call) { call.account().pveTeam = call.account().pvpTeam = {1001}; }, t.userId);
}

// Swapping needs a second member, and removing one must not leave the line-up empty. With three
// members both hold, and placeNext can fill the gap again from the characters left over.
void teamAccountOfThree(RoadTest& t) {
    t.grant("1002 1003 1004 1005 1006 1007 1008");
    t.server.edit([](devserver::Call& call) { call.account().pveTeam = call.account().pvpTeam = {1001, 1002, 1003}; },
                  t.userId);
}

// Looks at the first entry anew on each pass and ends as soon as that one is not ready. Needs the
// quest screen open. The claims earn the points that the milestones wait for, so the roads for
// milestones and campaign run this on their way to the screen.
void claimQuests(RoadTest& t) {
    while (questPanel().ListData.data.quest_list.at(0).status == claimStatus::Ready) t.ui.tap(questRow().BtnImg);
}

UI_Team& teamPanel() { return *gameGlobal().TeamScene->m_TeamUI->m_UI_Team; }

// The flag chooses between the two line-ups and has to agree with the LineUp type that the road's
// sending step is given.
Step openTeam(bool league) {
    return [league](RoadTest& t) {
        openCharacters(t);
        t.ui.tap("OnClick_Team");
        // The screen opens on the PvE team, so only the league's needs a change of type.
        if (league) t.ui.tap("TeamType_Change(1)");
    };
}

// Reads the client's line-up, not the server's, and gives the ids in the order of their places:
// element 1 is the second member. The result is a copy and does not follow later changes.
std::vector<int> lineUp(int type) {
    std::vector<int> ids;
    for (const UnitPtr& member : LineUp(type).members()) ids.push_back(member->m_character_ID);
    return ids;
}

/// Places by taps one who is not in the line-up into its next place. A level that the battles behind the screen
/// bring between two taps opens its popup over the team, which a player closes first.
Step placeNext(int type) {
    return [type](RoadTest& t) {
        // Taken once before the taps, so that the character and the place below are both worked
        // out from the same line-up.
        const std::vector<int> members = lineUp(type);
        // Counts up from 1002 to the first id that is not placed: 1002 for a line-up of {1001},
        // 1003 for {1001, 1002}. The character must be owned, which the roads' preparations see to
        // for 1002 to 1008.
        int id = 1002;
        while (std::ranges::find(members, id) != members.end()) ++id;
        t.ui.tap(teamPanel().m_Dic_Origin_Select.at(id));
        t.tapIfShown("LevelupUI/OnClick_Close");
        // Places count from 0, so the number of members is the index of the first free one: with
        // {1001} it is place 1, right after the knight. This holds only while the line-up has no
        // gap.
        t.ui.tap(teamPanel().m_Array_Unit_Panel.at(members.size()));
        t.tapIfShown("LevelupUI/OnClick_Close");
        // The character and the place have to be chosen before this. It is the tap that sends,
        // hence `press` where the others are plain taps.
        t.press("Unit_Mount");
    };
}

/// Moves the second member into the first place, which swaps the two.
Step swapFirstTwo(int type) {
    return [type](RoadTest& t) {
        // The second member is read at each call, so every send undoes the one before: {1001,
        // 1002, 1003} becomes {1002, 1001, 1003} and then the first order again. That is why the
        // swap roads need no way back.
        t.ui.tap(teamPanel().m_Dic_Origin_Select.at(lineUp(type).at(1)));
        t.ui.tap(teamPanel().m_Array_Unit_Panel.at(0));
        t.ui.tap("Unit_Mount");
        // The target place is taken here, so the mount has one tap more than in placeNext, and
        // this last one is what sends the request.
        t.press("OnClick_Mount");
    };
}

// Needs at least two members. The roads that use it go back through placeNext, which fills the
// line-up up again before the next removal.
Step removeSecond() {
    return [](RoadTest& t) {
        t.ui.tap(teamPanel().m_Array_Unit_Panel.at(1));
        t.press("OnClick_UnMount");
    };
}

// Growth
void openGrowth(RoadTest& t, const char* button) {
    // Both the training and the promotion popup hang on the character screen, so the caller only
    // names the button.
    openCharacters(t);
    t.ui.tap(button);
}

// Two kinds of numbers share this line: Knight and Garnet are ids, while Top and Grimoire are
// positions among the equipment slots, both in the account's `worn` and in the screen's
// m_Array_Equipment.
constexpr int Knight = 1001, Top = 0, Grimoire = 9, Garnet = 400541;

/// A piece of equipment for the account, worn by `wearer` unless that is 0; gives its server id.
std::string give(RoadTest& t, int itemId, int wearer = 0) {
    // Filled in by the lambda through its reference capture. Returning it below relies on `edit`
    // running the lambda before it comes back.
    std::string serverId;
    t.server.edit(
        [&](devserver::Call& call) {
            serverId = devserver::addEquipment(call, itemId).serverId;
            // The last decimal digit of the type is the slot: a type that ends in 9 belongs to
            // slot 9, the Grimoire, and one that ends in 0 to slot 0, the Top.
            const auto slot = call.master.item(itemId)["item_type_id"] % 10;
            // With no wearer the piece stays in the bag, as a candidate for a later change of
            // equipment.
            if (wearer) call.account().character(wearer).worn.at(slot) = serverId;
        },
        t.userId);
    return serverId;
}

/// Opens the first socket of a piece and sets a new jewel into it.
void giveJewel(RoadTest& t, const std::string& serverId, int jewel) {
    t.server.edit(
        [&](devserver::Call& call) {
            // The first value opens the socket and the second names the jewel by its server id.
            // The piece must be in the account already, so callers pass in what `give` returned.
            call.account().piece(serverId).sockets[0] = {true, devserver::addJewel(call, jewel).serverId};
        },
        t.userId);
}

/// No equipment but what the road gives, and a level that every piece allows.
void bareEquipment(RoadTest& t) {
    // Has to be the first step of a preparation, since it also clears what `give` added before.
    // Roads that give a single piece afterwards rely on this when they take the front of the
    // client's equipment as that piece.
    t.server.edit([](devserver::Call& call) {
        call.account().equipment.clear();
        call.info().user_level = 50;
    });
    t.grant("301x1000000 302x5000");
}

TeamUI& teamScreen() { return *gameGlobal().TeamScene->m_TeamUI; }

void openEquipment(RoadTest& t) {
    openCharacters(t);
    t.ui.tap("EquipmentTab");
}

// Takes Top or Grimoire. What opens depends on the slot: the detail of a worn piece, or for an
// empty slot the popup that offers pieces to put on.
void tapEquipmentSlot(RoadTest& t, int slot) { t.ui.tap(teamScreen().m_Array_Equipment.at(slot)); }

/// From the equipment tab to a popup behind a worn piece's detail.
Step fromDetail(int slot, std::string button) {
    // The slot must hold a worn piece, so the roads give one to the knight while preparing. The
    // button is then looked for in that piece's detail.
    return [slot, button](RoadTest& t) {
        openEquipment(t);
        tapEquipmentSlot(t, slot);
        t.ui.tap(button);
    };
}

/// No battle runs, so that nothing else changes the holdings, and the bag is open.
void noBattles(RoadTest& t) { t.injectFault("/battle/start", "refuse", {}, 0); }

// Compares the item id, not the server id, so among several pieces of the same item the first cell
// found is taken.
void tapItem(RoadTest& t, int id) {
    for (const auto& cell : Driver::findAll("InvenItem"))
        if (cell->get<InvenItem>()->m_Item_base->m_ID == id) return t.ui.tap(cell);
    // Only cells that are in the tree now are searched, so this is also where a call from the
    // wrong tab or with the bag closed ends.
    throw std::runtime_error(concat("no item ", id, " in the bag"));
}

// Waits for a cell and not just for the screen, so the account has to hold at least one item that
// the bag shows.
void openBag(RoadTest& t) {
    t.ui.tap("OnClick_PlayInven");
    t.ui.waitFor("InvenItem");
}

/// The bag's tab of set pieces.
void openSetPieces(RoadTest& t) {
    openBag(t);
    t.ui.tap("OnClick_Set_Filter");
}

// In a road, `goods` and `prepare` act on the server before the login, `to` leads to the screen,
// `send` brings the request and `back` clears the way for another attempt. Members left out stay
// empty and are skipped. Where a `send` first asks what is shown, it is because a failed attempt
// can leave its popup open.
std::vector<Road> makeRoads() {
    return {
        // The battle loop sends these by itself; a relaunch sends the start again.
        {.path = "/battle/start",
         .sentAtLaunch = true,
         .send =
             [](RoadTest& t) {
                 // The step makes the launch itself, as `walk` returns before the login when a
                 // road is marked sentAtLaunch.
                 t.launchToTitle();
                 t.press("OnClickPlay");
                 // The loading scene going away is taken as the sign that home has been reached.
                 t.ui.waitUntil("the home screen", [] { return !LoadingScene::inst(); });
                 // Only a new account, one without a stage, asks.
                 if (userData().m_Info.active_stage == 0) t.awaitRequest();
             },
         .endsAfterFailure = "a failed start is not sent again until the next launch",
         .once = true},
        {.path = "/battle/reward",
         .send = waiting(),
         .endsAfterFailure = "an accepted answer without a reward starts no next battle",
         .endsAfter = {"emptied"}},
        {.path = "/battle/bossreward",
         .prepare = veteran,
         .to = tapping({"OnClick_PlayBattle"}),
         .send =
             [](RoadTest& t) {
                 // The tap starts the fight and thereby sends /battle/bossBattleStart. The reward
                 // asked for here follows only when the fight is over, hence the plain tap and the
                 // long wait.
                 t.ui.tap("OnClick_BossStart");
                 t.awaitRequest(300);
             },
         .back = closing({"LevelupUI/OnClick_Close", "Win_Close"}),
         .endsAfterFailure = "an accepted answer without a reward starts no next battle",
         .endsAfter = {"emptied"}},
        {.path = "/battle/bossBattleStart",
         .prepare = veteran,
         .to = tapping({"OnClick_PlayBattle"}),
         .send =
             [](RoadTest& t) {
                 // The wait after this covers a start that does not go out with the tap itself. If
                 // the press has already brought the request, the condition of the wait is met
                 // from the outset.
                 t.press("OnClick_BossStart");
                 t.awaitRequest(300);
             },
         .back = closing({"LevelupUI/OnClick_Close", "Win_Close"})},
        {.path = "/battle/fastbattle",
         .prepare = veteran,
         .to = tapping({"OnClick_PlayBattle"}),
         .send = pressing({"OnClick_Fastbattle"}),
         .back = closing({"AddrewardUI/OnClick_Close"})},
        {.path = "/battle/purchaseFastBattleChance",
         .goods = "302x5000",
         .prepare =
             [](RoadTest& t) { t.server.edit([](devserver::Call& call) { call.info().fast_battle_chance = 0; }); },
         .to = tapping({"OnClick_PlayBattle"}),
         .send =
             [](RoadTest& t) {
                 // With the chances set to 0 the button leads to the offer to buy one instead of
                 // to a battle. The second press accepts the offer; it depends on the popup
                 // because an account that has a chance is not asked.
                 t.press("OnClick_Fastbattle");
                 if (Driver::shows("UI_Using")) t.press("UI_Using/OnClcik_Btn");
             },
         .back = closing({"AddrewardUI/OnClick_Close", "UI_Using/OnClick_Close"}),
         .endsAfterFailure = "a chance bought before the answer was lost goes to the fast battle itself",
         .once = true},
        {.path = "/battle/reload",
         .to = tapping({"OnClick_PlayBattle"}),
         .send =
             [](RoadTest& t) {
                 // The order matters: the hour (3600 seconds) has to pass while the game is
                 // paused, so that resuming it finds time gone by. The request comes from the
                 // resuming and not from a tap, so the step waits for it.
                 Engine::current().setPaused(true);
                 t.passTime(3600);
                 Engine::current().setPaused(false);
                 t.awaitRequest();
             },
         .back = closing({"AddrewardUI/OnClick_Close"})},
        {.path = "/battle/activeStageChange",
         .prepare = veteran,
         .to = openStages,
         .send =
             [](RoadTest& t) {
                 // Always a stage other than the active one: from 1 to 2, from 2 to 3, from 3 back
                 // to 2. After a failure the active stage is unchanged, so the same target is
                 // tried again. Both stages are cleared ones in `veteran`.
                 const int other = userData().m_Info.active_stage == 2 ? 3 : 2;
                 // Picks up wherever the last attempt ended: with the popup still open nothing is
                 // opened again, with only the list open the stage is tapped, and otherwise the
                 // way starts from the top.
                 if (!Driver::shows("StoryMode") && !Driver::shows("StoryMode_Popup")) openStages(t);
                 if (!Driver::shows("StoryMode_Popup")) t.ui.tap(stage(other).m_Title);
                 t.press("OnClick_SelectStage");
             }},
        {.path = "/battle/bossSweep",
         .prepare = veteran,
         .to = openStages,
         .send =
             [](RoadTest& t) {
                 // A sweep that went through can leave other screens in front, so the list is
                 // opened again if it is gone. Stage 2 is one of the bosses that `veteran` marks
                 // as cleared.
                 if (!Driver::shows("StoryMode")) openStages(t);
                 t.press(stage(2).m_Boss_clear);
             },
         .back = closing({"LevelupUI/OnClick_Close", "Win_Close"})},
        {.path = "/battle/view",
         .to = tapping({"OnClick_PlayBattle"}),
         .send = pressing({"OnClick_BattleView_Open"}),
         .back =
             [](RoadTest& t) {
                 // The button that opened the view also leads back from it, so it must not be
                 // tapped blindly; whether m_Info_Stage shows decides.
                 if (Driver::shows(battleManager().m_BattleUI->m_Info_Stage)) t.ui.tap("OnClick_BattleView_Open");
             }},

        // The gacha hub
        oneTapAway("/gacha/characterview", "OnClick_PlayGacha", "onClick_CharGacha", "onClickSpirit"),
        oneTapAway("/gacha/spiritview", "OnClick_PlayGacha", "onClickSpirit", "onClick_CharGacha"),
        oneTapAway("/gacha/weaponview", "OnClick_PlayGacha", "onClick_EquipGacha", "onClick_CharGacha"),
        oneTapAway("/gacha/setequipview", "OnClick_PlayGacha", "onClick_Equip_Gacha2", "onClick_CharGacha"),
        oneTapAway("/gacha/richnessview", "OnClick_PlayGacha", "onClickTree", "onClick_CharGacha"),
        oneTapAway("/gacha/gachaShopList", "OnClick_PlayGacha", "onClick_Equip_Shop", "onClick_CharGacha"),
        oneTapAway("/gacha/exchangelist", "OnClick_PlayGacha", "On_Click_Exchange_Btn",
                   "GachaExchangePopup/OnClickCloseBtn"),
        oneTapAway("/api/resource/help", "OnClick_PlayGacha", "On_Click_Help_Btn", "On_Click_Close_Help"),
        {.path = "/gacha/characterprocess",
         .goods = "50x20",
         .to = tapping({"OnClick_PlayGacha"}),
         .send = pressing({"RareSlot/OnClickSingle"}),
         .back = closing({"GachaGetCharPopup/OnClickBtn", "GachaWeponPopup/On_Click_Close"})},
        {.path = "/gacha/spiritprocess",
         .goods = "302x20000",
         .to = tapping({"OnClick_PlayGacha", "onClickSpirit"}),
         .send = pressing({"On_Multi_Btn_Click"}),
         .back = closing({"GachaGetCharPopup/OnClickBtn", "GachaWeponPopup/On_Click_Close"})},
        {.path = "/gacha/weaponprocess",
         .goods = "302x20000",
         .to = tapping({"OnClick_PlayGacha", "onClick_EquipGacha"}),
         .send = pressing({"GachaWeponUI/On_Multi_Btn_Click"}),
         .back = closing({"GachaWeponPopup/On_Click_Close"})},
        {.path = "/gacha/setequipprocess",
         .goods = "302x20000",
         .to = tapping({"OnClick_PlayGacha", "onClick_Equip_Gacha2"}),
         .send = pressing({"OnClickSingle"}),
         .back = closing({"GachaWeponPopup/On_Click_Close"})},
        {.path = "/gacha/richnessprocess",
         .goods = "302x20000",
         .to = tapping({"OnClick_PlayGacha", "onClickTree"}),
         .send = pressing({"On_Click_Reward"}),
         .back = closing({"On_CloseBtn"})},
        {.path = "/gacha/exchangeprocess",
         .goods = "101009x10",
         .to = tapping({"OnClick_PlayGacha", "On_Click_Exchange_Btn"}),
         .send =
             [](RoadTest& t) {
                 // After a failure the popup for the chosen item is still there, and the slot
                 // behind it must not be tapped again.
                 if (!Driver::shows("GachaBuyItemInfoPopup")) t.ui.tap("GachaExchangeSlot/onBtn");
                 // Sets the amount explicitly instead of relying on what the popup starts with,
                 // and keeps it small so that the ten granted items last longer.
                 t.ui.tap("OnClickMin_Btn");
                 t.press("OnClickPurcase_Btn");
             },
         .back = closing({"GachaGetCharPopup/OnClickBtn", "GachaWeponPopup/On_Click_Close"})},
        {.path = "/gacha/purchaseGachaShop",
         .goods = "53x100 306x100 302x3000",
         .to = tapping({"OnClick_PlayGacha", "onClick_Equip_Shop"}),
         .send =
             [](RoadTest& t) {
                 // Goes down the rows until a tap has opened the buying popup. If the popup is
                 // still open from a failed attempt, the loop does not run at all. At least one
                 // row must have a button that shows, as nothing else ends the search.
                 const auto& list = gameGlobal().GachaScene->m_GachaUI->UI_VelmoraShop->listView;
                 for (int row = 0; !Driver::shows("GachaBuyItemVelmoraInfoPopup"); ++row) {
                     list->scrollToItem(row);
                     // Two frames for the list to build the row it was scrolled to, before its
                     // button is looked up.
                     t.ui.step(2);
                     const Ref<Node> button = list->shownItem(row)->get<GachaVelmoraTradeSlot>()->onBtn;
                     if (Driver::shows(button)) t.ui.tap(button);
                 }
                 // Going to the minimum first makes the result of the following step up the same
                 // on each attempt, whatever amount the popup had kept.
                 t.ui.tap("OnClickMin_Btn");
                 t.ui.tap("OnClickPlus_Btn");
                 t.press("OnClickPurcase_Btn");
             },
         .back = closing({"GachaWeponPopup/On_Click_Close"})},

        // The shops
        oneTapAway("/shop/normalshoplist", "OnClick_NormalShop", "On_Click_ShopBtn", "On_Click_CrystalBtn"),
        oneTapAway("/shop/crystalshoplist", "OnClick_NormalShop", "On_Click_CrystalBtn", "On_Click_ShopBtn"),
        oneTapAway("/shop/goldshoplist", "OnClick_NormalShop", "On_Click_GoldBtn", "On_Click_ShopBtn"),
        {.path = "/shop/normalShopPurchase",
         .goods = "301x1000000 302x20000 305x10000",
         .to = tapping({"OnClick_NormalShop"}),
         .send =
             [](RoadTest& t) {
                 // A slot that was bought is sold out afterwards, so each send moves on to the
                 // next one. When all are sold out nothing is pressed and `send` returns 0.
                 for (const auto& slot : Driver::findAll("ShopUI_ShopSlot"))
                     if (!slot->get<ShopUI_ShopSlot>()->SoldOut->activeSelf()) return t.press(slot);
             },
         .back = [](RoadTest& t) { t.ui.waitUntilGone("Shop_Item_Get_Popup", 3); }},
        {.path = "/shop/normalShopRefresh",
         .goods = "302x20000",
         .to = tapping({"OnClick_NormalShop"}),
         .send =
             [](RoadTest& t) {
                 t.press("On_Click_RefreshBtn");
                 // The question may or may not come, so it is answered only if it does. In a
                 // hurrying test the press above returns after a short quiet when it has opened
                 // just the question.
                 if (Driver::shows("Shop_RefreshPopup")) t.press("On_OK_Btn");
             }},
        {.path = "/shop/goldShopPurcharse",
         .goods = "302x20000",
         .to = tapping({"Change_GoldShop"}),
         .send = pressing({"On_ClickBtnSingle"})},
        {.path = "/shop/crystalShopDetail",
         .to = tapping({"OnClick_NormalShop", "On_Click_CrystalBtn"}),
         .send = pressing({"ShopUI_ShopSlot[0]"}),
         .back = closing({"Shop_BuyCrystalPopup/On_Click_Close_Btn"})},
        {.path = "/shop/crystalPurchase",
         .goods = "92x500 302x20000",
         .to = tapping({"OnClick_NormalShop", "On_Click_CrystalBtn"}),
         .send =
             [](RoadTest& t) {
                 // This tap sends /shop/crystalShopDetail, the request of the road before, so it
                 // is not a press. The popup with the amounts comes from it.
                 t.ui.tap("ShopUI_ShopSlot[0]");
                 t.ui.tap("OnClickMin_Btn");
                 t.ui.tap("OnClickPlus_Btn");
                 t.press("OnClickPurcase_Btn");
             },
         .back = closing({"Shop_BuyCrystalPopup/On_Click_Close_Btn"})},
        {.path = "/shop/payshoplist",
         .send = pressing({"OnClick_Charge"}),
         .back = closing({"UI_Charge/OnClick_Close"})},
        {.path = "/shop/payshoplist2", .send = pressing({"OnClick_Shop"}), .back = closing({"UI_Shop/OnClick_Close"})},

        // Packages and the top-up
        {.path = "/shop/receiveMonthlyPackage",
         .prepare = [](RoadTest& t) { t.buyInStore(4, 1); },
         .to = tapping({"OnClick_Shop"}),
         .send = pressing({"MonthlyPackage/OnClick_Get"}),
         .back = nextDay({})},
        {.path = "/shop/receiveWeeklyPackage",
         .prepare = [](RoadTest& t) { t.buyInStore(5, 2); },
         .to = tapping({"OnClick_Shop", "UI_Shop/SetData(2)"}),
         .send = pressing({"weeklyPackage_Content/OnClick_Get"}),
         .back = nextDay({"UI_Shop/SetData(2)"})},
        {.path = "/shop/buyLimitPackage",
         .goods = "302x20000",
         .prepare = [](RoadTest& t) { t.buyInStore(6, 1); },
         .to = tapping({"OnClick_Shop", "UI_Shop/SetData(4)"}),
         .send = pressing({"limitPackage_Content/OnClick_Get"}),
         .back = closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose"})},
        {.path = "/shop/buyVipGrow",
         .goods = "302x2000",
         .prepare = [](RoadTest& t) { t.buyInStore(1, 2); },
         .to = tapping({"OnClick_Shop", "UI_Shop/SetData(5)"}),
         .send = pressing({"m_BuyBtn"}),
         .back = closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose"}),
         .once = true},
        {.path = "/shop/recieveVipGrow",
         .goods = "302x2000",
         .prepare =
             [](RoadTest& t) {
                 t.buyInStore(1, 2);
                 // The growth package is bought by a direct request to the server before the
                 // login, so the client starts with it owned and only the receiving is left to do
                 // on the screen.
                 t.server.request("/shop/buyVipGrow", {{"id", t.userId}, {"server_num", 1}});
             },
         .to = tapping({"OnClick_Shop", "UI_Shop/SetData(5)"}),
         .send = pressing({"VipGrow_Box/m_GetBtn"}),
         .back = closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose"})},
        {.path = "/shop/buyVipShop",
         .goods = "302x20000",
         .prepare = [](RoadTest& t) { t.buyInStore(1, 2); },
         .to = tapping({"OnClick_Shop", "UI_Shop/SetData(6)"}),
         .send = pressing({"vipShop_Content/OnClick_Buy"}),
         .back = closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose"})},
        {.path = "/shop/receiveVipReward",
         .prepare = [](RoadTest& t) { t.buyInStore(1, 2); },
         .to = tapping({"OnClick_Shop", "UI_Shop/SetData(7)"}),
         .send =
             [](RoadTest& t) {
                 // Two rows are prepared for: once the first reward has been taken its button no
                 // longer accepts a tap, and the next send takes the second.
                 t.press(Driver::canTap("vipReward_Content[0]/OnClick_Get") ? "vipReward_Content[0]/OnClick_Get"
                                                                            : "vipReward_Content[1]/OnClick_Get");
             },
         .back = closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose"})},
        {.path = "/shop/giveSingleBonus",
         .prepare =
             [](RoadTest& t) {
                 // Both purchases are made before the login, so the top-up screen already knows of
                 // them when it opens.
                 for (int purchase = 0; purchase < 2; ++purchase) t.buyInStore(1, 2);
             },
         .to = topUp({"UI_Charge/Bonus"}),
         .send = claimBonus,
         .back = closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose"}),
         .once = true},
        {.path = "/shop/giveSumBonus",
         .prepare =
             [](RoadTest& t) {
                 for (int purchase = 0; purchase < 2; ++purchase) t.buyInStore(1, 2);
             },
         .to = topUp({"UI_Charge/Bonus", "SumBuy"}),
         .send = claimBonus,
         .back = closing({"m_BuyComplete/OnClick_PopupClose", "m_BuyFail/OnClick_PopupClose"}),
         .once = true},

        // Mail
        {.path = "/post/postList", .send = pressing({"OnClick_Post"}), .back = closing({"UI_Post/OnClick_Close"})},
        oneTapAway("/post/readPost", "OnClick_Post", "UI_Post_Slot", "on_click_close_btn"),
        {.path = "/post/receivePost",
         .to = tapping({"OnClick_Post"}),
         .send =
             [](RoadTest& t) {
                 // A letter left open by a failed attempt is used again. Otherwise the first one
                 // in the list is opened, which sends /post/readPost and is therefore a plain tap.
                 if (!Driver::shows("On_Click_Reward_Button")) t.ui.tap("UI_Post_Slot");
                 t.press("On_Click_Reward_Button");
             }},
        {.path = "/post/receivePostAll", .to = tapping({"OnClick_Post"}), .send = pressing({"On_Click_Receive_All"})},

        // Quests
        {.path = "/mission/dailylist", .send = pressing({"OnClick_Quest"}), .back = closing({"On_btn_Click_Back"})},
        {.path = "/mission/dailyreward",
         .prepare = playQuests,
         .to = tapping({"OnClick_Quest"}),
         .send = [](RoadTest& t) { t.press(questRow().BtnImg); }},
        {.path = "/mission/dailypointreward",
         .prepare = playQuests,
         .to =
             [](RoadTest& t) {
                 // The milestones count points, and points come only from claimed quests, so the
                 // quests are claimed here, before the measured step begins.
                 t.ui.tap("OnClick_Quest");
                 claimQuests(t);
             },
         .send =
             [](RoadTest& t) {
                 // Takes the first milestone that is ready. A claimed one is not ready any more,
                 // so the next send goes on to the one after it; with none left nothing is
                 // pressed.
                 for (const auto& milestone : questPanel().MakingList) {
                     if (milestone->m_status != claimStatus::Ready) continue;
                     // The campaign's entry sits in the same list but opens its own reward list
                     // with a different request, which has a road of its own.
                     if (milestone->m_mission_index_key == UI_Quest_Marking_Slot::CampaignKey) continue;
                     return t.press(milestone);
                 }
             },
         .back = closing({"on_Click_Close_Btn"})},
        {.path = "/mission/campaignRewardList",
         .to = tapping({"OnClick_Quest"}),
         .send = [](RoadTest& t) { t.press(questPanel().MakingList.at(UI_Quest_Marking_Slot::CampaignKey - 1)); },
         .back = closing({"On_Close_Btn"})},
        {.path = "/mission/campaignRewardReceive",
         .prepare = playQuests,
         .to =
             [](RoadTest& t) {
                 t.ui.tap("OnClick_Quest");
                 claimQuests(t);
             },
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("UI_QuestCampaginRewardSlot")) {
                     // The key counts from 1 and the list from 0, hence the -1.
                     t.ui.tap(questPanel().MakingList.at(UI_Quest_Marking_Slot::CampaignKey - 1));
                 }
                 t.press("UI_QuestCampaginRewardSlot[0]");
             },
         .endsAfterFailure = "one day of the campaign is received on each day",
         .once = true},

        // Equipment on the character screen
        {.path = "/character/equipitem",
         .prepare =
             [](RoadTest& t) {
                 // Clears first, then gives two unworn pieces for different slots. The second lets
                 // the road send once more after the first has been put on.
                 bareEquipment(t);
                 give(t, 200109);
                 give(t, 200100);
             },
         .to = openEquipment,
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("Equip_Change_Popup")) {
                     // An empty slot, so that no succession is offered.
                     const bool grimoireWorn = std::ranges::any_of(
                         userData().m_Dic_Equipment.values(),
                         [](const auto& piece) { return piece->m_ID == 200109 && piece->m_IsMount; });
                     // The Grimoire comes first and the Top once the Grimoire is worn. After a
                     // failed attempt the piece is not worn, so the same slot is tried again.
                     tapEquipmentSlot(t, grimoireWorn ? Top : Grimoire);
                 }
                 t.press("OnClick_Equip");
             }},
        {.path = "/character/unlockItem",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 give(t, 200109, Knight);
             },
         .to = openEquipment,
         .send =
             [](RoadTest& t) {
                 // The detail may still be open, either from a failed attempt or from the way
                 // back.
                 if (!Driver::shows("OnClick_DisMount")) tapEquipmentSlot(t, Grimoire);
                 t.press("OnClick_DisMount");
             },
         .back =
             [](RoadTest& t) {
                 // The button shows only for a worn piece, so then the removal did not go through
                 // and there is nothing to put back.
                 if (Driver::shows("OnClick_DisMount")) return;
                 // Puts the piece on again. The tap on the slot opens the list of pieces if the
                 // slot is empty, or the detail if the piece is still worn; the next check tells
                 // the two apart and equips only in the first case.
                 if (!Driver::shows("Equip_Change_Popup")) tapEquipmentSlot(t, Grimoire);
                 if (!Driver::shows("OnClick_DisMount")) t.ui.tap("OnClick_Equip");
             },
         .endsAfterFailure =
             "an accepted answer without records is taken as done: the piece is off here, on at the server",
         .endsAfter = {"emptied"}},
        {.path = "/equip/upgrade",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 give(t, 200100, Knight);
                 t.grant("60x20");
             },
         .to = fromDetail(Top, "OnClick_Equip_Up_Popup_Open"),
         .send = pressing({"OnClick_Up_1"}),
         .back = tapping({"Equip_Up_Popup/Close", "OnClick_Equip_Up_Popup_Open"}),
         .endsAfterFailure = "after a transport failure the buttons stay off until the popup is opened again"},
        {.path = "/equip/alchemy",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 give(t, 200500, Knight);
             },
         .to = fromDetail(Top, "OnClick_Equip_alchemy_Popup_Open"),
         .send = pressing({"OnClick_Summit"})},
        {.path = "/equip/equipSuccession",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 // The inner call puts the piece on the knight and hands its server id to
                 // giveJewel. A worn piece with a jewel and an unworn one for the same slot are
                 // what a succession needs, in contrast to /character/equipitem, which picks an
                 // empty slot to avoid it.
                 giveJewel(t, give(t, 200109, Knight), Garnet);
                 give(t, 200509);
             },
         .to = openEquipment,
         .send =
             [](RoadTest& t) {
                 // Two popups lie on the way, the detail and the list of pieces. The checks find
                 // out how far the last attempt got and go on from there.
                 if (!Driver::shows("OnClick_Equip")) {
                     if (!Driver::shows("OnClick_ChangeItem_Open")) tapEquipmentSlot(t, Grimoire);
                     t.ui.tap("OnClick_ChangeItem_Open");
                 }
                 t.press("OnClick_Equip");
             }},
        {.path = "/equip/jewelSlotOpen",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 give(t, 200100, Knight);
             },
         .to = fromDetail(Top, "OnClick_Jewelry_Popup_Open"),
         .send =
             [](RoadTest& t) {
                 // The preparation leaves a single piece in the account, so the front one is the
                 // piece whose popup is open.
                 const EquipmentPtr piece = userData().m_Dic_Equipment.values().front();
                 for (int socket = 0; socket < 4; ++socket) {
                     // Sockets that are open are passed over, so successive sends open 0, 1, 2 and
                     // 3 in turn. With all four open nothing is pressed and `send` returns 0.
                     if (piece->m_Jewel_Slot[socket].mIs_Open) continue;
                     // After a failure the prompt is still open.
                     if (!Driver::shows("LockPopupOk")) {
                         // Only asks the question; the confirmation below sends the request. The
                         // number in brackets tells the buttons of the four sockets apart.
                         t.ui.tap(concat("Equip_jewelry_Popup/OnClick_Jewel_Slot_open(", socket, ")"));
                     }
                     return t.press("LockPopupOk");
                 }
             }},
        {.path = "/equip/jewelEquip",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 const std::string piece = give(t, 200100, Knight);
                 // The socket is opened without a jewel, so the road can set one without first
                 // going through /equip/jewelSlotOpen.
                 t.server.edit([&](devserver::Call& call) { call.account().piece(piece).sockets[0].open = true; });
                 t.grant("400541x3");
             },
         .to = fromDetail(Top, "OnClick_Jewelry_Popup_Open"),
         .send =
             [](RoadTest& t) {
                 // Socket 0 is the one the preparation opened. After a failure its list of jewels
                 // may still be there.
                 if (!Driver::shows("jewel_item")) t.ui.tap("OnClick_Select_Popup_Open(0)");
                 t.press("jewel_item");
             },
         .back =
             [](RoadTest& t) {
                 // If the jewel was set, a tap on its socket takes it out again, the same tap that
                 // /equip/unlockJewel sends with. After a failure the socket is empty and must not
                 // be tapped here, as that would open the list.
                 const EquipmentPtr piece = userData().m_Dic_Equipment.values().front();
                 if (piece->m_Jewel_Slot[0].m_Jewel) t.ui.tap("OnClick_Select_Popup_Open(0)");
             }},
        {.path = "/equip/unlockJewel",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 giveJewel(t, give(t, 200100, Knight), Garnet);
                 // Spare jewels, besides the one that is set, for the way back to choose from.
                 t.grant("400541x3");
             },
         .to = fromDetail(Top, "OnClick_Jewelry_Popup_Open"),
         .send = pressing({"OnClick_Select_Popup_Open(0)"}),
         .back =
             [](RoadTest& t) {
                 // The reverse of the road before: a jewel still in the socket means that the
                 // removal failed and can simply be tried again. Otherwise one is set from the
                 // list, so that there is something to remove.
                 const EquipmentPtr piece = userData().m_Dic_Equipment.values().front();
                 if (piece->m_Jewel_Slot[0].m_Jewel) return;
                 if (!Driver::shows("jewel_item")) t.ui.tap("OnClick_Select_Popup_Open(0)");
                 t.ui.tap("jewel_item");
             }},
        {.path = "/equip/jewelConflate",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 give(t, 200100, Knight);
                 t.grant("400541x12");
             },
         .to =
             [](RoadTest& t) {
                 // `fromDetail` returns a step, which is run on the spot; the fusion is opened
                 // from the jewelry popup that it ends in.
                 fromDetail(Top, "OnClick_Jewelry_Popup_Open")(t);
                 t.ui.tap("OnClick_Jewel_Fusion_Open");
             },
         .send =
             [](RoadTest& t) {
                 t.ui.tap("jewel_item");
                 // The amount is raised before the fusion is pressed, and the jewel has to be
                 // picked before its amount can be.
                 t.ui.tap("CountUp");
                 t.press("OnClick_Fusion");
             }},
        {.path = "/equip/devilHeavenSkillUpgrade",
         .prepare =
             [](RoadTest& t) {
                 bareEquipment(t);
                 give(t, 200900, Knight);
                 t.grant("90x10 91x10");
             },
         .to = fromDetail(Top, "OnClick_Fusion2_Popup_Open"),
         .send =
             [](RoadTest& t) {
                 // The button has two parts to play: it first opens the choice of material slots
                 // and, after one is picked, sends the request. The check keeps an already open
                 // choice from being skipped by a tap meant to open it.
                 if (!Driver::shows("OnClick_EquipSlot")) t.ui.tap("On_Click_Fusion");
                 t.ui.tap(Driver::findAll("OnClick_EquipSlot").at(0));
                 t.press("On_Click_Fusion");
             }},

        // The bag
        {.path = "/equip/equipSell",
         .goods = "200301 200301 200301",
         .prepare = noBattles,
         .to = openBag,
         .send =
             [](RoadTest& t) {
                 // With the item's detail still open the sale is tried again from there; otherwise
                 // the next piece is opened. The goods hold three pieces, so there is one for a
                 // repeat.
                 if (!Driver::shows("Sale")) tapItem(t, 200301);
                 t.press("Sale");
             }},
        {.path = "/equip/equipDisassemble",
         .prepare =
             [](RoadTest& t) {
                 noBattles(t);
                 // Three pieces so that a repeated send still finds one. They are given as unworn
                 // equipment, which places them in the bag.
                 for (int piece = 0; piece < 3; ++piece) give(t, 200601);
             },
         .to = openBag,
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("Dissolution")) tapItem(t, 200601);
                 t.press("Dissolution");
             }},
        {.path = "/equip/equipMerge",
         .goods = "300601x30",
         .prepare = noBattles,
         .to = openSetPieces,
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("OnClick_Set_Fusion")) t.ui.tap("InvenItem");
                 t.press("OnClick_Set_Fusion");
             },
         .back = closing({"Inven_Popup/OnClick_Close"})},
        {.path = "/equip/equipPieceDisassemble",
         .goods = "300601x30",
         .prepare = noBattles,
         .to = openSetPieces,
         .send =
             [](RoadTest& t) {
                 // Two windows lead to the button: the item's own and the one for the amount. Each
                 // is opened only if the last attempt has not left it, or the one behind it, on
                 // the screen.
                 if (!Driver::shows("OnClick_Dissolution")) {
                     if (!Driver::shows("OnClick_Set_Dissolution")) t.ui.tap("InvenItem");
                     t.ui.tap("OnClick_Set_Dissolution");
                 }
                 t.ui.tap("CountUp");
                 t.press("OnClick_Dissolution");
             }},
        {.path = "/equip/upgradeBag",
         .goods = "302x5000",
         .prepare = noBattles,
         .to = openBag,
         .send = pressing({"OnClick_Inven_Add", "OnClick_Buy"})},
        {.path = "/equip/equipOffering",
         .goods = "200100 200100 200100 200100 200100 200100 200100 200100 200100 200100 200100 200100",
         .prepare = noBattles,
         .to = openBag,
         .send =
             [](RoadTest& t) {
                 // The selection is made on every attempt, also when the offering window stayed
                 // open, so the start never depends on what was selected before.
                 if (!Driver::shows("OnClick_AutoSelect")) t.ui.tap("OnClick_Offering");
                 t.ui.tap("OnClick_AutoSelect");
                 t.press("OnClick_OfferingStart");
             }},
        {.path = "/equip/devilShopList",
         .prepare = noBattles,
         .to = openBag,
         .send = pressing({"OnClick_Devil"}),
         .back = closing({"OnButtonExit"})},
        {.path = "/equip/buyDevilItem",
         .goods = "303x100000",
         .prepare = noBattles,
         .to = tapping({"OnClick_PlayInven", "OnClick_Devil"}),
         .send = pressing({"OnButtonBuyItemButton"})},
        {.path = "/equip/devilEquipRefresh",
         .goods = "301x100000 302x5000",
         .prepare = noBattles,
         .to = tapping({"OnClick_PlayInven", "OnClick_Devil"}),
         .send =
             [](RoadTest& t) {
                 t.press("OnRefreshButtonClicked");
                 if (Driver::shows("OnAcceptBtn")) t.press("OnAcceptBtn");
             }},
        {.path = "/equip/devilSlotOpen",
         .goods = "301x100000 302x5000",
         .prepare = noBattles,
         .to = tapping({"OnClick_PlayInven", "OnClick_Devil"}),
         .send =
             [](RoadTest& t) {
                 // Only a slot that is still locked brings up the question, so one opened by an
                 // earlier send is tapped without effect and the next is tried.
                 for (const int slot : {1, 2}) {
                     t.ui.tap(concat("OnItemButtonClicked[", slot, "]"));
                     if (Driver::shows("OnAcceptBtn")) return t.press("OnAcceptBtn");
                 }
             }},

        // Line-ups
        {.path = "/team/setpve",
         .prepare = teamAccount,
         .to = openTeam(false),
         .send = placeNext(LineUp::PvE),
         .endsAfterFailure = "line-up changes apply before the request and are not rolled back",
         .endsAfter = {"refused", "emptied"}},
        {.path = "/team/setpvp",
         .prepare = teamAccount,
         .to = openTeam(true),
         .send = placeNext(LineUp::PvP),
         .endsAfterFailure = "line-up changes apply before the request and are not rolled back",
         .endsAfter = {"refused", "emptied"}},
        {.path = "/team/swappve",
         .prepare = teamAccountOfThree,
         .to = openTeam(false),
         .send = swapFirstTwo(LineUp::PvE)},
        {.path = "/team/swappvp",
         .prepare = teamAccountOfThree,
         .to = openTeam(true),
         .send = swapFirstTwo(LineUp::PvP)},
        {.path = "/team/unlockpve",
         .prepare = teamAccountOfThree,
         .to = openTeam(false),
         .send = removeSecond(),
         .back = placeNext(LineUp::PvE)},
        {.path = "/team/unlockpvp",
         .prepare = teamAccountOfThree,
         .to = openTeam(true),
         .send = removeSecond(),
         .back = placeNext(LineUp::PvP)},

        // Growth
        {.path = "/character/training",
         .goods = "301x1000000 80x40",
         .to = [](RoadTest& t) { openGrowth(t, "OnClick_TrainPopup_Open"); },
         .send = pressing({"Book1"})},
        {.path = "/character/awaken",
         .goods = "301x1000000 70x50",
         .prepare =
             [](RoadTest& t) {
                 // Sets the knight just short of his last awakening, so the road can be sent a
                 // single time.
                 t.server.edit(
                     [](devserver::Call& call) {
                         call.account().character(Knight).awakenLevel = 1;
                         call.account().character(Knight).stars = 10;
                     },
                     t.userId);
             },
         .to = [](RoadTest& t) { openGrowth(t, "OnClick_TrainPopup_Open"); },
         .send =
             [](RoadTest& t) {
                 // When the button is gone, because the awakening went through, nothing is pressed
                 // and `send` returns 0.
                 if (Driver::shows("OnClickCharStarUp")) t.press("OnClickCharStarUp");
             },
         .endsAfterFailure = "the knight has one awakening left",
         .once = true},
        {.path = "/character/developView",
         .goods = "301x1000000 302x5000 74x10",
         .to = [](RoadTest& t) { openGrowth(t, "OnClick_PromotePopup_Open"); },
         .send = pressing({"Type1"}),
         .back = closing({"onClick_Promotion_Cancel"})},
        {.path = "/character/develop",
         .goods = "301x1000000 302x5000 74x10",
         .to = [](RoadTest& t) { openGrowth(t, "OnClick_PromotePopup_Open"); },
         .send =
             [](RoadTest& t) {
                 // Choosing the type sends /character/developView, so it is a plain tap here.
                 // After a failure the confirmation is still open and is pressed directly.
                 if (!Driver::shows("onClick_Promotion_Apply")) t.ui.tap("Type1");
                 t.press("onClick_Promotion_Apply");
             }},

        // Spirit boards
        {.path = "/spiritboard/equip-slot", .prepare = boardAccount, .to = arrangeBoard, .send = mountCard},
        {.path = "/spiritboard/open",
         .prepare =
             [](RoadTest& t) {
                 boardAccount(t);
                 // Added after the common preparation, so this board keeps the slots that addBoard
                 // gives it.
                 t.server.edit([](devserver::Call& call) { devserver::addBoard(call, 5); }, t.userId);
             },
         .to =
             [](RoadTest& t) {
                 // Selects the second board and mounts it, so that the slots looked at afterwards
                 // are those of that board.
                 pipe(t, openBoard, {"Spirit_Board_Select[1]", "SpiritBoard_Panel/Mount"});
                 t.ui.tap(boardSlot(1));
             },
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("OnClick_Slot_UnLock")) {
                     // The search starts at slot 2 because slot 1 is the one in use for the card
                     // list. If slot 2 is open, slot 3 is tried, and so on; the board must have a
                     // locked slot left.
                     int locked = 2;
                     while (boardSlot(locked)->isOpen()) ++locked;
                     // A card is dragged onto the locked slot and the slot is then tapped, after
                     // which the unlock button is there to press. Neither gesture is the request
                     // of this road, so neither uses the pressing variant.
                     t.ui.drag(listedCard(), boardSlot(locked));
                     t.ui.tap(boardSlot(locked));
                 }
                 t.press("OnClick_Slot_UnLock");
             }},
        {.path = "/spiritboard/equip-character",
         .prepare = boardAccount,
         .to = openBoard,
         .send =
             [](RoadTest& t) {
                 t.ui.tap("Spirit_Board_Select[1]");
                 // The mount button is missing for a board that is mounted already. The other one
                 // is chosen then, so successive sends go back and forth between the two boards.
                 if (!Driver::shows("SpiritBoard_Panel/Mount")) t.ui.tap("Spirit_Board_Select[0]");
                 t.press("SpiritBoard_Panel/Mount");
             }},
        {.path = "/spiritboard/unlock-board",
         .prepare = boardAccount,
         .to = openBoard,
         .send =
             [](RoadTest& t) {
                 // There must be a mounted board to take off. When the last send removed it, it is
                 // mounted again first, with plain taps because that request belongs to
                 // /spiritboard/equip-character.
                 if (!Driver::shows("SpiritBoard_Panel/UnMount")) {
                     t.ui.tap("Spirit_Board_Select[1]");
                     t.ui.tap("SpiritBoard_Panel/Mount");
                 }
                 t.press("SpiritBoard_Panel/UnMount");
             }},
        {.path = "/spiritboard/unlock-slot",
         .prepare =
             [](RoadTest& t) {
                 boardAccount(t);
                 t.server.edit(
                     [](devserver::Call& call) {
                         // Finds the board by its wearer, which the knight has to have, and puts
                         // Leo into its first slot, opened. Must follow boardAccount, which would
                         // empty the slot again.
                         std::ranges::find(call.account().boards, Knight, &devserver::Board::wearer)->slots.at(0) = {
                             true, Leo};
                     },
                     t.userId);
             },
         .to = arrangeBoard,
         .send = [](RoadTest& t) { t.pressDrag(boardSlot(1)->m_Spirit_Select, "UI_SpiritBoard/Bar"); },
         .back =
             [](RoadTest& t) {
                 // An empty slot means that the removal went through, so a card is put back for
                 // the next one to remove. After a failure the card is still there and nothing is
                 // done.
                 if (!boardSlot(1)->m_Spirit_Select) t.ui.drag(listedCard(), boardSlot(1));
             }},

        // The league
        leagueTab("/fightleague/list", "OnClick_pvp", "OnClick_Ranking"),
        leagueTab("/fightleague/history", "OnClick_record", "OnClick_Ranking"),
        leagueTab("/fightleague/ranking", "OnClick_Ranking", "OnClick_record"),
        leagueTab("/fightleague/shop", "PvpMode/OnClick_Shop", "OnClick_record"),
        {.path = "/fightleague/purchase",
         .goods = "411x500",
         .prepare = leagueAccount,
         .to = tapping({"OnClick_Pvp", "PvpMode/OnClick_Shop"}),
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("Shop_Buy_Popup")) t.ui.tap("Buy_open[1]");
                 // The button is taken from the league's own shop popup and not looked up by name,
                 // so no other buying button can be hit.
                 t.press(league().m_pvp_Shop->m_Shop_Buy_Popup->m_BuyBtn);
             }},
        {.path = "/fightleague/matchinfo",
         .prepare = leagueAccount,
         .to = tapping({"OnClick_Pvp"}),
         .send = pressing({"OnClick_PlayPvp"}),
         .back = backToTheLeague},
        {.path = "/fightleague/useticket",
         .prepare = leagueAccount,
         .to = tapping({"OnClick_Pvp"}),
         .send = playAMatch,
         .back = backToTheLeague},
        {.path = "/fightleague/reward",
         .prepare = leagueAccount,
         .to = tapping({"OnClick_Pvp"}),
         .send = playAMatch,
         .back = backToTheLeague},
        {.path = "/fightleague/purchaseFightLeagueChance",
         .goods = "302x5000",
         .prepare =
             [](RoadTest& t) {
                 leagueAccount(t);
                 // Comes after the common league preparation, so that the 0 is what remains.
                 // Without a chance left there is something to charge.
                 t.server.edit([](devserver::Call& call) { call.info().fight_league_chance = 0; });
             },
         .to = tapping({"OnClick_Pvp"}),
         .send = pressing({"OnClick_Pvp_Charge", "UI_Using/OnClcik_Btn"})},

        // The menu
        {.path = "/auth/changeNickname",
         .goods = "302x1000",
         .to = tapping({"OnClick_Menu", "On_Click_ChangeNickName"}),
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("UI_Menu_NickNamePopup")) t.ui.tap("On_Click_ChangeNickName");
                 // The number of requests so far makes each name new: Alice0 at the first send,
                 // Alice1 after one request. Requests that failed count too, so a retry never
                 // repeats the name of the attempt before.
                 t.ui.type("m_input", concat("Alice", t.requestCount("/auth/changeNickname")));
                 t.press("On_OK_Btn");
             }},
        oneTapAway("/auth/iconlist", "OnClick_Menu", "On_Click_ProfileIcon", "On_Close_Btn"),
        {.path = "/auth/iconopen",
         .goods = "302x1000 1014 1002",
         .to = tapping({"OnClick_Menu", "On_Click_ProfileIcon"}),
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("UI_Menu_Char_Icon")) t.ui.tap("On_Click_ProfileIcon");
                 // Takes the first visible icon that is not bought yet. Each success leaves one
                 // fewer, and with none left nothing is pressed.
                 for (const auto& cell : homeUI().m_UI_Menu->node()->getAllInChildren<UI_Menu_Char_Icon>())
                     if (!cell->m_isBuy && cell->activeSelf()) return t.press(cell);
             }},
        {.path = "/auth/iconEquip",
         .goods = "1002 1014",
         .prepare =
             [](RoadTest& t) {
                 // The road's goods are granted before this runs, so the two characters whose
                 // icons are opened are owned by now. The icons are opened by direct requests,
                 // which leaves only the choice to the screen.
                 t.grant("302x1000");
                 for (const int id : {1002, 1014})
                     t.server.request("/auth/iconopen", {{"id", t.userId}, {"server_num", 1}, {"character_id", id}});
             },
         .to = tapping({"OnClick_Menu", "On_Click_ProfileIcon"}),
         .send =
             [](RoadTest& t) {
                 if (!Driver::shows("UI_Menu_Char_Icon")) t.ui.tap("On_Click_ProfileIcon");
                 // With two bought icons there is always one that is not the active one, so
                 // successive sends change between them.
                 for (const auto& cell : homeUI().m_UI_Menu->node()->getAllInChildren<UI_Menu_Char_Icon>())
                     if (cell->m_isBuy && cell->charID != userData().m_Info.active_profile_icon) return t.press(cell);
             }},
    };
}

}  // namespace

const std::vector<Road>& endpointRoads() {
    // Built at the first call and kept until the program ends, so references into the table stay
    // valid for the callers.
    static const std::vector<Road> roads = makeRoads();
    return roads;
}

const std::map<std::string, std::string, std::less<>>& endpointsWithoutRoads() {
    // The transparent comparator lets callers look up a path without making a std::string of it.
    // Each value says what covers the endpoint instead of a road.
    static const std::map<std::string, std::string, std::less<>> others{
        {"/api/resource/list", "the start-up, before the title; tests/journeys/net/start_up_test.cpp"},
        {"/auth/login", "the start-up and the login screens; tests/journeys/net"},
        {"/auth/apple", "the platform sign-in of the login screen; tests/journeys/net/sign_in_test.cpp"},
    };
    return others;
}

// Goods and preparation change the account at the server and must come before the login, which is
// when the client takes over its state. Goods come before the preparation, so that it can build on
// them.
void RoadTest::walk(const Road& road) {
    if (!road.goods.empty()) grant(road.goods);
    if (road.prepare) road.prepare(*this);
    // Such a road sends during the launch, so logging in here would use up the request before
    // `send` has begun to count.
    if (road.sentAtLaunch) return;
    logIn();
    if (road.to) road.to(*this);
}

// Returns the number of requests that this attempt added: with 2 counted before and 3 after the
// result is 1. A 0 means that nothing was sent, and more than 1 that the client sent it
// repeatedly.
int RoadTest::send(const Road& road) {
    m_sending = road.path;
    // Must be taken before the step runs, as `sent` and `awaitRequest` compare with it throughout
    // the step.
    m_before = requestCount(road.path);
    road.send(*this);
    // The flag holds for one attempt. In such an attempt the presses returned without letting the
    // answer come, so the time-out is run through here, and later attempts are back to ordinary
    // taps.
    if (hurrying) {
        // The client's own time-out, without waiting for it in real time.
        Engine::current().runFor(31);
        hurrying = false;
    }
    // Lets the screens come to rest before the final count, so that a request sent in the meantime
    // is included.
    ui.settle();
    return requestCount(road.path) - m_before;
}

// For a new start on the same account: goods and preparation are not repeated, so what earlier
// attempts changed at the server stays.
void RoadTest::relaunch(const Road& road) {
    logIn();
    if (road.to) road.to(*this);
}

// For a further attempt in the same session, in contrast to `relaunch`. The way back comes first,
// since the sending step may need a screen or a state that the last attempt has changed.
int RoadTest::again(const Road& road) {
    // The battles behind the screens may have brought a level.
    tapIfShown("LevelupUI/OnClick_Close");
    if (road.back) road.back(*this);
    return send(road);
}

// An ordinary tap unless the test is hurrying and the request is still to come. A step with
// several presses thus goes back to ordinary taps as soon as one of them has sent it.
void RoadTest::press(const Driver::Target& target) {
    if (!hurrying || sent()) return ui.tap(target);
    ui.tapWithoutSettling(target);
    awaitSendingOrQuiet("tap " + target.query);
}

// The counterpart of `press` for requests that a drag brings, as when a card is mounted on a
// spirit board.
void RoadTest::pressDrag(const Driver::Target& from, const Driver::Target& to) {
    if (!hurrying || sent()) return ui.drag(from, to);
    ui.dragWithoutSettling(from, to);
    awaitSendingOrQuiet("drag " + from.query);
}

// Ends either when the road's request is out or when the tap has evidently not brought it. The
// second case is normal for taps that only open a popup, and only then is the screen checked.
void RoadTest::awaitSendingOrQuiet(const std::string& action) {
    double quietSince = frameClock().realTime;
    ui.waitUntil(action, [&] {
        // Any request under way, also of another endpoint, starts the quiet again. If one is
        // pending until second 10.3, the wait ends once the clock has passed 10.7, so a popup that
        // needs an answer first gets its time.
        if (pendingHttpRequests() > 0) quietSince = frameClock().realTime;
        return sent() || frameClock().realTime - quietSince > 0.4;
    });
    if (!sent()) ui.check(action);
}

// Relates to the current attempt only, since the count to compare with is renewed by each `send`.
bool RoadTest::sent() const { return requestCount(m_sending) > m_before; }

// For requests that come by themselves or later than the tap. The path also serves as the name of
// the wait, which tells what was being waited for.
void RoadTest::awaitRequest(double seconds) {
    ui.waitUntil(m_sending, [&] { return requestCount(m_sending) > m_before; }, seconds);
}

// Looks once and does not wait, so a popup that appears a moment later stays open. It is meant for
// windows that may or may not have come up by now.
void RoadTest::tapIfShown(const Driver::Target& target) {
    if (Driver::shows(target)) ui.tap(target);
}

}  // namespace support
