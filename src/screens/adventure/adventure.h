#pragma once

#include "ui/ui_base.h"

class PvpMode;
class StoryMode;

/// The adventure hub: a menu, and the story and arena panels that take its place. Closing a panel does not bring the
/// menu back; the hub then stays open with nothing to show.
class Adventure : public UI_base {
public:
    std::vector<Ref<Button>> m_Button;
    Ref<Canvas> m_Adventure_Canvas, m_StoryMode_Canvas, m_PvpMode_Canvas;
    Ref<StoryMode> m_StoryMode;
    Ref<PvpMode> m_PvpMode;
    Ref<Text> m_Adventure_Title_Text, m_StoryMode_Title_Text, m_Adventure_Dec_Text;

    void SetCamera();
    void SetText();
    void Open() override;
    void Close() override;
    void OnClick_Back();
    /// Closes the hub and brings up the battle scene.
    void leaveForBattle();

    /// The story panel.
    void Mode_0();
    /// The arena, on its opponents.
    void Mode_1();
    /// The arena, on its shop.
    void Mode_BtShop();
    void SetMode() {}
    void Mode_2() {}
    void Mode_3() {}

    // These show and hide the menu only.
    void Adventure_Open();
    void Adventure_Close();
    void Init() { enableButtons(true); }
    void Btn_Enaled() { enableButtons(false); }

protected:
    void onCreate() override { SetCamera(); }

private:
    void closePanels();
    void enableButtons(bool enabled);
};
