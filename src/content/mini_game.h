#pragma once

// The card-matching game offered during a long download. All that it shows comes from the bundle "minigame".

#include "app/prelude.h"
#include "engine/core/json.h"

class MiniGameMain;
class MiniGamePopup;

class MiniGameUI : public Component {
public:
    Ref<MiniGameMain> m_MiniGameMain;
    Ref<MiniGamePopup> m_MiniGamePopup;

    /// The board and the layers each load their own pictures.
    void LoadFromBundle() {}
};

class MiniGameCard : public Component {
public:
    Ref<MiniGameMain> m_MiniGameMain;
    Ref<Node> Front, Back;
    /// `BackImg` lies over the face.
    Ref<Image> Border, BG, Icon, BackImg;
    /// Turned up by the player; matched.
    bool isFilp = false, isCorrect = false;
    /// The face, and the place on the board.
    int ID = 0, index = 0;

    void Init_Card_Image();
    void SetImage(int face);
    void SetFront();
    void SetBack();
    void On_Click_Card();
    void FlipCard();
    void SetCorrectCard(bool correct) { isCorrect = correct; }
};

/// The intro page and the board.
class MiniGameMain : public Component {
public:
    Ref<MiniGameUI> m_MiniGameUI;
    Ref<Image> TitleLeft, TitleRight, TitleName, WindowBG, CandleLeft, CandleLeftLight, CandleRight, CandleRightLight;
    Ref<Image> BestScoreImg, ScoreImg, TimeBG, Line, GameBoard, Logo, BtnImg, CloseBtn;
    Ref<Text> BextScoreTxt, ScoreTxt, RemainTimeTitle, RemainTime, Info, BtnText;
    Ref<Node> Intro, Ingame;
    std::vector<Ref<MiniGameCard>> m_Card_List;
    /// The cards are face down and the clock runs.
    bool isPlayGame = false;

    void InitGame();
    void SetMiniGame() {}
    void On_Click_Start_Btn() { StartGame(); }
    void StartGame();
    /// Deals, shows the faces and starts the count-down.
    void SetGame(int level);
    void PlayGame();
    void Settimer(int seconds);
    /// A card has finished turning up.
    void ReachFilpData(int face, int cardIndex);
    /// Every game is the first stage.
    void NextLevel() { SetGame(1); }
    void Back();
    /// Does nothing until the download is done.
    void On_Close_Btn();

private:
    static constexpr int NoCard = -1;

    void onStart() override { InitGame(); }
    void onUpdate() override;
    Routine runClock();
    void deal();
    void setTime(int seconds);
    void setScore(int points);

    int stage = 1, timeCount = 0, currentPoint = 0, RemainCardCount = 0;
    std::array<int, 12> cardData{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    /// The face and place of the card that waits for its partner.
    int OpenedSlotID1 = NoCard, OpenCardIndex1 = NoCard;
    int DefalutGetpoint = 0, DefalutLosePoint = 0, DefalutLoseTime = 0;
    RoutineHandle m_timer;
    Json _js;
};

/// The count-down, game-over and clear layers. Each covers the cards.
class MiniGamePopup : public Component {
public:
    Ref<MiniGameUI> m_MinigameUI;
    Ref<Node> GameOver, TimeCount, Clear;
    Ref<Image> GameOverBG, GameOverTitleL, GameOverTitleR, GameOverResult, GameOverReport, Popup, Count;
    Ref<Image> ClearBG, ClearTitleL, ClearTitleR, ClearResult, ClearReport;
    Ref<Text> GameOverText, GameOverTouchText, ClearText, ClearTouchText;

    void Open_Count(int seconds);
    void Settimer(int seconds);
    void Open_GameOver() { GameOver->setActive(true); }
    void Open_Clear() { Clear->setActive(true); }
    void On_Click_GameOverBtn();
    void On_Click_ClearBtn();

private:
    void onStart() override;
    Routine countDown();

    int timeCount = 0;
    RoutineHandle m_timer;
};
