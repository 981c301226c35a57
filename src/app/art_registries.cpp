/*
 * Loads the built-in art and makes it available by name. Each registry works in two steps:
 * onCreate fills the source arrays from the listed names, and Create builds the lookup tables from
 * those arrays. Create then enters the registry in the shared BuiltRegistries, from which the
 * accessors, findArt and showArt reach the tables. Lookups therefore need the matching Create to
 * have run first.
 */
#include "app/art_registries.h"

#include "engine/animation/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/widgets/image.h"

REGISTER_COMPONENT(BattleTextures, Component);
REGISTER_COMPONENT(ItemIcon_Resources, Component);
REGISTER_COMPONENT(Spine_Resources, Component);

namespace {

struct Listing {
    Listing() {
        if (const auto asset = builtinAsset<TextAsset>("registries")) arrays = Json::parse(asset->text, "registries");
    }

    Json arrays;
};

// Filled in by the Create routines, one member each. A later Create of the same type replaces the
// entry.
struct BuiltRegistries {
    Ref<BattleTextures> textures;
    Ref<ItemIcon_Resources> icons;
    Ref<Spine_Resources> skeletons;
};

SpriteArray loadSprites(std::string_view array) {
    SpriteArray sprites;
    // A sprite that is not found stays in the array as an empty entry, so positions keep matching
    // the list and Create can report the index of the gap.
    for (const std::string& name : registeredNames(array)) sprites.push_back(builtinAsset<Sprite>(name));
    return sprites;
}

template <class Asset>
void loadNamed(std::string_view array, Spine_Resources::NamedArray<Asset>& assets) {
    for (const std::string& name : registeredNames(array)) assets.emplace_back(name, builtinAsset<Asset>(name));
}

template <class Asset>
AssetTable<Asset> tableOf(const Spine_Resources::NamedArray<Asset>& assets) {
    AssetTable<Asset> table;
    for (const auto& [name, asset] : assets) {
        // Assets that failed to load get no entry, so a name found in the table has an asset
        // behind it. If a name is listed twice, the later asset wins.
        if (asset) table[name] = asset;
    }
    return table;
}

const SpriteTable& tableOf(Art table) {
    switch (table) {
        case Art::Item: return itemIcons().m_Dic_Item;
        case Art::Border: return itemIcons().m_Dic_border;
        case Art::ItemBox: return itemIcons().m_Dic_item_box;
        case Art::ReportClass: return itemIcons().m_Dic_report_class;
        case Art::ClassMini: return itemIcons().m_Dic_team_classicon_minis;
        case Art::CharacterPiece: return itemIcons().m_Dic_Character_Piece;
        // Covers Art::Game, which has no case of its own.
        default: return battleTextures().m_Dic_Sprite;
    }
}

}  // namespace

void engine::parseValue(std::string_view name, SpritePtr& sprite) {
    // Assigned before the check, so the property is already empty when the exception leaves.
    // Unlike the arrays, a layout may not name a sprite that is missing.
    sprite = builtinAsset<Sprite>(name);
    if (!sprite) throw std::invalid_argument(fmt::format("unknown sprite '{}'", name));
}

std::vector<std::string> registeredNames(std::string_view array) {
    std::vector<std::string> names;
    for (const Json& name : service<Listing>().arrays[array].items()) names.push_back(name.asString());
    return names;
}

std::vector<std::pair<const char*, SpriteArray*>> BattleTextures::sources() {
    // Each name is both the key in the listing and the label in the log. The order counts, since
    // Create fills one table from all of the arrays: a sprite in m_Bg replaces one of the same
    // name in m_Sprite.
    return {{"m_Sprite", &m_Sprite},
            {"m_Skill_Character", &m_Skill_Character},
            {"m_Team_Top_Rank", &m_Team_Top_Rank},
            {"m_Mini_Rank", &m_Mini_Rank},
            {"m_Class_Rank", &m_Class_Rank},
            {"m_Bg", &m_Bg},
            {"m_Skill_Box", &m_Skill_Box},
            {"m_Skill_Icon", &m_Skill_Icon},
            {"m_board_Icon", &m_board_Icon},
            {"m_board_class", &m_board_class},
            {"m_board", &m_board},
            {"m_Spirit_slot", &m_Spirit_slot},
            {"m_Power_Icon", &m_Power_Icon},
            {"m_Battle_Slot_Icon", &m_Battle_Slot_Icon},
            {"m_Pvp_Rank", &m_Pvp_Rank},
            {"m_Stage_Image", &m_Stage_Image}};
}

