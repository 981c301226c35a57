/*
 * Checks that the theme has the pictures that the item table names, and that its sample pages
 * respond to a player. The first test compares database rows with the names in the built-in
 * bundle's registries; the others load a layout, wait for a known text and then act through the
 * test driver.
 */
#include "engine/assets/bundle.h"
#include "engine/assets/layout.h"
#include "engine/core/database.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/widgets/slider.h"
#include "tests/support/driver.h"

namespace {

using namespace engine;

/// The sample pages show the theme's pieces; their buttons have nothing to do.
struct Theme : support::DrivenTest {
    Theme() { ui.allow("a button without an action"); }
};

// Merges the names listed under the given registries into one set, so a name found in any of them
// counts.
std::set<std::string> registered(std::initializer_list<const char*> registries) {
    const Json lists = Json::parse(builtinBundle().read("registries.json"));
    std::set<std::string> names;
    for (const char* registry : registries)
        for (size_t i = 0; i < lists[registry].size(); ++i) names.insert(lists[registry][i].asString());
    return names;
}

TEST_F(Theme, EveryItemHasItsIconAndFrame) {
    const auto icons = registered({"m_Item", "m_Character_Piece"});
    const auto boxes = registered({"m_item_box"}), borders = registered({"m_border"});
    Database master(shareFolder() / "content/DB.sqlite");
    const auto items = master.query("SELECT item_icon_image, item_icon_grade_path FROM item");
    // With no rows the loop below would check nothing and pass.
    ASSERT_FALSE(items.empty());
    for (const Row& item : items) {
        const std::string icon = item["item_icon_image"], frame = item["item_icon_grade_path"];
        EXPECT_TRUE(icons.contains(icon)) << icon;
        // One name serves both the box and its border, so it must be in both registries.
        EXPECT_TRUE(boxes.contains(frame) && borders.contains(frame)) << frame;
    }
}

TEST_F(Theme, PagePiecesFitAndCanBeReached) {
    loadLayout("theme_sample_page");
    // The layout must be showing before its buttons are tried.
    ui.waitFor("Armoury");
    for (const char* button : {"ジュエル", "Go", "Draw ×10", "Adventure"}) EXPECT_TRUE(ui.canTap(button)) << button;
    EXPECT_FALSE(ui.canTap("Locked"));
}

TEST_F(Theme, WindowControlsWork) {
    loadLayout("theme_sample_window");
    ui.waitFor("Enhance");
    ui.tap("Switch");
    EXPECT_TRUE(ui.shows("Switch/Off"));
    ui.tap("SliderBar");
    // The tap is expected at the middle of the bar, hence one half.
    EXPECT_NEAR(ui.shown<Slider>()->normalizedValue(), 0.5f, 0.01f);
    ui.type("TextField", "Mira");
    EXPECT_EQ(ui.textOf("TextField"), "Mira");
}

}  // namespace
