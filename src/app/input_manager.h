#pragma once

#include "app/game_flow.h"
#include "app/singleton.h"
#include "engine/widgets/input.h"

namespace qel {

/// While active, turns the touches outside the UI into the hub's touch events, and sums up the one-finger gesture.
class InputManager : public Singleton<InputManager> {
public:
    /// Positions are screen pixels. "moment" is the last move, "beginTo" the way from the start.
    struct TouchStateEx {
        Touch touch;
        bool isTouching = false, passedBegin = false, passedMove = false, passedStationary = false;
        float duration = 0, beginToMagnitude = 0, momentDragMagnitude = 0;
        Vec2 beginPos, beginToDistance, beginToDir, curPos, momentDistance, momentDir;

        /// The positions and directions keep their values.
        void Reset();
    };

    TouchStateEx CurTouchState() const { return m_curTouchState; }
    /// The last finished gesture.
    TouchStateEx PreTouchState() const { return m_preTouchState; }
    bool IsRunningTouchLoop() const { return m_isRunningTouchLoop; }

    void OnActiveTouchLoop(bool active);
    void ProcessingAccordingToTouchCount(int touchCount);

protected:
    void Init() override;
    void onEnable() override;
    void onDisable() override;

private:
    Routine TouchLoopAsync();
    Routine MeasureTouchDuration();

    void OnOneFingerTouchBegan(const Touch& touch);
    void OnOneFingerTouchMoved(const Touch& touch);
    void OnOneFingerTouchStationary(const Touch& touch);
    void OnOneFingerTouchEnded(const Touch& touch);
    void OnOneFingerTouchCanceled(const Touch& touch) { OnOneFingerTouchEnded(touch); }

    TouchStateEx m_curTouchState, m_preTouchState;
    bool m_isRunningTouchLoop = false;
    RoutineHandle m_taskTouchLoop, m_crtMesureTouchDur;
};

}  // namespace qel