void BattleTextures::onCreate() {
    for (const auto& [name, array] : sources()) *array = loadSprites(name);
}

Routine BattleTextures::Create() {
    m_Dic_Sprite.clear();
    for (const auto& [name, array] : sources()) {
        for (size_t index = 0; index < array->size(); ++index) {
            if (const SpritePtr& sprite = (*array)[index]) {
                // The key is the sprite's own name, not the name it was listed under.
                m_Dic_Sprite[sprite->name] = sprite;
            } else if (array == &m_Power_Icon) {
                // Gaps in this one array are only noted; in the others they are logged as errors.
                Debug::Log("BattleTextures.m_Power_Icon: ", index, ", is null. is ok?");
            } else {
                Debug::LogError("초기화에러: ", name, ": 번호", index);
            }
        }
    }
    // Entered only once the table is full, and before the wait, so lookups already work while this
    // routine waits for the next frame.
    service<BuiltRegistries>().textures = this;
    co_await nextFrame();
}

SpritePtr BattleTextures::get(const std::string& name) const {
    // findArt searches this same table for Art::Game, but without the warning.
    if (exist(name)) return m_Dic_Sprite.at(name);
    Debug::LogWarning("배틀텍스: Sprite: ", name, " 없음");
    return nullptr;
}

std::vector<std::tuple<const char*, SpriteArray*, SpriteTable*>> ItemIcon_Resources::sources() {
    // Every array has a table of its own here, so an item and a border may share a name without
    // one replacing the other.
    return {{"m_Item", &m_Item, &m_Dic_Item},
            {"m_border", &m_border, &m_Dic_border},
            {"m_item_box", &m_item_box, &m_Dic_item_box},
            {"m_report_class", &m_report_class, &m_Dic_report_class},
            {"m_team_classicon_mini", &m_team_classicon_mini, &m_Dic_team_classicon_minis},
            {"m_Character_Piece", &m_Character_Piece, &m_Dic_Character_Piece}};
}

void ItemIcon_Resources::onCreate() {
    for (const auto& [name, array, table] : sources()) *array = loadSprites(name);
}

Routine ItemIcon_Resources::Create() {
    for (const auto& [name, array, table] : sources()) {
        table->clear();
        for (const SpritePtr& sprite : *array) {
            // Empty entries are skipped without a log line, unlike in BattleTextures.
            if (sprite) (*table)[sprite->name] = sprite;
        }
    }
    service<BuiltRegistries>().icons = this;
    co_await nextFrame();
}

void Spine_Resources::onCreate() {
    loadNamed("Sd_Spine_Ani", Sd_Spine_Ani);
    loadNamed("Sd_Spine_Skel", Sd_Spine_Skel);
}

Routine Spine_Resources::Create() {
    Debug::LogWarning("실행");
    // Assigning a whole new table drops the old entries, so a second run needs no clear().
    m_Dic_Sd_Spine_Ani = tableOf(Sd_Spine_Ani);
    m_Dic_Sd_Spine_Skel = tableOf(Sd_Spine_Skel);
    service<BuiltRegistries>().skeletons = this;
    co_await nextFrame();
}

BattleTextures& battleTextures() { return *service<BuiltRegistries>().textures; }
ItemIcon_Resources& itemIcons() { return *service<BuiltRegistries>().icons; }
Spine_Resources& skeletonResources() { return *service<BuiltRegistries>().skeletons; }

SpritePtr findArt(Art table, const std::string& name) {
    const SpriteTable& sprites = tableOf(table);
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

bool showArt(const Ref<Image>& image, Art table, const std::string& name, const std::string& fallback) {
    SpritePtr sprite = findArt(table, name);
    // The fallback is looked up in the same table, and showing it also counts as success. The
    // caller cannot tell from the result which of the two is on screen.
    if (!sprite) sprite = findArt(table, fallback);
    if (sprite) image->setSprite(sprite);
    return sprite != nullptr;
}
