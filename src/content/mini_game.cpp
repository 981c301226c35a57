/*
 * Runs a pair-matching game from deal to result. SetGame deals the cards face up and starts the
 * popup's count-down, whose end calls PlayGame to cover the cards and start the clock. A card that
 * has finished turning up reports to ReachFilpData, which scores pairs and notices the win, while
 * onUpdate notices that the time is up. `isPlayGame` ties these together: reports and clock ticks
 * count only while it is set, and each ending clears it.
 */
#include "content/mini_game.h"

#include "app/startup/loading_scene.h"
#include "content/assetbundle_mgr.h"
#include "content/bundle_names.h"
#include "engine/animation/tween.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/widgets/image.h"
#include "ui/texts.h"

namespace {

// The position is the face number, so the values 0 to 5 in `cardData` each need a name here.
constexpr std::array faceNames{"zorvek", "velmora", "fenro", "sarn", "rindle", "tarsk"};
constexpr int lastStage = 10, shuffleSwaps = 100, previewSeconds = 5, longestGameSeconds = 100'000;
constexpr float flipSeconds = 0.2f;

void setPictures(std::initializer_list<std::pair<Ref<Image>, std::string>> pictures) {
    for (const auto& [image, name] : pictures)
        image->setSprite(assetbundleMgr::inst()->LoadFrom<Sprite>(ab::Const::AB_NAME::MINIGAME, name));
}

Json stageTable() {
    const auto asset = assetbundleMgr::inst()->LoadFrom<TextAsset>(ab::Const::AB_NAME::MINIGAME, "minigameStage");
    return Json::parse(asset ? asset->text : "", "minigameStage");
}

/// A table need only have the Japanese texts.
void setLabels(const Json& table, std::initializer_list<std::pair<Ref<Text>, const char*>> labels) {
    constexpr std::array groups{"ko", "jp", "en", "ch"};
    // The order of `groups` must follow the values of currentLanguage(), which is used as the
    // index.
    const Json own = table[groups.at(size_t(currentLanguage()))];
    for (const auto& [label, key] : labels) setText(label, own[key].asString(table["jp"][key].asString()));
}

}  // namespace

void MiniGameCard::Init_Card_Image() {
    setPictures(
        {{Border, "ui_minigame_img_card_a"}, {BG, "ui_minigame_img_card_a_bg"}, {BackImg, "ui_minigame_img_card_b"}});
}

// Makes the card ready for a new deal, whatever state the last game left it in: any running fade
// is dropped and both flags are cleared. It ends with the cover on.
void MiniGameCard::SetImage(int face) {
    setPictures({{Icon, faceNames.at(size_t(face))}});
    if (Icon->sprite()) Icon->node()->setPivot(Icon->sprite()->pivot);
    Icon->node()->setLocalPosition({0, 20, 0});
    killTweens(BackImg.get());
    SetBack();
    // Turning up fades the cover to 0, so without this the cover of a card used before would stay
    // transparent.
    BackImg->setAlpha(1);
    ID = face;
    isFilp = isCorrect = false;
}

// Changes only the cover, not `isFilp`, so the preview does not count as a turn by the player.
void MiniGameCard::SetFront() { BackImg->setActive(false); }

void MiniGameCard::SetBack() { BackImg->setActive(true); }

void MiniGameCard::On_Click_Card() {
    // A card that is up cannot be clicked again, so it can never be paired with itself.
    if (!isCorrect && !isFilp) FlipCard();
}

void MiniGameCard::FlipCard() {
    killTweens(BackImg.get());
    // The flag changes before the fade ends, so a second click during the turn up is ignored.
    isFilp = !isFilp;
    tweenFade(BackImg, isFilp ? 0 : 1, flipSeconds).onComplete([this] {
        BackImg->setActive(!isFilp);
        // Reported only after the fade, so the player sees the face before a wrong pair turns
        // back.
        if (isFilp) m_MiniGameMain->ReachFilpData(ID, index);
    });
}

void MiniGameMain::InitGame() {
    setPictures({{TitleLeft, "ui_team_title_bg"},
                 {TitleRight, "ui_team_title_bg"},
                 {TitleName, "ui_minigame_text_minigame"},
                 {WindowBG, "ui_team_bg_004"},
                 {CandleLeft, "ui_win_Candles_L"},
                 {CandleLeftLight, "ui_win_Candles_L_flame"},
                 {CandleRight, "ui_win_Candles_R"},
                 {CandleRightLight, "ui_win_Candles_R_flame"},
                 {BestScoreImg, "ui_minigame_text_bestscore"},
                 {ScoreImg, "ui_minigame_text_score"},
                 {TimeBG, "ui_menu_profile_bg"},
                 {Line, "ui_spirit_board_line"},
                 {GameBoard, "ui_standard_bg"},
                 {Logo, "ui_minigame_img_title"},
                 {BtnImg, "ui_btn_on"},
                 {CloseBtn, "ui_promote_back_button_02"}});
    _js = stageTable();
    setLabels(_js, {{RemainTimeTitle, "remainTime_str"}, {Info, "GameInfo"}, {BtnText, "btn_str"}});
    setTime(0);
    setScore(0);
    // `index` must equal the position in `m_Card_List`, because ReachFilpData finds the cards by
    // it.
    for (int place = 0; const Ref<MiniGameCard>& card : m_Card_List) {
        card->m_MiniGameMain = this;
        card->index = place++;
    }
    std::ranges::sort(cardData);
}

