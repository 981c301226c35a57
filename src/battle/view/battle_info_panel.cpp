/*
 * Opens and closes the battle info panel and fills it with figures from the server. A click on the
 * closed panel requests the figures, and it opens only once an accepted answer has been shown; a
 * click on the open panel closes it at once. `m_BattleViewSTATE` guards the animation:
 * `animatePanel` works only from IDLE, and the hooks on the animator bring IDLE back.
 */
#include "battle/view/battle_ui.h"
#include "data/data_manager.h"
#include "engine/animation/animator.h"
#include "net/api_request.h"
#include "ui/texts.h"

/// On the panel's animator.
class BattleUI_Top : public Component {
public:
    // Has to be set before the panel is first enabled, as `onEnable` already goes through it.
    Ref<BattleUI> m_BattleUI;

    void endAnimation() const { m_BattleUI->m_BattleViewSTATE = BattleUI::BattleViewSTATE::IDLE; }

protected:
    // A hidden animator takes no triggers and leaves no state; it starts over, closed.
    void onEnable() override { endAnimation(); }
};

/// Tells the HUD when the panel's animator leaves one state.
class PanelStateHook : public Component {
protected:
    explicit PanelStateHook(std::string state) : m_state(std::move(state)) {}

    // Expects an `Animator` and a `BattleUI_Top` beside it. The other state's exit is ignored, as
    // each hook answers for its own.
    void onCreate() override {
        get<Animator>()->stateExited.add(this, [this](const std::string& left) {
            if (left == m_state) get<BattleUI_Top>()->endAnimation();
        });
    }

private:
    std::string m_state;
};

// The name must match the animator's state exactly, or the HUD stays in OPEN and takes no further
// clicks until the panel is enabled anew.
struct BattleView_Open_script : PanelStateHook {
    BattleView_Open_script() : PanelStateHook("open") {}
};

struct BattleView_Close_script : PanelStateHook {
    BattleView_Close_script() : PanelStateHook("close") {}
};

REGISTER_COMPONENT(BattleUI_Top, Component, m_BattleUI);
REGISTER_COMPONENT(BattleView_Open_script, Component);
REGISTER_COMPONENT(BattleView_Close_script, Component);

void BattleUI::OnClick_BattleView_Open() {
    Debug::LogWarning("클릭되잖아?");
    BattleView_Open();
}

void BattleUI::BattleView_Open() {
    // Whether the stage label is visible tells if the panel is open; no separate flag is kept.
    if (!m_Info_Stage->activeInHierarchy()) return SetBattle_Info();
    animatePanel("close", BattleViewSTATE::CLOSE);
}

void BattleUI::animatePanel(std::string_view trigger, BattleViewSTATE state) {
    // Triggers that come during an animation are dropped, not queued.
    if (m_BattleViewSTATE != BattleViewSTATE::IDLE) return;
    m_BattleVIewAni->setTrigger(trigger);
    m_BattleViewSTATE = state;
}

void BattleUI::SetInfoText() {
    setTexts("string_ui",
             {{246, m_Info_Stage_Text},
              {230, m_Info_winPercent_Text},
              {232, m_Info_AddExp_Text},
              {240, m_Info_EquipPercent_Text},
              {242, m_Info_BattleCount_text},
              {244, m_Info_BattleTime_Text},
              {234, m_Info_LevelUpTime_Text}},
             RepeatedRow::First);
    // These formats are kept for `showFigures`, which therefore calls this function before filling
    // in any number.
    ExpFomat = uiText(237, RepeatedRow::First);
    LevelUpTimeFomat = uiText(235, RepeatedRow::First);
    SecFomat = uiText(245, RepeatedRow::First);
    useLanguageFont({m_Info_Exp, m_Info_Gold, m_Info_BattleTime, m_Info_LevelUpTime});
}

void BattleUI::SetBattle_Info() {
    ApiRequest::GetUrl("/battle/view").keeping(this).Call([this](const std::string& text) { battleViewRes(text); });
}

void BattleUI::SetBattle_Info_2() {
    ApiRequest::GetUrl("/battle/view").keeping(this).Call([this](const std::string& text) { battleViewRes_2(text); });
}

void BattleUI::battleViewRes(const std::string& Data) {
    // A refused answer leaves the panel closed.
    if (showFigures(Data)) animatePanel("open", BattleViewSTATE::OPEN);
}

bool BattleUI::showFigures(const std::string& answerText) {
    SetInfoText();
    const auto answer = parseAnswer<BattleViewRes>(answerText);
    if (!answer.accepted()) {
        Debug::LogWarning(answer.code);
        Debug::LogWarning(answer.message);
        return false;
    }
    const BattleViewRes::Notice& notice = answer.data.battle_notice;
    m_Info_Stage->setText(toText(userData().m_Info.active_stage));
    m_Info_winPercent->setText(formatNumber(notice.rate, "#.#0") + "%");
    m_Info_AddExp->setText(grouped(notice.add_exp));
    // Experience and gold share one format, as both are hourly amounts.
    m_Info_Exp->setText(formatText(ExpFomat, grouped(notice.hour_to_exp)));
    m_Info_Gold->setText(formatText(ExpFomat, grouped(notice.hour_to_money)));
    m_Info_EquipPercent->setText(grouped(notice.equip_rate) + "%");
    m_Info_BattleCount->setText(grouped(notice.battle_count));
    m_Info_BattleTime->setText(formatText(SecFomat, notice.avg_play_time));
    // 7384 gives 123 minutes, shown as 2 and 3; the odd 4 seconds are dropped.
    const int minutes = notice.next_levelup_time / 60;
    m_Info_LevelUpTime->setText(formatText(LevelUpTimeFomat, minutes / 60, minutes % 60));
    return true;
}
