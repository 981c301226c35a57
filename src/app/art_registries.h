#pragma once

// The art that ships with the program, by name. The three registries sit on the home screen, whose start routine
// builds their tables. Their source arrays are listed in the built-in registries.json.

#include "app/prelude.h"

#include <unordered_map>

namespace engine {
struct AnimationController;
struct SkeletonData;

/// Lets a layout give a sprite property the name of a built-in sprite.
void parseValue(std::string_view name, SpritePtr& sprite);
}  // namespace engine

template <class Asset>
using AssetArray = std::vector<std::shared_ptr<Asset>>;
template <class Asset>
using AssetTable = std::unordered_map<std::string, std::shared_ptr<Asset>>;
using SpriteArray = AssetArray<Sprite>;
using SpriteTable = AssetTable<Sprite>;

/// The asset names that registries.json lists for a source array.
std::vector<std::string> registeredNames(std::string_view array);

class BattleTextures : public Component {
public:
    SpriteArray m_Sprite, m_Skill_Character, m_Team_Top_Rank, m_Mini_Rank, m_Class_Rank, m_Bg, m_Skill_Box,
        m_Skill_Icon, m_board_Icon, m_board_class, m_board, m_Spirit_slot, m_Power_Icon, m_Battle_Slot_Icon, m_Pvp_Rank,
        m_Stage_Image;
    /// Of two sprites of one name, the one in the later array.
    SpriteTable m_Dic_Sprite;

    Routine Create();
    bool exist(const std::string& name) const { return m_Dic_Sprite.contains(name); }
    /// Empty, with a warning, when absent.
    SpritePtr get(const std::string& name) const;

protected:
    void onCreate() override;

private:
    std::vector<std::pair<const char*, SpriteArray*>> sources();
};

class ItemIcon_Resources : public Component {
public:
    SpriteArray m_Item, m_border, m_item_box, m_report_class, m_team_classicon_mini, m_Character_Piece;
    SpriteTable m_Dic_Item, m_Dic_border, m_Dic_item_box, m_Dic_report_class, m_Dic_team_classicon_minis,
        m_Dic_Character_Piece;

    Routine Create();

protected:
    void onCreate() override;

private:
    std::vector<std::tuple<const char*, SpriteArray*, SpriteTable*>> sources();
};

/// The battle figures: "sd_<model>_SkeletonData" and "sd_<model>_Controller".
class Spine_Resources : public Component {
public:
    /// These assets do not carry their names.
    template <class Asset>
    using NamedArray = std::vector<std::pair<std::string, std::shared_ptr<Asset>>>;

    NamedArray<AnimationController> Sd_Spine_Ani;
    NamedArray<SkeletonData> Sd_Spine_Skel;
    AssetTable<AnimationController> m_Dic_Sd_Spine_Ani;
    AssetTable<SkeletonData> m_Dic_Sd_Spine_Skel;

    Routine Create();

protected:
    void onCreate() override;
};

// The registries whose tables were built last. They throw before the home screen has started.
BattleTextures& battleTextures();
ItemIcon_Resources& itemIcons();
Spine_Resources& skeletonResources();

/// The tables of sprites. `Game` is BattleTextures' one table; the others are those of ItemIcon_Resources.
enum class Art { Game, Item, Border, ItemBox, ReportClass, ClassMini, CharacterPiece };

/// Empty when the table lacks the name.
SpritePtr findArt(Art table, const std::string& name);
/// Shows the sprite of that name, or else the fallback's. With neither, the image stays as it is: false.
bool showArt(const Ref<Image>& image, Art table, const std::string& name, const std::string& fallback = {});
