#include "ui/dev_overlay.h"

#include "app/extensions.h"
#include "app/game_config.h"
#include "data/data_manager.h"
#include "engine/assets/layout.h"
#include "engine/core/numbers.h"
#include "engine/platform/device.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/tween_helpers.h"

#include <fmt/ranges.h>

namespace {

template <class Panel>
void connect(const Ref<UIX_ToggleOptionControl>& control, bool value, Panel* panel, void (Panel::*handler)(bool)) {
    if (control->activeSelf()) control->init(value, [panel, handler](bool on, bool) { (panel->*handler)(on); });
}

}  // namespace

namespace qel {

REGISTER_COMPONENT(ForDevManager, SingletonBase, goLogWindowHandle, goOptionTalbeWindowHandle, txGeneralLogMsg,
                   txErrorMsg, txExceptMsg, m_iMaxLogMsgCount, txFPS, txDebugInfo, txUsageMemory, tglShowFPS,
                   tglDebugInfo, tglLogWindow, tglUsageMemory, valueChanged_showLogWindow);

void ForDevManager::switchOn() {
    if (!findComponent<ForDevManager>(true)) loadLayout("dev_overlay");
}

// Lines may come from any thread and from the middle of any step, so they are shown at the start of the next frame.
void ForDevManager::onEnable() {
    m_listener.emplace([self = Ref(this), &engine = Engine::current()](LogLevel level, std::string_view text) {
        LogType type = level == LogLevel::Warning ? LogType::Warning : LogType::Log;
        if (level == LogLevel::Error) type = std::current_exception() ? LogType::Exception : LogType::Error;
        engine.post([self, type, message = std::string(text)] {
            if (self) self->HandleException(message, concat("frame ", frameClock().frame - 1), type);
        });
    });
}

void ForDevManager::onStart() {
    goLogWindowHandle->setActive(false);
    InitOption();
    ApplyOptionData();
}

void ForDevManager::InitOption() {
    const GameConfig::DebugOption options = GameConfig::debugOption();
    connect(tglShowFPS, options.showFPS, this, &ForDevManager::valueChanged_showFPS);
    connect(tglDebugInfo, options.showPlayerInfo, this, &ForDevManager::valueChanged_showPlayerInfo);
    connect(tglLogWindow, options.showLogWindow, this, &ForDevManager::valueChanged_showLogWindow);
    connect(tglUsageMemory, options.showUsageMemory, this, &ForDevManager::valueChanged_showUsageMemory);
}

void ForDevManager::ApplyOptionData() {
    const GameConfig::DebugOption options = GameConfig::debugOption();
    valueChanged_showFPS(options.showFPS);
    valueChanged_showPlayerInfo(options.showPlayerInfo);
    valueChanged_showLogWindow(options.showLogWindow);
    valueChanged_showUsageMemory(options.showUsageMemory);
}

void ForDevManager::valueChanged_showFPS(bool value) { txFPS->setActive(GameConfig::debugOption().showFPS = value); }

void ForDevManager::onUpdate() {
    if (!txDebugInfo->activeSelf()) return;
    const Info& info = userData().m_Info;
    txDebugInfo->setText(concat("Level ", info.user_level, "\nGold ", info.game_money, "\nEmeralds ", info.game_cash));
}

void ForDevManager::valueChanged_showPlayerInfo(bool value) {
    txDebugInfo->setActive(GameConfig::debugOption().showPlayerInfo = value);
}

void ForDevManager::valueChanged_showUsageMemory(bool value) {
    txUsageMemory->setActive(GameConfig::debugOption().showUsageMemory = value);
}

void ForDevManager::valueChanged_showLogWindow(bool value) {
    if (value) RecordLogInfoToSee();
    goLogWindowHandle->setActive(GameConfig::debugOption().showLogWindow = value);
}

void ForDevManager::collect(std::deque<std::string>& queue, std::string entry) const {
    // Room is made before the entry goes in, so that even a limit of 0 keeps the newest.
    while (std::ssize(queue) >= std::max(m_iMaxLogMsgCount, 1)) queue.pop_front();
    queue.push_back(std::move(entry));
}

void ForDevManager::HandleException(const std::string& message, const std::string& stackTrace, LogType type) {
    if (type == LogType::Error) {
        collect(m_errorCollector, toStringAppendFormat("{0}({1})", message, stackTrace));
    } else if (type == LogType::Exception) {
        txExceptMsg->setText(concat("**LogInfomation** :\n", message, "\n", "**StackTracing** :\n", stackTrace));
    } else {
        return collect(m_logCollector, message);
    }
    valueChanged_showLogWindow(true);
}

void ForDevManager::RecordLogInfoToSee() {
    txErrorMsg->setText(fmt::to_string(fmt::join(m_errorCollector, "")));
    txGeneralLogMsg->setText(fmt::to_string(fmt::join(m_logCollector, "")));
}

}  // namespace qel

