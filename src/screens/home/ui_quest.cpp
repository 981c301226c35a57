/*
 * Runs the quest window and the host of its popups. Opening the window activates its canvas, finds
 * the popup host and opens the daily panel, which also sets the help topic. The help button
 * requests that topic and hands the answer's message to the host. The host activates itself for
 * the help, campaign and daily point popups.
 */
#include "screens/home/ui_quest.h"

#include "engine/web/web_view.h"
#include "engine/widgets/canvas.h"
#include "net/api_request.h"
#include "screens/home/daily_quest.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/quest_reward_popups.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(UI_QuestMid, Component, m_UI_Quest);
REGISTER_COMPONENT(UI_Quest, UI_base, UI_List, MainCanvas, On_Btn_Story_Btn, On_Daily_Btn, On_Award_Btn,
                   On_Click_Help_Btn, On_btn_Click_Back);
REGISTER_COMPONENT(UI_QuestPopup, UI_base, m_Campagin, m_DailyPoint, UI_Help_Popup, Help_Text, On_Click_Close_Help);

namespace {

constexpr int DailyHelpTopic = 10;

}  // namespace

void UI_Quest::Open() {
    MainCanvas->setActive(true);
    UI_base::Open();
    if (!m_UI_Popup) m_UI_Popup = homeUI().m_UI_Quest_popup;
    resetStaticTexts(*this, RepeatedRow::Last);
    OpenUI(QuestMode::DAILY);
}

// The mode's number is the index into `UI_List`: `DAILY` is 0 and opens the first panel. A mode
// without an entry makes `at` throw.
void UI_Quest::OpenUI(QuestMode mode) {
    UI_List.at(size_t(mode))->Open();
    if (mode == QuestMode::DAILY) HelpParameter = DailyHelpTopic;
}

void UI_Quest::On_btn_Click_Back() {
    // A visible web view takes the back button first: it is destroyed and the window stays, so
    // closing the window takes another press.
    if (m_webview && m_webview->visible()) return m_webview->node()->destroy();
    Close();
}

void UI_Quest::sendHlepMsg() {
    ApiRequest request = ApiRequest::GetUrl("/api/resource/help", {{"param", HelpParameter}, {"server_num", 1}});
    request.keeping(this).Call([this](const std::string& text) { sendHlepMsg_Res(text); });
    Debug::LogWarning(request.path(), "?param=", HelpParameter, "&server_num=1");
}

// Whatever the code, the message is the help.
void UI_Quest::sendHlepMsg_Res(const std::string& text) {
    const Json answer = Json::tryParse(text);
    // Text that does not parse is only logged, and no popup opens.
    if (!answer.exists()) return Debug::LogWarning("help: ", loggableAnswer(text));
    m_UI_Popup->Open_Help_Popup(answer["message"].asString());
}

void UI_QuestPopup::Open_Help_Popup(std::string_view text) {
    resetStaticTexts(*this, RepeatedRow::Last);
    Help_Text->setText(text);
    UI_Help_Popup->setActive(true);
    Open();
}

void UI_QuestPopup::On_Click_Close_Help() {
    UI_Help_Popup->setActive(false);
    Close_Popup_BG();
}

// Index 0 is the daily panel. The result is kept, so later calls skip the lookup.
void UI_QuestPopup::findDailyPanel() {
    if (!m_UI_DailyQuest) m_UI_DailyQuest = homeUI().m_UI_Quest->UI_List.at(0)->get<UI_DailyQuest>();
}

void UI_QuestPopup::OpenCampagin(int points) {
    findDailyPanel();
    // The points are set before the quest list is requested.
    m_Campagin->SetPointData(points);
    m_Campagin->SendCampaginQuestList();
    Open();
}

void UI_QuestPopup::OpenDailyPoint(int groupId, int indexKey) {
    findDailyPanel();
    m_DailyPoint->SetRewardReslut(groupId, indexKey);
    m_DailyPoint->Open_popup();
    Open();
}
