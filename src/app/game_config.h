/*
 * Groups the app's settings into plain structs with their starting values, reached through static
 * accessors that return changeable references. Loading the settings file overwrites the two
 * recorded groups in place, so the values written here hold until then.
 */
#pragma once

#include "app/enums.h"
#include "engine/core/record.h"

namespace qel {

/// The settings groups. Only `gen` and `tutorial` are kept in the settings file.
struct GameConfig {
    struct AppsSettings {
        static constexpr int frameRate = 30;
    };

    struct General {
        // Also the fallback: a loaded number that names no language is replaced by the value held
        // before loading. The user snapshot starts from this language too.
        Enum::Language dfLanguage = Enum::Language::JP;
        int gridMapCellPosKeyAllowDcml = 3;
        // Names the fields that go to and from JSON, so a new field has to be added here to be
        // saved.
        RECORD(General, dfLanguage, gridMapCellPosKeyAllowDcml)
    };

    struct Tutorial {
        bool InGameModeOn = false;
        bool controlPlayed = false;
        int showQuickHelpMaxCount = 40;
        int showQuickHelpCount = 0;
        RECORD(Tutorial, InGameModeOn, controlPlayed, showQuickHelpMaxCount, showQuickHelpCount)

        void reset();
    };

    struct DebugOption {
        bool showFPS = false, showUsageMemory = false, showPlayerInfo = false, showLogWindow = false;
    };

    /// Seconds.
    struct TimeDur {
        float basic = 0.5f, veryShortTime = 0.15f, zeroDotOneTime = 0.1f, shortTime = 0.3f;
        float wait1Sec = 1, wait2Sec = 2, waitTimeStopAndGo = 1.2f;
        float timeGaugeDelay = 1, readGoSeqDur = 1;
        float cubeMovMin = 0.15f, cubeMovMax = 0.3f, cubeMovVeryMin = 0.1f, cubeMovVeryMax = 0.2f;
        float delayMin = 0.05f, delayMax = 0.3f;
        float answerCardMoving = 0.4f, myAnswerMoving = 0.4f;
        float AnswerWaitBasic = 0.7f, AnswerWaitFast = 0.45f, AnswerWaitFailed = 0.35f;
    };

    static General& gen();
    static Tutorial& tutorial();
    static DebugOption& debugOption();
    static TimeDur& timeDur();
};

}  // namespace qel
