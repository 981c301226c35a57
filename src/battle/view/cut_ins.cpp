/*
 * Plays the cut-ins shown when a character or a spirit uses a skill. Inst_Create() makes the
 * figure from the template for its model and puts it on the stand; the battle then flips it, opens
 * it, triggers the attack and closes it through the shared base class, which reaches the figure by
 * figure(). The backgrounds are separate components with their own open and close triggers. A
 * spirit background outlasts single figures, and whether it is active decides if the summoner
 * speaks.
 */
#include "battle/view/cut_ins.h"

#include "app/art_registries.h"
#include "app/game_global.h"
#include "app/sounds.h"
#include "app/startup/app_main.h"
#include "battle/view/skill_prefabs.h"
#include "battle/view/staging.h"
#include "content/assetbundle_mgr.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "ui/texts.h"

REGISTER_COMPONENT(CutInView, Component, m_stand);
REGISTER_COMPONENT(OriginSkill_Bg, Component, m_Animator, m_SkillName);
REGISTER_COMPONENT(OriginSkill_View, CutInView, m_OriginSkill_Bg);
REGISTER_COMPONENT(SpiritSkill_Bg, Component, m_Animator, m_SpriteRenderer, Close);
REGISTER_COMPONENT(SpiritSkill_Spirit, Component, m_SkillName, m_SKill_Animator, m_Mask_Charcater);
REGISTER_COMPONENT(SpiritSkill_View, CutInView, m_SpiritSkill_Bg);

// Needs an existing figure, so callers assign the new instance first. Position and scale are reset
// because the figure has just changed parent.
void CutInView::putOnStand(const std::string& model) {
    const Ref<Node> instance = figure()->node();
    instance->setParent(m_stand);
    instance->setLocalPosition({});
    instance->setLocalScale(1);
    mCharModelName = model;
}

void CutInView::SetFlip(Unit::Team team) {
    if (!figure()) return;
    const Vec3 stand = m_stand->localPosition();
    // Taking the absolute value first makes the result independent of earlier flips: with a facing
    // of 1, an x of 3 or of -3 both become -3, so a second call for the same team changes nothing.
    m_stand->setLocalPosition({-facingOf(team) * std::abs(stand.x), stand.y, stand.z});
    figure()->node()->setLocalScale({facingOf(team), 1, 1});
}

void CutInView::Play_Skill_open() {
    if (figure()) figure()->setActive(true);
}

void CutInView::Play_Skill(int index) {
    if (!figure()) return;
    Sounds::inst()->playBattleVoice(mCharModelName, SITU::attack_normal, speaksAlone());
    // For any other index the voice is heard but no attack is triggered.
    if (index == 1 || index == 2) figure()->setTrigger(concat("active", index));
}

void CutInView::Play_Skill_Close() {
    if (figure()) figure()->setTrigger("close");
}

void CutInView::Destroy_Skill() {
    if (figure()) figure()->node()->destroy();
}

void OriginSkill_Bg::SetSkillname(std::string_view name) { setText(m_SkillName, name); }

void OriginSkill_Bg::Play_Bg_Open() {
    if (!m_Animator) return;
    Sounds::inst()->playBattleFx(SFX::SE_Battle_Skill);
    m_Animator->setTrigger("open");
}

void OriginSkill_Bg::Play_Bg_Close() { m_Animator->setTrigger("close"); }

void OriginSkill_View::Inst_Create(const std::string& model) {
    Debug::LogWarning("해상도 비율 : ", screenRatio());
    const float scale = tallScreenScale(StageRatio);
    // The scale is set before the template check, so the view fits the screen even when the model
    // has no figure.
    node()->setLocalScale({scale, scale, 1});
    const auto& templates = skillPrefabs().m_Dic_OriginSkill;
    if (!templates.contains(model)) return;
    m_SKill_Animator = instantiate(templates.at(model));
    putOnStand(model);
}

void OriginSkill_View::Play_Bg_Open() {
    if (!m_OriginSkill_Bg) return;
    m_OriginSkill_Bg->setActive(true);
    m_OriginSkill_Bg->Play_Bg_Open();
}

void OriginSkill_View::Play_Bg_Close() {
    if (m_OriginSkill_Bg) m_OriginSkill_Bg->Play_Bg_Close();
}

void SpiritSkill_Bg::SetSpeech(const std::string& model) {
    const SpritePtr picture = findArt(Art::Game, "sq_spirit_skill_" + model);
    if (!picture) return;
    m_SpriteRenderer->setSprite(picture);
    // The picture is already set here; only the sounds are held back while another scene is shown.
    if (gameGlobal().main->m_CurrentType != SceneType::BATTLE)
        return Debug::Log("배틀: 사운드: 전투화면이 아니라서 소리 출력 안함");
    Debug::Log("배틀: 사운드: 스피릿 소환 : ", model);
    Sounds::inst()->playBattleVoice(model, SITU::spirit_summons, false);
    Sounds::inst()->playBattleFx(SFX::SE_Battle_Spirit);
}

void SpiritSkill_Bg::Play_Bg_Open() { m_Animator->setTrigger("open"); }

void SpiritSkill_Bg::Play_Bg_Close() { m_Animator->setTrigger("close"); }

void SpiritSkill_Spirit::SetSkillName(std::string_view name) { setText(m_SkillName, name); }

void SpiritSkill_Spirit::SetData(const std::string& summonerModel) {
    m_Mask_Charcater->setSprite(assetbundleMgr::inst()->LoadFrom<Sprite>("textures", summonerModel));
}

// The animator belongs to the spirit component, so there is no figure until a card has been
// created.
Ref<Animator> SpiritSkill_View::figure() const {
    return m_SpiritSkill_Spirit ? m_SpiritSkill_Spirit->m_SKill_Animator : Ref<Animator>();
}

void SpiritSkill_View::Inst_Create(const std::string& cardModel, const std::string& summonerModel) {
    const auto& templates = skillPrefabs().m_Dic_SpiritSkill;
    if (!templates.contains(cardModel)) return;
    m_SpiritSkill_Spirit = instantiate(templates.at(cardModel));
    putOnStand(cardModel);
    // An inactive background marks the first card of an attack, so the summoner speaks once and
    // not for each card. This relies on Inst_Create() running before Play_Bg_Open(), which
    // activates the background.
    if (!m_SpiritSkill_Bg->activeSelf()) m_SpiritSkill_Bg->SetSpeech(summonerModel);
}

void SpiritSkill_View::SetFlip(Unit::Team team) {
    CutInView::SetFlip(team);
    // The base class has just flipped the whole figure; this turns the name back so that it stays
    // readable for either team. It must therefore come after the base call.
    if (figure()) mirrorInWorld(m_SpiritSkill_Spirit->m_SkillName->node(), false);
}

void SpiritSkill_View::Play_Bg_Open() {
    // A background that is already active is left alone, so later cards do not restart its
    // opening.
    if (!m_SpiritSkill_Bg || m_SpiritSkill_Bg->activeSelf()) return;
    m_SpiritSkill_Bg->setActive(true);
    m_SpiritSkill_Bg->Play_Bg_Open();
}

void SpiritSkill_View::Play_Bg_Close() {
    if (m_SpiritSkill_Bg && m_SpiritSkill_Bg->activeSelf()) m_SpiritSkill_Bg->Play_Bg_Close();
}

void SpiritSkill_View::hide() {
    m_SpiritSkill_Bg->Close();
    setActive(false);
}
