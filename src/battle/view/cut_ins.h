#pragma once

// The caster's animation over the hit view. Nothing here waits: the battle calls each step in its time.

#include "app/prelude.h"
#include "data/unit.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

/// What both cut-ins do with their figure. Each step does nothing while there is none.
class CutInView : public Component {
public:
    /// Where the figure stands when the player casts; for the enemy, as far to the other side.
    Ref<Node> m_stand;
    /// Whose voice is heard.
    std::string mCharModelName;

    virtual void SetFlip(Unit::Team team);
    void Play_Skill_open();
    /// The attack voice and, for index 1 or 2, the attack.
    void Play_Skill(int index);
    void Play_Skill_Close();
    void Destroy_Skill();

protected:
    virtual Ref<Animator> figure() const = 0;
    virtual bool speaksAlone() const = 0;
    void putOnStand(const std::string& model);
};

class OriginSkill_Bg : public Component {
public:
    Ref<Animator> m_Animator;
    Ref<Text> m_SkillName;

    void SetSkillname(std::string_view name);
    void Play_Bg_Open();
    void Play_Bg_Close();
};

/// A character's cut-in.
class OriginSkill_View : public CutInView {
public:
    Ref<Animator> m_SKill_Animator;
    Ref<OriginSkill_Bg> m_OriginSkill_Bg;

    /// A model without a template gets no figure.
    void Inst_Create(const std::string& model);
    void SetSkillname(std::string_view name) { m_OriginSkill_Bg->SetSkillname(name); }
    void Play_Bg_Open();
    void Play_Bg_Close();
    void Set_BG_Ani(const Ref<OriginSkill_Bg>& background) { m_OriginSkill_Bg = background; }
    void Set_Skill_Ani(const Ref<Animator>& animator) { m_SKill_Animator = animator; }

private:
    Ref<Animator> figure() const override { return m_SKill_Animator; }
    bool speaksAlone() const override { return false; }
};

/// The summons' background. It stays open from a spirit attack's first card to its last.
class SpiritSkill_Bg : public Component {
public:
    Ref<Animator> m_Animator;
    Ref<SpriteRenderer> m_SpriteRenderer;

    /// The summoner's picture and voice; nothing for a model without a picture.
    void SetSpeech(const std::string& model);
    void Play_Bg_Open();
    void Play_Bg_Close();
    /// The "close" clip calls this as it ends.
    void Close() { setActive(false); }
};

/// The figure of one spirit card, with its skill's name and its summoner.
class SpiritSkill_Spirit : public Component {
public:
    Ref<Text> m_SkillName;
    Ref<Animator> m_SKill_Animator;
    Ref<SpriteRenderer> m_Mask_Charcater;

    void SetSkillName(std::string_view name);
    void SetData(const std::string& summonerModel);
};

/// A spirit's cut-in.
class SpiritSkill_View : public CutInView {
public:
    Ref<SpiritSkill_Spirit> m_SpiritSkill_Spirit;
    Ref<SpiritSkill_Bg> m_SpiritSkill_Bg;

    /// A card without a template gets no figure, and no speech.
    void Inst_Create(const std::string& cardModel, const std::string& summonerModel);
    void SetFlip(Unit::Team team) override;
    /// The name is the figure's to show.
    void SetSkillname(std::string_view /*name*/) {}
    void Play_Bg_Open();
    void Play_Bg_Close();
    /// Also hides the background, whose closing does not play while the battle is out of sight.
    void hide();
    void Set_BG_Ani(const Ref<SpiritSkill_Bg>& background) { m_SpiritSkill_Bg = background; }
    void Set_Skill_Ani(const Ref<Animator>& animator) { m_SpiritSkill_Spirit->m_SKill_Animator = animator; }

private:
    Ref<Animator> figure() const override;
    bool speaksAlone() const override { return true; }
};
