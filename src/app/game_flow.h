#pragma once

#include "app/prelude.h"

namespace engine {
struct Touch;
}
struct SpiritCard;
struct Unit;

/// The event hub: screens tell each other things through it without holding references.
/// Listen with `gameFlow().restartGame.add(this, &Menu::onRestart)`; raise with `gameFlow().restartGame()`.
struct GameFlow {
    struct TouchEvents {
        using TouchEvent = Event<const engine::Touch&>;

        TouchEvent onOneFingerTouchBegan, onOneFingerTouchCanceled, onOneFingerTouchEnded, onOneFingerTouchMoved,
            onOneFingerTouchStationary;
        TouchEvent onTwoFingerTouchBegan, onTwoFingerTouchCanceled, onTwoFingerTouchEnded, onTwoFingerTouchMoved,
            onTwoFingerTouchStationary;
    };

    /// The character id and its kind; either record may be empty.
    Event<int, UnitType, std::shared_ptr<Unit>, std::shared_ptr<SpiritCard>> notify_Changed_MainCharacter;
    Event<> notify_Active_FirstScreen;
    /// The size of the download in megabytes.
    Event<float> notify_Start_MiniGame;
    Event<bool> activeTitleScreen, activeReStartScreen;
    Event<> restartGame;
    Event<GameEndReason> stopGame;
    Event<Action> finishLoadData;
    Event<> freezeHero, clearStage, resetHeroWithPosition, onPlayerDead, resultOfShowAD_Success,
        checkAndSaveUserReactionData;
    TouchEvents Touch;
};

GameFlow& gameFlow();
