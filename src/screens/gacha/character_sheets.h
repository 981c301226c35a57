#pragma once

// The two full-screen views of one character: the showcase of a new one, and the information on a featured spirit.

#include "data/fwd.h"
#include "ui/illustration.h"

class GachaUI;
class UI_Spirit_Skill;
struct CharacterRecord;

/// `showIllustration`, except that the last character does not stand in for one without any picture.
Illustration showFigure(const CharacterCatalogue& character, const Ref<MainCharacter>& animated,
                        const Ref<SpriteRenderer>& still, const StillPlacement& placement);
/// Makes it the character whose voice is heard. A failure, a missing character included, is only logged.
void announceCharacter(const UnitPtr& character);

class GachaCharacterSheet : public Component {
public:
    Ref<Text> m_NickName, m_char_Name, m_Power_Total;
    Ref<Text> m_Atk_Total, m_Def_Total, m_Hp_Total, m_Atk_Add, m_Def_Add, m_Hp_Add;
    Ref<Image> m_Class_Rank;
    Ref<SpriteRenderer> m_MainCharacter;
    Ref<MainCharacter> m_Spine_MainCharacter;

protected:
    /// With the rank, and what its equipment adds.
    void showIdentity(const CharacterRecord& character);
    void showBaseStats(const CharacterRecord& character);
    Illustration showCharacter(const CharacterCatalogue& character);
};

/// The showcase of a character that has just joined. The hub opens it.
class GachaGetCharPopup : public GachaCharacterSheet {
public:
    Ref<GachaUI> m_gachaUI;
    Ref<SpriteRenderer> m_BackGround;

    UnitType GetUnitType = UnitType::ORIGIN;
    int UnitID = 0;

    void set_ID_Data(UnitType type, int id);
    /// Ends with `Set_Power`.
    void Set_Data();
    void Set_Power();
    void SetMainCharacter();
    void Open_popup() { setActive(true); }
    void OnClickBtn() { ClosePopup(); }
    void ClosePopup();
};

class GachaSpiritInfoPopup : public GachaCharacterSheet {
public:
    Ref<Text> m_Power_Add;
    Ref<Image> Character;
    /// The illustration holders are its children, and come and go with it.
    Ref<SpriteRenderer> Character_bg;
    Ref<UI_Spirit_Skill> UI_Skill;
    Ref<Node> SkillInfoPopup;

    int SpiritID = 0;

    void ActivePopup(int id);
    void On_Click_Skill_btn();
    void On_Click_Colose_Btn();

private:
    void showPower(const SpiritCardPtr& spirit);
    void showSpirit(const SpiritCard& spirit);
};