void MiniGameMain::StartGame() {
    Intro->setActive(false);
    SetGame(1);
}

void MiniGameMain::SetGame(int level) {
    // Levels above the last stage stay on it: 12 becomes 10. The level must be at least 1, since
    // the table row is `stage - 1`.
    stage = std::min(level, lastStage);
    // Ends the clock of an earlier game, and makes ReachFilpData ignore cards during the preview.
    isPlayGame = false;
    deal();
    Ingame->setActive(true);
    // Has to follow deal(), which leaves every card covered.
    for (const Ref<MiniGameCard>& card : m_Card_List) card->SetFront();
    m_MiniGameUI->m_MiniGamePopup->Open_Count(previewSeconds);

    const auto rule = [row = _js["mini"][stage - 1]](const char* key) { return parseInt(row.at(key).asString()); };
    // The count-down is already started, but it waits for seconds before PlayGame reads this time.
    setTime(rule("minigame_time"));
    setScore(0);
    DefalutGetpoint = rule("minigame_success_score");
    DefalutLosePoint = rule("minigame_fail_score");
    DefalutLoseTime = rule("minigame_fail_time");
}

void MiniGameMain::deal() {
    const auto anyPlace = [this] { return size_t(randomRange(0, int(cardData.size()))); };
    // Swapping only reorders the faces, so each stays on exactly two cards. The order of the last
    // deal is the starting point of this one.
    for (int i = 0; i < shuffleSwaps; ++i) {
        const size_t a = anyPlace(), b = anyPlace();
        std::swap(cardData.at(a), cardData.at(b));
    }
    for (size_t place = 0; place < cardData.size(); ++place) m_Card_List.at(place)->SetImage(cardData[place]);
    // The list must hold as many cards as `cardData`, 12, for six matches of two to bring this
    // count to 0.
    RemainCardCount = int(m_Card_List.size());
    // The last game may have ended with one card up.
    OpenedSlotID1 = OpenCardIndex1 = NoCard;
}

void MiniGameMain::PlayGame() {
    isPlayGame = true;
    for (const Ref<MiniGameCard>& card : m_Card_List) card->SetBack();
    Settimer(timeCount);
}

void MiniGameMain::Settimer(int seconds) {
    timeCount = seconds;
    // Two clocks at once would take the time down twice as fast.
    m_timer.stop();
    m_timer = startRoutine(runClock());
}

Routine MiniGameMain::runClock() {
    // A second is taken off before the first wait, so 60 becomes 59 as the clock starts. Each step
    // begins from the current `timeCount`, so penalties taken in between are kept.
    for (int waits = 0; isPlayGame && waits <= longestGameSeconds; ++waits) {
        setTime(timeCount - 1);
        co_await waitRealSeconds(1);
    }
}

void MiniGameMain::onUpdate() {
    // Tests for less than 1, not for 0, because a penalty can jump past it: 3 seconds less 5 gives
    // -2.
    if (!isPlayGame || timeCount >= 1) return;
    // Cleared at once, so that the layer is opened by one frame only.
    isPlayGame = false;
    m_MiniGameUI->m_MiniGamePopup->Open_GameOver();
}

// The first card of a pair is only remembered; the second settles it. If place 2 shows face 3 and
// then place 7 does too, both are marked as matched and 12 remaining cards become 10. With another
// face at place 7, points and time are lost and both cards turn back.
void MiniGameMain::ReachFilpData(int face, int cardIndex) {
    if (!isPlayGame) return;
    if (OpenCardIndex1 == NoCard) {
        OpenedSlotID1 = face;
        OpenCardIndex1 = cardIndex;
        return;
    }
    const std::array pair{m_Card_List.at(size_t(OpenCardIndex1)), m_Card_List.at(size_t(cardIndex))};
    if (face == OpenedSlotID1) {
        setScore(currentPoint + DefalutGetpoint);
        RemainCardCount -= 2;
        for (const Ref<MiniGameCard>& card : pair) card->SetCorrectCard(true);
    } else {
        setScore(currentPoint - DefalutLosePoint);
        setTime(timeCount - DefalutLoseTime);
        for (const Ref<MiniGameCard>& card : pair) card->FlipCard();
    }
    // Forgotten after a match and a miss alike, so the next card starts a new pair.
    OpenedSlotID1 = OpenCardIndex1 = NoCard;
    if (RemainCardCount > 0) return;
    m_MiniGameUI->m_MiniGamePopup->Open_Clear();
    // Also keeps onUpdate from opening the game-over layer over the clear one.
    isPlayGame = false;
}

