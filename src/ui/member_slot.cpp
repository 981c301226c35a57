#include "ui/member_slot.h"

#include "app/art_registries.h"
#include "content/assetbundle_mgr.h"
#include "data/unit.h"
#include "engine/widgets/image.h"
#include "ui/texts.h"

void showMember(const Unit* member, const Ref<Image>& portrait, const Ref<Image>& rank, const Ref<Text>& power) {
    SpritePtr picture;
    if (member) {
        const std::string name = "team_" + member->m_character_model_name;
        picture = assetbundleMgr::inst()->LoadFrom<Sprite>("textures", name);
        if (!picture) Debug::LogError("스프라이트 없음 : ", name);
        power->setText(grouped(member->m_Power));
    }
    portrait->setSprite(picture);
    portrait->setActive(picture != nullptr);
    rank->setActive(member && showArt(rank, Art::Game, "Team_Top_Rank_" + member->m_Rank));
    power->setActive(member != nullptr);
}

void showCardFace(const CharacterCatalogue& shown, const Ref<Image>& portrait, const Ref<Image>& rank) {
    if (portrait) {
        const bool found = showArt(portrait, Art::Game, "power_" + shown.m_character_model_name);
        portrait->setActive(found);
        if (found) portrait->node()->setLocalPosition({});
    }
    if (rank) {
        rank->setActive(showArt(rank, Art::Game, "Mini_Rank_" + shown.m_Rank));
        rank->setNativeSize();
    }
}

// The first three positions have texts of their own. They are read with the page title as one row of sub-queries, so
// of a repeated id the first row counts.
std::string positionText(int position) {
    using enum RepeatedRow;
    return position < 3 ? uiFormat(881 + position, First) : uiFormat(884, First, position + 1);
}
