#pragma once

// The login screen's pages for a new player: choose a starting character, then a nickname.

#include "ui/ui_base.h"

#include <map>

class Login;
class Login_CharSelect;
namespace engine {
class Animator;
class InputField;
}  // namespace engine

class CharSelectBtn : public UI_base {
public:
    Ref<Login_CharSelect> m_Login_CharSelect;
    Ref<Text> m_CharName, m_CharInfo, m_Cv;
    int m_CharID = 0;
    /// Ids of `string_text`: the description, the name, and perhaps a line for `m_Cv`.
    std::vector<int> m_DecIndex;

    void SetText();
    void Select();
    void OnClick_Select() { Select(); }
};

/// One page of characters.
class Login_CharSelect : public UI_base {
public:
    Ref<Login> m_Login;
    std::vector<Ref<CharSelectBtn>> m_ArrayCharSelectBtn;

    void Create();
};

class Login_CreateID : public UI_base {
public:
    Ref<Login> m_Login;
    std::vector<Ref<Node>> m_On_menu_1, m_On_menu_2, m_On_menu_3, m_On_menu_4;
    Ref<Text> m_menu_1_text, m_menu_2_text, m_menu_3_text, m_menu_4_text;
    Ref<Text> m_On_menu_1_text, m_On_menu_2_text, m_On_menu_3_text, m_On_menu_4_text;
    Ref<Login_CharSelect> m_Menu_1, m_Menu_2, m_Menu_3, m_Menu_4;
    Ref<Text> m_Title_Text;

    void SetText();
    /// 1 to 4; any other number changes nothing.
    void Selectmenu(int Index);
    void Back();
    void OnClick_Selectmenu(int Index) { Selectmenu(Index); }
    void OnClick_Back() { Back(); }
};

/// A character's preview: the layout named like its model, in the bundle "prefabs".
class Login_CharSpine : public UI_base {
public:
    Ref<Animator> m_Animator;
    Ref<Text> m_Dec_Text;
    std::string m_TextNumber;

    void SetText();
    void SetTrigger();
};

class Login_CharInfo : public UI_base {
public:
    Ref<Login> m_Login;
    Ref<Node> m_Login_CharSpine_Pos;
    Ref<InputField> m_NickNameField;

    void CharInfoSelect(int Index);
    bool NickChk(std::string_view Nick);
    void CreateID();
    void OnClick_CreateID() { CreateID(); }
    void Close() override;

private:
    void shake_inputZone();

    std::map<std::string, Ref<Login_CharSpine>> m_Dic_Login_CharSpine;
};
