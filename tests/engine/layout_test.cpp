#include "engine/assets/layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/assets/layout_source.h"
#include "engine/core/registry.h"
#include "engine/core/scenes.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/box.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/support/driver.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct MailScreen;

struct MailCell : Component {
    Ref<MailScreen> m_Screen;
    Ref<Text> m_Title;
    int m_Index = -1;
};

struct MailScreen : Component {
    Ref<Text> m_Title;
    std::vector<Ref<MailCell>> m_Cells;
    Ref<Node> m_Extra;
    std::vector<int> picked;
    std::string titleAtCreation;

    void OnClick_Pick(int index) { picked.push_back(index); }
    void onCreate() override { titleAtCreation = m_Title->text(); }
};

REGISTER_COMPONENT(MailCell, Component, m_Screen, m_Title, m_Index);
REGISTER_COMPONENT(MailScreen, Component, m_Title, m_Cells, m_Extra, OnClick_Pick);
OPTIONAL_FIELDS(MailScreen, m_Cells, m_Extra);

struct Layouts : support::DrivenTest {
    Layouts() { Layout::define("theme", "<Theme/>"); }

    Ref<Node> show(const std::string& xml) {
        const Ref<Node> root = Layout("test", "<Canvas>" + xml + "</Canvas>").create();
        ui.step();
        return root;
    }

    /// "x,y wxh" from the screen's top left corner, for every shown node named "n".
    static std::string places() {
        std::string text;
        for (const Ref<Node>& node : support::Driver::findAll("n")) {
            const Rect area = screenRect(*node);
            text += fmt::format("{}{},{} {}x{}", text.empty() ? "" : "; ", std::lround(area.x),
                                std::lround(1280 - area.max().y), std::lround(area.width), std::lround(area.height));
        }
        return text;
    }
};

TEST_F(Layouts, ArrangesByFlowAndAnchor) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(<Node name="n"/><Node name="n" size="100 50"/><Node name="n" height="80" margin="0 10"/>)",
         "0,0 720x1280; 310,615 100x50; 10,600 700x80"},
        {R"(<Node padding="20"><Node name="n"/><Node name="n" anchor="bottom-right" size="40" margin="5" y="10"/></Node>)",
         "20,20 680x1240; 675,1225 40x40"},
        {R"(<Column name="n" anchor="top" padding="10" gap="5"><Node name="n" height="20"/>
            <Node active="false" height="99"/><Node name="n" size="100 30"/><Node anchor="top" height="500"/></Column>)",
         "0,0 720x75; 10,10 700x20; 310,35 100x30"},
        {R"(<Row anchor="top" height="100" gap="10"><Node name="n" size="100 40"/><Node name="n" grow="1" height="50%"/>
            <Node name="n" grow="3" maxWidth="300" alignSelf="stretch"/></Row>)",
         "0,30 100x40; 110,25 300x50; 420,0 300x100"},
        {R"(<Row anchor="top" justify="between" align="end"><Node name="n" size="20"/><Node name="n" size="60"/></Row>)",
         "0,40 20x20; 660,0 60x60"},
        {R"(<Row anchor="top"><Node name="n"><Node size="900 10"/></Node><Node name="n"><Node size="100 10"/></Node></Row>)",
         "0,0 620x10; 620,0 100x10"},
        {R"(<Grid name="n" anchor="top" columns="2" gap="10 20" justify="center"><Node name="n" aspect="7" repeat="3"/></Grid>)",
         "0,0 720x110; 0,0 350x50; 370,0 350x50; 185,60 350x50"},
        {R"(<Grid anchor="top" cell="300 40"><Node name="n" repeat="3"/></Grid>)",
         "60,0 300x40; 360,0 300x40; 60,40 300x40"},
        {R"(<Column name="n" anchor="center" width="200" maxHeight="300"><Node height="50"/>
            <ScrollView name="n"><Node name="n" height="900"/></ScrollView></Column>)",
         "260,490 200x300; 260,540 200x250; 260,540 200x900"},
        {R"(<Column anchor="center"><ListView name="n"><Node size="300 50"/></ListView>
            <ListView name="n" direction="horizontal" width="100"><Node size="30 60"/></ListView></Column>)",
         "210,290 300x640; 310,930 100x60"},
    };
    for (const auto& [xml, expected] : cases) {
        const Ref<Node> root = show(xml);
        EXPECT_EQ(places(), expected) << xml;
        root->destroyNow();
    }
}

