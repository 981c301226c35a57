#include "engine/animation/animator.h"
#include "engine/assets/layout.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/particles.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "tests/support/driver.h"

namespace engine {
namespace {

class Gallery : public Component {
public:
    Ref<Animator> m_Hero;
    Ref<Particles> m_Sparks;
    std::vector<Ref<Image>> m_Gauges;
    Ref<InputField> m_Name;
    Ref<ScrollView> m_Shelf;
    Ref<ListView> m_List;
    Ref<FadeGroup> m_Faded;

    void OnClick_Attack() {
        m_Hero->setTrigger("active1");
        m_Sparks->play();
    }
    void OnChange_Fade(bool on) { m_Faded->setAlpha(on ? 0.5f : 1); }
    void OnChange_Amount(float amount) {
        for (const Ref<Image>& gauge : m_Gauges) gauge->setFillAmount(amount);
    }

protected:
    void onStart() override {
        m_List->init(1000, [](ListView& list, int index) {
            const Ref<Node> row = list.newItem();
            row->getInChildren<Text>()->setText(fmt::format("Reward {}", index + 1));
            return row;
        });
    }
};

class GalleryCard : public Component, public DragHandler {};

class GallerySlot : public Component, public DropHandler {
    void onDrop(const PointerEvent& event) override {
        for (const char* part : {"Frame", "Icon"}) {
            node()->find(part)->get<Image>()->setSprite(event.dragged->find(part)->get<Image>()->sprite());
        }
        node()->find("Count")->get<Text>()->setText(event.dragged->find("Count")->get<Text>()->text());
    }
};

REGISTER_COMPONENT(Gallery, Component, m_Hero, m_Sparks, m_Gauges, m_Name, m_Shelf, m_List, m_Faded, OnClick_Attack,
                   OnChange_Fade, OnChange_Amount);
REGISTER_COMPONENT(GalleryCard, Component);
REGISTER_COMPONENT(GallerySlot, Component);

using GalleryScene = support::DrivenTest;

TEST_F(GalleryScene, EveryWidgetAnswersTapsAndDrags) {
    Layout::define("gallery", readFile("tests/engine/gallery.xml").value());
    const Ref<Gallery> gallery = loadLayout("gallery")->get<Gallery>();
    ui.waitFor("Reward 1");

    ui.tap("Fade");
    EXPECT_EQ(gallery->m_Faded->alpha(), 0.5f);
    ui.swipe("Amount", {90, 0});
    EXPECT_NEAR(gallery->m_Gauges.at(1)->fillAmount(), 0.78f, 0.05f);
    ui.type(gallery->m_Name, "<b>勇者</b> the brave");
    EXPECT_EQ(ui.textOf(gallery->m_Name), "<b>勇者</b");

    ui.drag("GalleryCard[2]", "GallerySlot");
    EXPECT_EQ(ui.textOf("GallerySlot"), "3");
    EXPECT_EQ(gallery->m_Shelf->offset(), 0);
    ui.swipe("GalleryCard[3]", {-150, 0});
    EXPECT_GT(gallery->m_Shelf->offset(), 100);
    ui.swipe(gallery->m_List, {0, 150});
    EXPECT_FALSE(gallery->m_List->shownItem(0));
    EXPECT_LT(gallery->m_List->shownItems().size(), 10u);

    ui.tapAt(screenRect(*ui.find("Locked")).center());
    EXPECT_EQ(gallery->m_Hero->state(), "idle");
    ui.tap("Attack");
    EXPECT_EQ(gallery->m_Hero->state(), "active1");
    EXPECT_TRUE(gallery->m_Sparks->isVisible());

    // Kept in the build folder, for a person to look at.
    const std::filesystem::path picture = shareFolder().parent_path() / "gallery.png";
    saveScreenshot(picture);
    EXPECT_GT(std::filesystem::file_size(picture), 100'000u) << "a blank screen packs into a few kilobytes";
}

}  // namespace
}  // namespace engine
