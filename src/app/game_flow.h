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

/// Raises an event of the hub. A listener that fails is logged as `failure` followed by its error, at `level`, in
/// place of the error guard's line; the other listeners still run.
template <class... Args>
void raiseLogged(const Event<Args...>& event, LogLevel level, std::string_view failure,
                 std::type_identity_t<Args>... args) {
    event.callEach([&](const std::exception& error) { writeLog(level, concat(failure, error.what())); }, args...);
}
