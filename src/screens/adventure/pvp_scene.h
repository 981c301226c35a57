#pragma once

// A scene for the league. Nothing loads it: the league is played from the adventure hub.

#include "app/scene.h"

class PvpUI : public Component {
public:
    Ref<Camera> inGameCam, uiCam;
    Ref<Canvas> m_UI_Top, m_UI_Middle, m_UI_Bottom;

    void PvpUI_Open() { showCanvases(true); }
    void PvpUI_Close() { showCanvases(false); }
    void SetText() {}
    void Create() {}

protected:
    void onCreate() override;

private:
    void showCanvases(bool shown);
};

class PvpScene : public Scene {
public:
    Ref<PvpUI> m_PvpUI;

    void Open() override { m_PvpUI->PvpUI_Open(); }
    void Close() override { m_PvpUI->PvpUI_Close(); }
    void Create() {}

protected:
    void onCreate() override;
};

/// The parts of a menu button.
class pvp_menu_Select : public Component {
public:
    Ref<Button> m_Select_Btn;
    Ref<Node> m_Lock;
    Ref<Text> m_Title, m_Open_Text, m_Time_text, m_Open_0_Tiem, m_Open_1_Tiem;
};
