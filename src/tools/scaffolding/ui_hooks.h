/*
 * Lets a prototype's rules call its screens without knowing them. A screen assigns functions to
 * the members, and the rules call them through `uiReact()` or `tutReact()`. Each struct has one
 * shared object, so a later assignment replaces the earlier one.
 */
#pragma once

// Slots through which a prototype's rules reach its screens. Each is empty until a screen fills it.

#include "app/prelude.h"
#include "engine/core/engine.h"
#include "tools/scaffolding/shop_data.h"

using MessageBoxHook = std::function<void(const std::string&, const std::string&, Action)>;

// An empty std::function throws std::bad_function_call when called, so test a slot first if its
// screen may be absent.
struct UiReact {
    Action updateMainMenuPanel, updateInGameScore, updateResultScorePanel, hideMsgBox, reportOtherBestScore,
        showContextInGameMessage, showMissionMsgBox;
    std::function<void(bool)> showResultView, showMainMenuPanel, showHintPanel, showRightSkillButton,
        DBG_showAnswerNote, showBigWaitText;
    std::function<void(const std::string&)> printMsgOnGameTop, printMsgOnGameCenter, printBigMsgOnCenter;
    std::function<void(float)> flashWhiteNow;
    std::function<void(bool, Action)> doFadeInOut;
    std::function<void(int)> updateInGameNumberScore;
    std::function<void(bool, int)> showHelpNow;
    std::function<void(float, float)> updateStageTimerNumber;
    MessageBoxHook showMsgBox;
    std::function<void(ItemKind, PayType)> shopButtonClicked;
    std::function<void(const std::vector<float>&, const std::vector<float>&)> updateSpeedStatDataOnly;
    std::function<void(const std::string&, const std::string&)> shareSimpleText;
    std::function<void(Action)> showDlg_CoinGetAnimation;
};

// Has a `showMsgBox` of its own, apart from the one in `UiReact`: filling one leaves the other as
// it was.
struct TutReact {
    std::function<void(bool)> showExitButton;
    MessageBoxHook showMsgBox;
};

inline UiReact& uiReact() { return service<UiReact>(); }
inline TutReact& tutReact() { return service<TutReact>(); }
