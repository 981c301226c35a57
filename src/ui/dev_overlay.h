#pragma once

#include "app/singleton.h"
#include "ui/option_controls.h"

#include <deque>
#include <optional>

class UIX_MoveSelf;

namespace qel {

/// The developer overlay. While it is shown, any logged error opens its log window over the game.
class ForDevManager : public Singleton<ForDevManager> {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };

    Ref<Node> goLogWindowHandle, goOptionTalbeWindowHandle;
    Ref<Text> txGeneralLogMsg, txErrorMsg, txExceptMsg;
    /// For each of the two queues.
    int m_iMaxLogMsgCount = 10;
    Ref<Text> txFPS, txDebugInfo, txUsageMemory;
    Ref<UIX_ToggleOptionControl> tglShowFPS, tglDebugInfo, tglLogWindow, tglUsageMemory;

    /// Brings the overlay up, unless it is there already.
    static void switchOn();

    void InitOption();
    void ApplyOptionData();
    void HandleException(const std::string& message, const std::string& stackTrace, LogType type);
    void RecordLogInfoToSee();

    void valueChanged_showFPS(bool value);
    void valueChanged_showPlayerInfo(bool value);
    void valueChanged_showLogWindow(bool value);
    void valueChanged_showUsageMemory(bool value);

protected:
    void Init() override {}
    void onEnable() override;
    void onDisable() override { m_listener.reset(); }
    void onStart() override;
    void onUpdate() override;

private:
    void collect(std::deque<std::string>& queue, std::string entry) const;

    std::deque<std::string> m_errorCollector, m_logCollector;
    std::optional<LogListener> m_listener;
};

}  // namespace qel

/// The base of the overlay's panels. Closing the main panel is the only thing that writes the settings file.
class SubUIBase : public Component {
public:
    virtual void onActiveDebugMainPanel(bool active);
    virtual void initUI() {}
    virtual void applyConfigData() {}

protected:
    void onStart() override;
    void onPause(bool paused) override;
};

class UIX_SampleSubUI : public SubUIBase {
public:
    Ref<UIX_MoveSelf> debugPanelMover;
    Ref<Text> uioShowFPS, uioDebugInfo;
    Ref<UIX_ToggleOptionControl> tglShowFPS, tglDebugInfo;

    void initUI() override;
    void applyConfigData() override;
    void valueChanged_showFPS(bool value);
    void valueChanged_showPlayerInfo(bool value);
};

/// On a text: the frame rate.
class UIX_ShowFPS : public Component {
public:
    /// Adds the extremes and how many samples were at most 10, 20, 30, 40 and 50.
    bool detailedFps = false;
    bool updateColor = true;
    /// Game seconds between samples.
    float frequency = 0.5f;

protected:
    void onEnable() override;
    void onDisable() override { mCrtUpdateFPS.stop(); }
    void onUpdate() override;

private:
    Routine keepSampling();
    void sample();
    std::string details(float fps);

    float accum = 0;
    int nowFrames = 0;
    float maxFrames = 0, minFrames = 60;
    std::array<int, 5> m_slowSamples{};
    int mFpsSumCnt = 1;
    RoutineHandle mCrtUpdateFPS;
};

/// On a text: the frame time and the memory in use.
class UIX_ShowMemory : public Component {
protected:
    void onUpdate() override;
};
