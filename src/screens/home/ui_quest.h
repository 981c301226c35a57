#pragma once

#include "ui/ui_base.h"

namespace engine {
class WebView;
}
class UI_CampaginRewardPopup;
class UI_DailyPointRewardPopup;
class UI_DailyQuest;
class UI_Quest;

/// The base of the quest window's panels.
class UI_QuestMid : public Component {
public:
    Ref<UI_Quest> m_UI_Quest;

    virtual void Open() {}
    virtual void Close() {}
};

/// The host of the quest window's popups. It is shown while any of them is open.
class UI_QuestPopup : public UI_base {
public:
    Ref<UI_CampaginRewardPopup> m_Campagin;
    Ref<UI_DailyPointRewardPopup> m_DailyPoint;
    /// Looked up on first use.
    Ref<UI_DailyQuest> m_UI_DailyQuest;
    Ref<Node> UI_Help_Popup;
    Ref<Text> Help_Text;

    void Open_Help_Popup(std::string_view text);
    void On_Click_Close_Help();
    void OpenCampagin(int points);
    void OpenDailyPoint(int groupId, int indexKey);
    void Close_Popup_BG() const { setActive(false); }
    void SetQuestPopup() {}

private:
    void findDailyPanel();
};

/// The quest window. Of its modes, only the daily one has a panel.
class UI_Quest : public UI_base {
public:
    enum class QuestMode { DAILY, STORY, ACHIVMENT };

    /// By mode.
    std::vector<Ref<UI_QuestMid>> UI_List;
    Ref<UI_QuestPopup> m_UI_Popup;
    Ref<Canvas> MainCanvas;
    /// The topic that the help button asks for.
    int HelpParameter = 0;
    Ref<WebView> m_webview;

    void Open() override;
    void OpenUI(QuestMode mode);

    void On_Btn_Story_Btn() {}
    void On_Daily_Btn() {}
    void On_Award_Btn() {}
    void On_Click_Help_Btn() { sendHlepMsg(); }
    void On_btn_Click_Back();

private:
    void sendHlepMsg();
    void sendHlepMsg_Res(const std::string& text);
};