TEST_F(Layouts, FollowsChangesAndKeepsWhatCodeSet) {
    const Ref<Node> root = show(R"(<Column name="n" anchor="bottom-left" width="200">
        <Node name="n" height="20"/><Text name="Label" fontSize="20" text="one"/></Column>)");
    EXPECT_EQ(places(), "0,1235 200x45; 0,1235 200x20");
    EXPECT_FALSE(root->layoutDirty());

    root->findDeep("Label")->get<Text>()->setText("one two three four five six");
    root->find("n/n")->setHeight(30);
    root->find("n")->setAnchoredPosition(root->find("n")->anchoredPosition() + Vec2{5, 0});
    ui.step();
    EXPECT_EQ(places(), "5,1200 200x80; 5,1200 200x30");

    root->findDeep("Label")->setActive(false);
    instantiate(root->find("n/n"), root->find("n"));
    layOut(*root);
    EXPECT_EQ(places(), "5,1220 200x60; 5,1220 200x30; 5,1250 200x30");
}

TEST_F(Layouts, BindsThroughPiecesAndCopies) {
    Layout::define("frame", R"x(<Piece close="" title="Untitled"><Column>
        <Text name="Title" text="{title} {0}"/><Slot/><Row name="Footer"><Slot name="footer"><Node name="Default"/></Slot></Row>
        <Button if="{close}" name="Close" size="80" click="{close}"/></Column></Piece>)x");
    Layout::define("mail_cell", R"(<Row script="MailCell" height="80"><Text name="Name" bind="m_Title"/></Row>)");
    const Ref<Node> original = show(R"x(<Frame script="MailScreen" close="OnClick_Pick(9)" title="Mail"
          Title.bind="m_Title" m_Extra="@Footer/Note" active="false">
        <MailCell repeat="2" bind="m_Cells" m_Index="{i}" Name.text="cell {n}" click="OnClick_Pick({i})"/>
        <Node name="Note" slot="footer"/></Frame>)x");
    const Ref<MailScreen> screen = instantiate(original->getInChildren<MailScreen>(true), original);
    screen->setActive(true);
    EXPECT_EQ(screen->titleAtCreation, "Mail {0}");
    screen->m_Title->setText("Mail");
    ui.step();

    ASSERT_EQ(screen->m_Cells.size(), 2u);
    EXPECT_EQ(screen->m_Cells[1]->m_Index, 1);
    EXPECT_EQ(screen->m_Cells[1]->m_Title->text(), "cell 2");
    EXPECT_EQ(screen->m_Cells[1]->m_Screen, screen);
    EXPECT_EQ(screen->m_Extra, screen->node()->find("Footer/Note"));
    EXPECT_FALSE(ui.shows("Default"));
    ui.tap("cell 2");
    ui.tap("Close");
    EXPECT_THAT(screen->picked, ElementsAre(1, 9));
}

TEST_F(Layouts, StylesInheritAndGiveWay) {
    Layout::define("theme", R"(<Theme><Color name="gold" value="#ff0"/><Style name="Text" fontSize="10" bold="true"/>
        <Style name="big" fontSize="40" color="gold/0.5"/><Style name="title" extends="big" fontSize="50"/>
        <Style name="bar" size="300 100" textStyle="big" backgroundColor="gold"/></Theme>)");
    const Ref<Node> root = show(R"(<Row name="n" style="bar" width="200" backgroundColor="">
        <Text/><Text style="title"/><Text style="title" fontSize="7"/></Row><Text/>)");
    std::vector<float> sizes;
    for (const Ref<Text>& label : root->getAllInChildren<Text>()) sizes.push_back(label->fontSize());
    EXPECT_THAT(sizes, ElementsAre(40, 50, 7, 10));
    EXPECT_EQ(root->getInChildren<Text>()->color(), (Color{1, 1, 0, 0.5f}));
    EXPECT_TRUE(root->getInChildren<Text>()->bold());
    EXPECT_FALSE(root->getInChildren<Image>());
    EXPECT_EQ(places(), "260,590 200x100");
}

