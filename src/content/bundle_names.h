/*
 * Keeps as compile-time text the names under which bundles, scenes and source folders are known.
 * The manifest parser and the update routines both take the manifest's file name and the minigame
 * bundle's name from here, so the two agree on them. The constants are plain character pointers:
 * == between two of them compares addresses, so one side has to be a std::string for the text to
 * count.
 */
#pragma once

namespace ab::Const {

constexpr const char* APP_NAME = "ZORVEK";
// Serves both as the tail of the download address and as the name of the shipped list that
// replaces an unreadable manifest, so a new value has to match the host's file and the built-in
// one.
constexpr const char* BUNDLE_LIST_JSON_FILE = "asset_bundle_list.json";

// In lower case each scene name equals an entry of AB_NAME: QuestWorld gives questworld.
constexpr const char* SCENE_NAME_BATTLE = "Battle";
constexpr const char* SCENE_NAME_WORLD = "World";
constexpr const char* SCENE_NAME_INTRO = "Intro";
constexpr const char* SCENE_NAME_INGAME = "Ingame";
constexpr const char* SCENE_NAME_LOADING = "Loading";
constexpr const char* SCENE_NAME_TUTOTIAL = "Tutorial";
constexpr const char* SCENE_NAME_QUEST_WORLD = "QuestWorld";
constexpr const char* SCENE_NAME_GRAND_PRIX = "GrandPrix";
constexpr const char* SCENE_NAME_MAGICTOWER = "MagicTower";

/// Where the development environment looks for the sources of each bundle group.
namespace ASSETBUNDLE_DIR {
constexpr const char* SRC_ROOT = "assets/";
constexpr const char* SRC_COMMON = "assets/common/";
constexpr const char* SRC_EFFECT = "assets/effects/";
constexpr const char* SRC_FONT = "assets/fonts/";
constexpr const char* SRC_SCENE = "assets/scenes/";
constexpr const char* SRC_SHADER = "assets/shaders/";
constexpr const char* SRC_SOUND = "assets/sound/";
constexpr const char* SRC_SPRITE = "assets/sprites/";
constexpr const char* SRC_TEXTURE = "assets/textures/";
constexpr const char* SRC_MINIGAME = "assets/minigame/";
}  // namespace ASSETBUNDLE_DIR

namespace AB_NAME {
constexpr const char* DATA = "data";
constexpr const char* EFFECT = "effects";
constexpr const char* FONT = "fonts";
constexpr const char* TEMPLATE = "prefabs";
constexpr const char* SCENE = "scenes";
constexpr const char* SHADER = "shaders";
constexpr const char* SOUND = "sounds";
constexpr const char* SPRITE = "sprites";
constexpr const char* TEXTURE = "textures";
// Compared with the manifest's name as written, case included. The entry that matches goes to the
// front of the bundle list, and its bundle, once open, lets the minigame be announced before the
// downloads start.
constexpr const char* MINIGAME = "minigame";
constexpr const char* TUTORIAL = "tutorial";
constexpr const char* INTRO = "intro";
constexpr const char* BATTLE = "battle";
constexpr const char* INGAME = "ingame";
constexpr const char* INGAME_BLOCK = "ingameblock";
constexpr const char* WORLD = "world";
constexpr const char* LOADING = "loading";
constexpr const char* QUEST_WORLD = "questworld";
constexpr const char* QUEST_WORLDBG = "questworldbg";
constexpr const char* I18N = "i18n";
constexpr const char* WORLDBG = "worldbg";
constexpr const char* NOTICE = "notice";
constexpr const char* PET = "pet";
constexpr const char* TREASURE = "treasure";
constexpr const char* COSTUME = "costume";
constexpr const char* COLLABO = "collabo";
constexpr const char* GRAND_PRIX = "grandprix";
constexpr const char* MINI_MINI = "minimini";
constexpr const char* PET_COLLECTION = "petcollection";
constexpr const char* SPECIAL_GACHA = "specialgacha";
constexpr const char* INVENTORY = "inventory";
constexpr const char* LOGIN_EVENT = "loginevent";
constexpr const char* SPIRIT = "spirit";
constexpr const char* MAGICTOWER = "magictower";
// Also the beginning of chapter1 to chapter5, so a test by prefix would mix them up; compare whole
// names.
constexpr const char* CHAPTER = "chapter";
constexpr const char* CHAPTER1 = "chapter1";
constexpr const char* CHAPTER2 = "chapter2";
constexpr const char* CHAPTER3 = "chapter3";
constexpr const char* CHAPTER4 = "chapter4";
constexpr const char* CHAPTER5 = "chapter5";
constexpr const char* ROULETTE = "roulette";
constexpr const char* WORLD1 = "world1";
constexpr const char* WORLD2 = "world2";
constexpr const char* WORLD3 = "world3";
constexpr const char* WORLD4 = "world4";
}  // namespace AB_NAME

}  // namespace ab::Const

/// The shape of an index of asset names.
struct smp_allfiles {
    enum class smp_texture { abcde, xyz };
    // Without enumerators it is still a type of its own, distinct from smp_texture.
    enum class smp_sprite {};
};
