/*
 * Takes a new player through choosing a character and a nickname, and ends by sending the login
 * request. A character button opens the info page and passes its id, which the page stores in
 * Login as m_SelectCharID. CreateID reads the id back from there, so the request carries the
 * character selected last. Texts come from the tables string_text and string_ui and previews from
 * a downloaded bundle, so both must be available before these pages open.
 */
#include "app/startup/account_creation.h"

#include "app/startup/loading_scene.h"
#include "app/startup/login.h"
#include "content/assetbundle_mgr.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/input_field.h"
#include "ui/texts.h"
#include "ui/word_list.h"

REGISTER_COMPONENT(CharSelectBtn, UI_base, m_Login_CharSelect, m_CharName, m_CharInfo, m_Cv, m_CharID, m_DecIndex,
                   OnClick_Select);
REGISTER_COMPONENT(Login_CharSelect, UI_base, m_Login, m_ArrayCharSelectBtn);
REGISTER_COMPONENT(Login_CreateID, UI_base, m_Login, m_On_menu_1, m_On_menu_2, m_On_menu_3, m_On_menu_4, m_menu_1_text,
                   m_menu_2_text, m_menu_3_text, m_menu_4_text, m_On_menu_1_text, m_On_menu_2_text, m_On_menu_3_text,
                   m_On_menu_4_text, m_Menu_1, m_Menu_2, m_Menu_3, m_Menu_4, m_Title_Text, OnClick_Selectmenu,
                   OnClick_Back);
REGISTER_COMPONENT(Login_CharSpine, UI_base, m_Animator, m_Dec_Text, m_TextNumber);
REGISTER_COMPONENT(Login_CharInfo, UI_base, m_Login, m_Login_CharSpine_Pos, m_NickNameField, OnClick_CreateID);

// The button and preview texts are read as one row of sub-queries, so a repeated text id gives its first row.
void CharSelectBtn::SetText() {
    constexpr RepeatedRow First = RepeatedRow::First;
    setTexts("string_text", {{m_DecIndex.at(0), m_CharInfo}, {m_DecIndex.at(1), m_CharName}}, First);
    // at() above throws when fewer than two ids are set. The third is optional: with two ids m_Cv
    // is hidden, with three it is shown and filled.
    m_Cv->setActive(m_DecIndex.size() > 2);
    if (m_DecIndex.size() > 2) setTexts("string_text", {{m_DecIndex[2], m_Cv}}, First);
}

void CharSelectBtn::Select() {
    const Ref<Login_CharInfo> page = m_Login_CharSelect->m_Login->m_Login_CharInfo;
    page->Open();
    page->CharInfoSelect(m_CharID);
}

void Login_CharSelect::Create() {
    for (const Ref<CharSelectBtn>& button : m_ArrayCharSelectBtn) button->SetText();
}

void Login_CreateID::SetText() {
    setTexts("string_ui",
             {{9100, m_Title_Text},
              {9110, m_menu_1_text},
              {9110, m_On_menu_1_text},
              {9111, m_menu_2_text},
              {9111, m_On_menu_2_text},
              {9112, m_menu_3_text},
              {9112, m_On_menu_3_text},
              {9113, m_menu_4_text},
              {9113, m_On_menu_4_text}},
             RepeatedRow::First);
}

void Login_CreateID::Selectmenu(int Index) {
    const std::array selectedLooks{&m_On_menu_1, &m_On_menu_2, &m_On_menu_3, &m_On_menu_4};
    const std::array pages{m_Menu_1, m_Menu_2, m_Menu_3, m_Menu_4};
    // The cast makes one comparison enough for both ends. Index 0 gives -1, which becomes the
    // largest size_t and is refused like Index 5, which gives 4.
    const size_t chosen = size_t(Index - 1);
    if (chosen >= pages.size()) return;
    // All four menus are set each time, so the former choice need not be remembered. Index 2 turns
    // the parts of m_On_menu_2 on and those of the other three off.
    for (size_t page = 0; page < pages.size(); ++page) {
        for (const Ref<Node>& part : *selectedLooks[page]) part->setActive(page == chosen);
    }
    pages[chosen]->Create();
}

void Login_CreateID::Back() {
    Close();
    m_Login->LoginSelect_Open();
}

void Login_CharSpine::SetText() {
    setTexts("string_text", {{m_TextNumber, m_Dec_Text}}, RepeatedRow::First, LineBreaks::SlashN);
}

// Opening is part of this, so a preview that Login_CharInfo::Close has hidden comes back when its
// character is selected again.
void Login_CharSpine::SetTrigger() {
    Open();
    m_Animator->setTrigger("active1");
}

void Login_CharInfo::CharInfoSelect(int Index) {
    // Stored before the query, so the choice holds even when no preview can be shown.
    m_Login->m_SelectCharID = Index;
    for (const Row& row :
         masterDb().query("select character_model_name from character where character_ID = ?", Index)) {
        const std::string model = row[0];
        // The lookup adds an empty entry for a new model. If loading fails the entry stays empty,
        // so the next selection tries again, and Close has to test for it.
        Ref<Login_CharSpine>& preview = m_Dic_Login_CharSpine[model];
        if (!preview) {
            const auto original = assetbundleMgr::inst()->LoadFrom<Login_CharSpine>("prefabs", model);
            if (!original) continue;
            preview = instantiate(original, m_Login_CharSpine_Pos);
        }
        preview->SetText();
        preview->SetTrigger();
    }
}

// Previews are closed but kept in the map, so each model is instantiated once and then reused.
void Login_CharInfo::Close() {
    for (const auto& [model, preview] : m_Dic_Login_CharSpine) {
        if (preview) preview->Close();
    }
    UI_base::Close();
}

// Any result but Accepted stops CreateID, but only Refused shakes the field.
bool Login_CharInfo::NickChk(std::string_view Nick) {
    const NicknameCheck result = checkNickname(Nick);
    if (result == NicknameCheck::Refused) {
        Debug::LogWarning("INVALID NICK NAME");
        shake_inputZone();
    }
    return result == NicknameCheck::Accepted;
}

void Login_CharInfo::shake_inputZone() {
    const Ref<Node> zone = m_NickNameField->node()->parent();
    // Repeated refusals do not stack shakes while one still runs.
    if (!isTweening(zone.get())) tweenShake(zone, 0.5f, 30, 10, 90, true);
}

void Login_CharInfo::CreateID() {
    // The stripped text is both checked and sent, so the server gets exactly what passed NickChk.
    const std::string nickname = withoutSpaces(m_NickNameField->text());
    if (!NickChk(nickname)) return Debug::LogWarning("INVALID NICK NAME");
    // The server takes a social account's platform as text, and a guest's as a number.
    JsonObject keys = m_Login->m_Is_SNSLogin ? JsonObject{{"id", m_Login->SNS_id}, {"platform", m_Login->SNS_platform}}
                                             : JsonObject{{"id", nullptr}, {"platform", m_Login->m_platform}};
    keys["nickname"] = nickname;
    keys["character_id"] = m_Login->m_SelectCharID;
    m_Login->m_LoadingScene->sendLogin(std::move(keys));
    m_Login->Close();
}