void MiniGameMain::Back() {
    Intro->setActive(true);
    Ingame->setActive(false);
}

void MiniGameMain::On_Close_Btn() {
    const Ref<LoadingScene> loading = LoadingScene::inst();
    if (!loading->m_BundleDownload_Done_Cache) return;
    m_MiniGameUI->setActive(false);
    setActive(false);
    loading->Open_Right_Popup();
    loading->isOpenMiniGame = false;
    node()->destroy();
}

// The number and its label change together here, so the display cannot differ from the time that
// the game tests.
void MiniGameMain::setTime(int seconds) {
    timeCount = seconds;
    RemainTime->setText(toText(seconds));
}

void MiniGameMain::setScore(int points) {
    currentPoint = points;
    ScoreTxt->setText(toText(points));
}

void MiniGamePopup::onStart() {
    setPictures({{GameOverBG, "ui_report_bg_002"},
                 {ClearBG, "ui_report_bg_002"},
                 {GameOverTitleL, "ui_skill_title_004"},
                 {GameOverTitleR, "ui_skill_title_004"},
                 {ClearTitleL, "ui_skill_title_004"},
                 {ClearTitleR, "ui_skill_title_004"},
                 {GameOverResult, "ui_minigame_text_result"},
                 {ClearResult, "ui_minigame_text_result"},
                 {GameOverReport, "ui_report_bg_004"},
                 {ClearReport, "ui_report_bg_004"},
                 {Popup, "popup"}});
    // Reads the table for itself, so it does not matter whether this component or the board starts
    // first.
    setLabels(stageTable(),
              {{GameOverTouchText, "touch_gameOver"}, {ClearTouchText, "touch_start"}, {ClearText, "Success"}});
}

void MiniGamePopup::Open_Count(int seconds) {
    TimeCount->setActive(true);
    Settimer(seconds);
}

void MiniGamePopup::Settimer(int seconds) {
    timeCount = seconds;
    // A count-down still running would share `timeCount` and call PlayGame a second time.
    m_timer.stop();
    m_timer = startRoutine(countDown());
}

Routine MiniGamePopup::countDown() {
    while (timeCount >= 1) {
        // The name takes the number before it is lowered: 5 shows "ui_minigame_text_05" and leaves
        // 4. The prefix ends in 0, so the pictures suit counts of one digit.
        setPictures({{Count, concat("ui_minigame_text_0", timeCount--)}});
        co_await waitRealSeconds(1);
    }
    TimeCount->setActive(false);
    m_MinigameUI->m_MiniGameMain->PlayGame();
}

void MiniGamePopup::On_Click_GameOverBtn() {
    m_MinigameUI->m_MiniGameMain->isPlayGame = false;
    m_MinigameUI->m_MiniGameMain->Back();
    GameOver->setActive(false);
}

void MiniGamePopup::On_Click_ClearBtn() {
    m_MinigameUI->m_MiniGameMain->NextLevel();
    Clear->setActive(false);
}

REGISTER_COMPONENT(MiniGameUI, Component, m_MiniGameMain, m_MiniGamePopup);
REGISTER_COMPONENT(MiniGameCard, Component, Front, Back, Border, BG, Icon, BackImg, On_Click_Card);
REGISTER_COMPONENT(MiniGameMain, Component, m_MiniGameUI, TitleLeft, TitleRight, TitleName, WindowBG, CandleLeft,
                   CandleLeftLight, CandleRight, CandleRightLight, BestScoreImg, ScoreImg, TimeBG, Line, GameBoard,
                   Logo, BtnImg, CloseBtn, BextScoreTxt, ScoreTxt, RemainTimeTitle, RemainTime, Info, BtnText, Intro,
                   Ingame, m_Card_List, On_Click_Start_Btn, On_Close_Btn);
REGISTER_COMPONENT(MiniGamePopup, Component, m_MinigameUI, GameOver, TimeCount, Clear, GameOverBG, GameOverTitleL,
                   GameOverTitleR, GameOverResult, GameOverReport, Popup, Count, ClearBG, ClearTitleL, ClearTitleR,
                   ClearResult, ClearReport, GameOverText, GameOverTouchText, ClearText, ClearTouchText,
                   On_Click_GameOverBtn, On_Click_ClearBtn);
