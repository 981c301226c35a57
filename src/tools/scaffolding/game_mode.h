#pragma once

// Bases for prototypes of game modes. The game drives none of them.

#include "app/prelude.h"

class StageMaker;

class StageInfo : public Component {};

class GameModeBase : public Component {
public:
    std::string modName = "none";
    Ref<StageMaker> stageMaker;
    Ref<StageInfo> stageInfo;
    GameEndReason gameEndReason = GameEndReason::StageSuccess;

    virtual void restartStage() = 0;
    virtual void doRoutineWork() = 0;
    virtual void stopStage() = 0;
    virtual void stopStage(GameEndReason endReason_) = 0;
    // Optional steps: calling one that the mode does not have logs an error.
    virtual void updateStageTimer();
    virtual float addBonusStageTime(int value_);
    virtual void applyItemNow(int value_);

protected:
    bool mStageStarted = false;
};

class StageMakerBase : public Component {
public:
    Ref<GameModeBase> thisGameMode;

    virtual void begin() { Debug::Log("begin() : dont call me"); }

protected:
    std::vector<Vec3> mSpotList;
};

/// A stage maker that can be found without a reference.
class StageMaker : public StageMakerBase {
public:
    /// The one that was created or started last.
    static Ref<StageMaker>& current();

protected:
    void onCreate() override { current() = this; }
    void onStart() override { current() = this; }
};