TEST_F(Layouts, AnErrorNamesFileAndLineAndLeavesNothing) {
    Layout::define("loop", "<Node><Loop/></Node>");
    Layout::define("broken", "<Node>\n\n<Node grow='much'/></Node>");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<Node></Nod>", "test.xml:2: "},
        {"<Nod/>", "test.xml:2: unknown tag 'Nod'"},
        {"<Node\nwith='1'/>", "test.xml:3: <Node> has no attribute 'with'"},
        {"<Node style='odd'/>", "test.xml:2: unknown style 'odd'"},
        {"<Text color='odd'/>", "test.xml:2: unknown colour 'odd'"},
        {"<Image sprite='odd'/>", "test.xml:2: unknown sprite 'odd'"},
        {"<Node anchor='up'/>", "test.xml:2: anchor=\"up\" is none of"},
        {"<Node script='Odd'/>", "test.xml:2: unknown script 'Odd'"},
        {"<Node bind='m_Odd'/>", "test.xml:2: no script here registers the field 'm_Odd'"},
        {"<Node click='Odd'/>", "test.xml:2: no script here registers the handler 'Odd'"},
        {"<Node click='OnClick_Pick'/>", "test.xml:2: \"\" is not a whole number"},
        {"<Node bind='m_Cells'/>", "test.xml:2: 'm_Cells' has no component of the type of MailScreen.m_Cells"},
        {"<Text bind='m_Title'/>", "test.xml:2: MailScreen.m_Title is bound twice"},
        {"<Node script='MailCell'/>", "test.xml:2: MailCell leaves unbound: m_Title"},
        {"<Broken/>", "broken.xml:3, used at test.xml:2: 'much' is not a number"},
        {"<Broken Odd.x='1'/>", "test.xml:2: the piece has no element named 'Odd'"},
        {"<Broken><Node slot='odd'/></Broken>", "test.xml:2: unknown slot 'odd'"},
        {"<Loop/>", "loop.xml:1: 'Loop' uses itself"},
        {"<ScrollView/>", "test.xml:2: a <ScrollView> has one child"},
    };
    const size_t objects = Object::liveCount();
    for (const auto& [xml, expected] : cases) {
        const std::string whole = "<Node script='MailScreen'><Text bind='m_Title'/>\n" + xml + "</Node>";
        EXPECT_THAT([&] { Layout("test", whole).create(); }, testing::ThrowsMessage<LayoutError>(HasSubstr(expected)));
    }
    EXPECT_EQ(Object::liveCount(), objects);
}

TEST_F(Layouts, ASceneHasSeveralRootsThatMayBindToEachOther) {
    Layout::define("mail",
                   R"(<Scene><Node script="MailScreen"/><Canvas><Text bind="MailScreen.m_Title">Hi</Text></Canvas>
        <Templates><Node bind="MailScreen.m_Extra"/></Templates></Scene>)");
    service<Scenes>().loadNow("mail");
    EXPECT_EQ(service<Scenes>().roots("mail").size(), 3u);
    const Ref<MailScreen> screen = ui.shown<MailScreen>();
    EXPECT_EQ(screen->titleAtCreation, "Hi");
    EXPECT_FALSE(screen->m_Extra->activeInHierarchy());
    EXPECT_TRUE(instantiate(screen->m_Extra)->activeInHierarchy());
}

TEST_F(Layouts, PlacesThingsInTheWorld) {
    const Ref<Node> root = Layout("world", R"(<Node x="1"><Camera viewSize="5" tag="MainCamera" z="-10"/>
        <Node y="2" scale="2"><Sprite name="Coin" sprite="game_money" x="0.5" order="3" flipX="true"/></Node>
        <Particles burst="3" endColor="#f00"/><Skeleton/><WorldText text="12"/></Node>)")
                               .create();
    ui.step();
    EXPECT_EQ(Camera::main()->orthographicSize, 5);
    EXPECT_EQ(Camera::main()->node()->worldPosition(), (Vec3{1, 0, -10}));
    const Ref<SpriteRenderer> coin = root->getInChildren<SpriteRenderer>();
    EXPECT_EQ(coin->node()->worldPosition(), (Vec3{2, 2, 0}));
    EXPECT_TRUE(coin->flipX && coin->sortingOrder() == 3 && !coin->get<Canvas>());
    EXPECT_EQ(root->getInChildren<Particles>()->count(), 3u);
    EXPECT_EQ(root->getInChildren<Particles>()->endColor, colors::Red);
}

TEST_F(Layouts, TheDriverFindsWhatAPlayerWouldSeeIsWrong) {
    EXPECT_NONFATAL_FAILURE(show(R"(<Column><Image name="Icon" size="50"/><Text name="Count" text="{0} left"/>
            <Text name="Long" size="40 20" text="far too long"/><Button name="Ok" size="80"><Text/></Button>
            <Image active="false"/><Text text="fine"/></Column><Node name="Shade" backgroundColor="#000/0.5"/>)"),
                            "unfilled \"{0} left\" at test/Column/Count");
    EXPECT_THAT(ui.findings(), ElementsAre("missing sprite at test/Column/Icon", HasSubstr("unfilled \"{0} left\""),
                                           HasSubstr("overflows 40x20"), "missing text at test/Column/Ok"));
    EXPECT_THAT([&] { ui.tap("Ok"); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("hits test/Shade")));
    EXPECT_NONFATAL_FAILURE((logError("boom"), ui.allow(" at test/"), ui.check("end")), "logged error: boom");
}

TEST_F(Layouts, TheDriverLooksForUnfilledTextsInEveryFrame) {
    const Ref<Text> count = show(R"(<Column><Text name="Count" text="3 left"/>
        <Text active="false" text="{0} hidden"/><Text alpha="0" text="{0} faded"/><Text text="{x} kept"/></Column>)")
                                ->getInChildren<Text>();
    count->setText("{1} left");
    EXPECT_NONFATAL_FAILURE(ui.step(), "unfilled \"{1} left\" at test/Column/Count");
    count->setText("3 left");
    ui.check("filled");
}

}  // namespace