REGISTER_COMPONENT(SubUIBase, Component, onActiveDebugMainPanel);
REGISTER_COMPONENT(UIX_SampleSubUI, SubUIBase, debugPanelMover, uioShowFPS, uioDebugInfo, tglShowFPS, tglDebugInfo);
OPTIONAL_FIELDS(UIX_SampleSubUI, debugPanelMover);
REGISTER_COMPONENT(UIX_ShowFPS, Component, detailedFps, updateColor, frequency);
REGISTER_COMPONENT(UIX_ShowMemory, Component);

void SubUIBase::onStart() {
    initUI();
    applyConfigData();
}

void SubUIBase::onActiveDebugMainPanel(bool active) {
    if (!active) dataManager().SaveConfigData();
}

void SubUIBase::onPause(bool paused) {
    if (paused) onActiveDebugMainPanel(false);
}

void UIX_SampleSubUI::initUI() {
    const GameConfig::DebugOption options = GameConfig::debugOption();
    connect(tglShowFPS, options.showFPS, this, &UIX_SampleSubUI::valueChanged_showFPS);
    connect(tglDebugInfo, options.showPlayerInfo, this, &UIX_SampleSubUI::valueChanged_showPlayerInfo);
    Debug::Log("[SubUI][GameConfig] UI inited");
}

void UIX_SampleSubUI::applyConfigData() {
    valueChanged_showFPS(GameConfig::debugOption().showFPS);
    valueChanged_showPlayerInfo(GameConfig::debugOption().showPlayerInfo);
}

void UIX_SampleSubUI::valueChanged_showFPS(bool value) {
    uioShowFPS->setActive(GameConfig::debugOption().showFPS = value);
}

void UIX_SampleSubUI::valueChanged_showPlayerInfo(bool value) {
    uioDebugInfo->setActive(GameConfig::debugOption().showPlayerInfo = value);
}

void UIX_ShowFPS::onEnable() { mCrtUpdateFPS = startRoutine(keepSampling()); }

void UIX_ShowFPS::onUpdate() {
    if (deltaTime() <= 0) return;
    accum += frameClock().timeScale / deltaTime();
    ++nowFrames;
}

Routine UIX_ShowFPS::keepSampling() {
    for (;;) {
        co_await waitSeconds(frequency);
        if (nowFrames > 0) sample();
    }
}

void UIX_ShowFPS::sample() {
    // Rounded as it is shown, so that a steady "30.00" does not count as below 30.
    const float fps = toRound(std::exchange(accum, 0) / float(std::exchange(nowFrames, 0)), 2);
    ++mFpsSumCnt;
    const Color byRate = fps >= 30 ? colors::Green : fps > 10 ? colors::Red : colors::Yellow;
    const Ref<Text> mLabel = get<Text>();
    mLabel->setColor(updateColor ? byRate : colors::White);
    mLabel->setText(fmt::format("{:.2f}", fps) + (detailedFps ? details(fps) : ""));
}

std::string UIX_ShowFPS::details(float fps) {
    if (fps > maxFrames) {
        maxFrames = fps;
    } else if (fps < minFrames) {
        minFrames = fps;
    }
    if (fps <= 50) ++m_slowSamples.at(size_t(std::max(ceilToInt(fps / 10) - 1, 0)));

    std::string text = fmt::format("\n({:.2f}~{:.2f})", minFrames, maxFrames);
    for (size_t bucket = 0; bucket < m_slowSamples.size(); ++bucket) {
        const int count = m_slowSamples[bucket];
        text += fmt::format("\n{}fps:{}({:.2f})", bucket * 10 + 9, count, float(count) / float(mFpsSumCnt));
    }
    return text;
}

void UIX_ShowMemory::onUpdate() {
    get<Text>()->setText(fmt::format("DeltaTime{:.2f}ms\nResident : {}mb\nHeap : {}mb\n", deltaTime() * 1000,
                                     residentBytes() >> 20, usedHeapBytes() >> 20));
}
