/*
 * Drives widgets built from small XML layouts with made-up touches, keys and passing time, and
 * checks what they report and show. The layouts' press, release, click and change attributes call
 * methods of the `Listener` on the canvas, which notes a word in the shared `Heard` list. `heard`
 * empties that list as it reads it, so each expectation covers just what happened since the last
 * one. Input takes effect when `ui` steps, and `Lists` adds a list view to the same fixture.
 */
#include <gmock/gmock.h>

#include "engine/assets/layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/collider.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "tests/support/driver.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A type of its own, because services are looked up by type and a bare vector of strings would say
// nothing of its use.
struct Heard : std::vector<std::string> {};

struct Listener : Component {
    void Note(const std::string& word) { service<Heard>().push_back(word); }
    void Hide(const Ref<Node>& target) { target->setActive(false); }
};

struct DraggedCard : Listener, DragHandler {
    void onBeginDrag(const PointerEvent&) override { Note("begin"); }
    // A drag may end over nothing, in which case the name is left empty.
    void onEndDrag(const PointerEvent& event) override { Note("end over " + (event.over ? event.over->name : "")); }
};

struct CardSlot : Listener, DropHandler {
    void onDrop(const PointerEvent& event) override { Note("drop " + event.dragged->name); }
};

// Layouts name scripts and methods as text, so both have to be registered here to be found. The
// derived cards register with `Listener` as their base and list no methods of their own.
REGISTER_COMPONENT(Listener, Component, Note, Hide);
REGISTER_COMPONENT(DraggedCard, Listener);
REGISTER_COMPONENT(CardSlot, Listener);

struct Controls : support::DrivenTest {
    // The step after creation lets the layout settle before a test reads places or taps. The
    // default type suits tests that need no widget back.
    template <class T = Canvas>
    Ref<T> show(const std::string& xml) {
        const Ref<Node> root = Layout("test", "<Canvas script='Listener'>" + xml + "</Canvas>").create();
        ui.step();
        return root->getInChildren<T>(true);
    }
    // Takes the words and leaves an empty list, so a second call without new events gives nothing.
    static std::vector<std::string> heard() { return std::exchange(service<Heard>(), {}); }
    static Input& input() { return service<Input>(); }
    /// A tap of two frames, without settling.
    void quickTap(Vec2 at) {
        input().press(at);
        ui.step();
        input().release(at);
        ui.step();
    }
};

TEST_F(Controls, AButtonHearsDownUpAndClick) {
    const auto button = show<Button>(R"x(<Button name="B" size="100" sound="menu"
        press="Note(down)" release="Note(up)" click="Note(click)"/><Node name="EmptyLayer"/>)x");
    service<ButtonSounds>().play.add([](const std::string& sound) { service<Heard>().push_back(sound); });
    // The button's sound falls between the release and the click handler, and its listener writes
    // into the same list, which makes that order visible.
    ui.tap("B");
    EXPECT_THAT(heard(), ElementsAre("down", "up", "menu", "click"));
    // The finger leaves the 100 wide button before it lifts: the release is still reported, but
    // neither sound nor click follows, and the button returns to its full scale.
    ui.swipe("B", {200, 0});
    EXPECT_THAT(heard(), ElementsAre("down", "up"));
    EXPECT_EQ(button->node()->localScale(), Vec3::all(1));

    button->setInteractable(false);
    ui.tap("B");
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_FALSE(ui.canTap("B"));
}

TEST_F(Controls, UpReachesAButtonThatWasHiddenMeanwhile) {
    // The press handler hides the button while the finger is down. The release must still arrive,
    // or whatever the press began would not be ended; the click does not follow.
    show(R"x(<Button name="B" size="100" press="Hide" release="Note(up)" click="Note(click)"/>)x");
    ui.tap("B");
    EXPECT_THAT(heard(), ElementsAre("up"));
}

// The driver sees a fade as a player does: a subtree that a group fades out wholly, also one that the group lays as
// one picture or that lies inside such a picture, neither shows nor can be reached, and its faults are not reported.
// A finger's tap at its place still presses what takes touches there.
TEST_F(Controls, TheDriverSeesFadesAsAPlayerDoes) {
    ui.allow("unfilled");
    // The {0} is left unfilled on purpose: it is the single finding to be counted while the
    // subtree shows, and none may be counted while it does not.
    show(R"x(<Node name="Outer" alpha="1"><Node name="Inner" alpha="1">
        <Button name="B" size="100" click="Note(click)"><Text text="{0} left"/></Button></Node></Node>)x");
    const Ref<FadeGroup> outer = ui.find("Outer")->get<FadeGroup>(), inner = ui.find("Inner")->get<FadeGroup>();
    // Taken while everything is still visible, since the driver cannot reach a faded button; the
    // taps below use the bare place instead.
    const Vec2 place = ui.reach("B");
    struct Row {
        const char* name;
        float outer;
        bool asOnePicture;
        float inner;
        bool seen;
    };
    for (const Row& row :
         {Row{"at rest", 1, false, 1, true}, Row{"faded out", 0, false, 1, false},
          Row{"faded out as one picture", 0, true, 1, false}, Row{"half faded as one picture", 0.5f, true, 1, true},
          Row{"faded out within a picture", 0.5f, true, 0, false}}) {
        outer->setAlpha(row.outer);
        outer->asOnePicture = row.asOnePicture;
        inner->setAlpha(row.inner);
        EXPECT_EQ(ui.shows("B"), row.seen) << row.name;
        EXPECT_EQ(ui.canTap("B"), row.seen) << row.name;
        EXPECT_EQ(ui.showsText("left"), row.seen) << row.name;
        EXPECT_EQ(ui.findings().size(), row.seen ? 1u : 0u) << row.name;
        ui.tapAt(place);
        EXPECT_THAT(heard(), ElementsAre("click")) << row.name;
    }
}

// The second tap of a double tap whose first took its control away (closed its window, or destroyed it) lands on
// nothing, as does a third; one after the pause, or elsewhere, lands. A control that stays takes both taps.
TEST_F(Controls, TheSecondTapOfADoubleTapThatTookItsControlAwayLandsOnNothing) {
    // Close and Below share the middle of the screen, with Close on top, so a tap that passes
    // through the vanished window would press Below. Aside and Stays lie 200 to either side, clear
    // of both.
    show(R"x(<Button name="Below" size="100" click="Note(below)"/><Button name="Aside" size="100" x="200"
        click="Note(aside)"/><Stack name="Window"><Button name="Close" size="100" click="Note(close)"/>
        <Button name="Stays" size="100" x="-200" click="Note(stays)"/></Stack>)x");
    const Ref<Node> window = ui.find("Window");
    const Vec2 close = ui.reach("Close"), stays = ui.reach("Stays"), aside = ui.reach("Aside");
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
        ui.find("Close")->get<Button>()->onClick.add([&] { destroyed ? window->destroy() : window->setActive(false); });
        // The first tap removes the window; the other two come at once, find Below under the
        // finger and must be swallowed.
        for (int tap = 0; tap < 3; ++tap) quickTap(close);
        EXPECT_THAT(heard(), ElementsAre("close"));
        // After the full pause a tap at the same place counts as a new one and reaches Below.
        ui.runFor(Input::DoubleTapSeconds);
        quickTap(close);
        EXPECT_THAT(heard(), ElementsAre("below"));
        // A destroyed window cannot be shown again, so the rest applies to the hidden one alone.
        if (destroyed) break;

        window->setActive(true);
        quickTap(stays);
        quickTap(stays);
        EXPECT_THAT(heard(), ElementsAre("stays", "stays"));
        // Aside is another place, so this quick tap lands even though the one before it closed the
        // window.
        quickTap(close);
        quickTap(aside);
        EXPECT_THAT(heard(), ElementsAre("close", "aside"));
        window->setActive(true);
        // Waits out the pause so that the next round's first tap is not taken for the rest of this
        // run.
        ui.runFor(Input::DoubleTapSeconds);
    }
}

// A window that a tap opens over its own control, with a button under the finger, takes no quick second tap either;
// a quick run on a control that stays reaches it each time.
TEST_F(Controls, TheSecondTapOfADoubleTapWhoseFirstOpenedAWindowOverItLandsOnNothing) {
    show(R"x(<Button name="Open" size="100" click="Note(open)"/><Button name="Plus" size="100" x="200"
        click="Note(plus)"/><Stack name="Window"><Button name="Inside" size="100" click="Note(inside)"/></Stack>)x");
    const Ref<Node> window = ui.find("Window");
    // Hidden before the places are read, because Inside covers Open while the window shows.
    window->setActive(false);
    ui.find("Open")->get<Button>()->onClick.add([&] { window->setActive(true); });
    const Vec2 open = ui.reach("Open"), plus = ui.reach("Plus");
    // The first tap opens the window, which puts Inside under the finger; the two quick ones after
    // it must not press it.
    for (int tap = 0; tap < 3; ++tap) quickTap(open);
    EXPECT_THAT(heard(), ElementsAre("open"));
    ui.runFor(Input::DoubleTapSeconds);
    quickTap(open);
    EXPECT_THAT(heard(), ElementsAre("inside"));
    // Plus stays and nothing comes to lie over it, so a quick run counts in full.
    for (int tap = 0; tap < 3; ++tap) quickTap(plus);
    EXPECT_THAT(heard(), ElementsAre("plus", "plus", "plus"));
}

// A hand-over from one screen to another holds presses: the press under way ends without its click, and no later one
// lands until the hold is let go, nor, being the rest of the run, one within the pause after it.
TEST_F(Controls, WhileAHoldIsKeptNoPressLands) {
    show(R"x(<Button name="B" size="100" press="Note(down)" release="Note(up)" click="Note(click)"/>)x");
    const Vec2 at = ui.reach("B");
    input().press(at);
    ui.step();
    PressHold hold = input().holdPresses();
    // Two holds at once: presses stay refused until both are let go.
    PressHold other = input().holdPresses();
    input().release(at);
    ui.step();
    // The press that was under way hears its release, so the button is not left pressed, but gets
    // no click.
    EXPECT_THAT(heard(), ElementsAre("down", "up"));

    ui.runFor(1);
    quickTap(at);
    hold.letGo();
    quickTap(at);
    // Assigning an empty hold gives up the last one. The tap half a pause later is still refused
    // as part of the run.
    other = {};
    ui.runFor(Input::DoubleTapSeconds / 2);
    quickTap(at);
    EXPECT_THAT(heard(), IsEmpty());
    ui.runFor(Input::DoubleTapSeconds);
    quickTap(at);
    EXPECT_THAT(heard(), ElementsAre("down", "up", "click"));

    input().refusePressesFor(1);
    // At 0.9 s the tap is still inside the refused second; one more pause later a tap lands.
    ui.runFor(0.9);
    quickTap(at);
    EXPECT_THAT(heard(), IsEmpty());
    ui.runFor(Input::DoubleTapSeconds);
    quickTap(at);
    EXPECT_THAT(heard(), ElementsAre("down", "up", "click"));
}

TEST_F(Controls, PollingSeesEveryPhaseOfAQuickTap) {
    show(R"(<Collider name="Far" size="100" z="5"/><Collider name="Near" size="50"/>)");
    // Both events arrive before a single step, yet a poller must see Began in one frame and Ended
    // in the next, then no touch.
    input().press({1, 1});
    input().release({1, 1});
    ui.step();
    EXPECT_EQ(input().touch()->phase, TouchPhase::Began);
    ui.step();
    EXPECT_EQ(input().touch()->phase, TouchPhase::Ended);
    ui.step();
    EXPECT_EQ(input().touchCount(), 0);
    // At 100 layout pixels to a world unit, Near reaches out to 0.25 and Far to 0.5. The middle
    // hits Near, which is closer, 0.4 passes beside it onto Far, and 0.6 misses both.
    EXPECT_EQ(raycast({0, 0})->node()->name, "Near");
    EXPECT_EQ(raycast({0.4f, 0})->node()->name, "Far");
    EXPECT_FALSE(raycast({0.6f, 0}));
}

TEST_F(Controls, ACardInAListScrollsItOrIsDraggedOut) {
    // Nine cards of 200 in a view of 600 leave 1800 - 600 = 1200 to scroll. Inertia is off so that
    // the offset equals the finger's way.
    const auto view = show<ScrollView>(R"x(<Node name="Slot" script="CardSlot" anchor="top" height="300"/>
        <ScrollView anchor="bottom" height="600" inertia="false"><Column>
          <Button name="Card{i}" script="DraggedCard" height="200" click="Note(click)" repeat="9"/></Column></ScrollView>)x");
    ui.swipe("Card2", {0, 150});
    EXPECT_NEAR(view->offset(), 150, 0.1);
    EXPECT_THAT(heard(), IsEmpty());

    ui.drag("Card2", "Slot");
    EXPECT_NEAR(view->offset(), 150, 0.1);
    EXPECT_THAT(heard(), ElementsAre("begin", "drop Card2", "end over Slot"));
    // With the offset at 150 the middle of Card1 lies 450 above the screen's bottom. Moving it up
    // by 700 ends at 1150, inside the slot, which spans 980 to 1280.
    ui.swipe("Card1", {0, 700});
    EXPECT_THAT(heard(), ElementsAre("begin", "drop Card1", "end over Slot"));

    // The driver scrolls the last card into view before it taps, which takes the list to its end.
    ui.tap("Card8");
    EXPECT_THAT(heard(), ElementsAre("click"));
    EXPECT_NEAR(view->offset(), 1200, 0.1);
}

TEST_F(Controls, AFlingGlidesOnAndAnOverscrollSpringsBack) {
    const auto view = show<ScrollView>(R"(<ScrollView name="V" direction="horizontal" padding="0 20">
        <Node width="5000"/></ScrollView>)");
    // 5000 wide plus 20 of padding at either side, less the screen's 720, is 4320.
    EXPECT_NEAR(view->maxOffset(), 4320, 0.1);
    // Pulling right at the very start drags the content past its edge; a second later it must be
    // back at 0.
    ui.swipe("V", {300, 0});
    ui.runFor(1);
    EXPECT_NEAR(view->offset(), 0, 0.1);
    ui.swipe("V", {-300, 0});
    ui.runFor(4);
    // The finger moved by 300, so anything above 600 was covered by gliding. The velocity must end
    // at exactly 0, not merely near it.
    EXPECT_GT(view->offset(), 600);
    EXPECT_EQ(view->velocity(), 0);
}

TEST_F(Controls, TogglesAndSlidersReportTheirValues) {
    const auto slider = show<Slider>(R"(<Column><Switch name="Alone" change="Note"/>
        <Checkbox name="A" group="g" on="true"/><Checkbox name="B" group="g"/>
        <SliderBar name="S" max="10" whole="true" change="Note"/></Column>)");
    ui.tap("Alone");
    ui.tap("Alone");
    // A tap hits the middle of the bar, half of 10, and is reported as the whole number 5.
    ui.tap("S");
    EXPECT_THAT(heard(), ElementsAre("true", "false", "5"));
    // Pulled far past the end, the value stops at the maximum and the handle's middle rests on the
    // right edge of its track.
    ui.swipe("S", {900, 0});
    EXPECT_EQ(slider->value(), 10);
    EXPECT_NEAR(screenRect(*slider->handle).center().x, screenRect(*slider->handle->parent()).max().x, 0.1);
    // NaN must not reach the layout; the fill collapses to no width.
    slider->setValue(NAN);
    ui.step();
    EXPECT_EQ(slider->fill->size().x, 0);

    ui.tap("B");
    // Tapping the chosen member of a group again leaves it on, where a switch alone would go off.
    ui.tap("B");
    EXPECT_TRUE(ui.shows("A/Off") && ui.shows("B/On") && !ui.shows("A/On"));
}

TEST_F(Controls, AnInputFieldEditsWholeCharactersWithinItsLimit) {
    const auto field =
        show<InputField>(R"(<TextField name="F" width="200" limit="4" submit="Note" placeholder="Name"/>)");
    EXPECT_EQ(ui.textOf("F"), "Name");
    // The line break is dropped and the limit counts characters, not bytes, so four of the five
    // kana remain.
    ui.type("F", "あ\nいうえお");
    EXPECT_EQ(field->text(), "あいうえ");
    // From the end, Left and Backspace remove う, Home and Delete remove あ, and Enter submits what
    // is left, いえ.
    for (const Key key : {Key::Left, Key::Backspace, Key::Home, Key::Delete, Key::End, Key::Enter}) ui.pressKey(key);
    EXPECT_THAT(heard(), ElementsAre("いえ"));

    // Text being composed shows in the field but joins its value only when the field loses focus,
    // here by a tap elsewhere.
    input().compose("한");
    ui.step();
    EXPECT_EQ(ui.textOf("F"), "いえ한");
    EXPECT_EQ(field->text(), "いえ");
    ui.tapAt({1, 1});
    EXPECT_EQ(field->text(), "いえ한");
    EXPECT_FALSE(input().textInputArea());

    // Zero means no limit. The label then shows the end of the text, where the caret is, and still
    // fits its box.
    field->characterLimit = 0;
    ui.type("F", "a text far longer than the field");
    EXPECT_THAT(ui.textOf("F"), testing::EndsWith("field"));
    EXPECT_FALSE(field->label->overflows());
}

// Rows are 140 or 40 high, with 10 between them and 20 around them, in a view of 500; the
// positions expected below follow from these numbers.
struct Lists : Controls {
    Ref<ListView> list = show<ListView>(R"(<ListView name="L" height="500" gap="10" padding="20">
        <Node name="Short" height="40"><Text/></Node><Node name="Tall" height="140"><Text/></Node></ListView>)");
    std::string prefix = "row ";

    /// Every third row is tall, and row 1 is left out.
    void fill(int count) {
        // Captures the fixture, so a changed `prefix` shows in every row made or refreshed later.
        // An empty node leaves the row out altogether, gap included.
        list->init(count, [this](ListView& view, int index) {
            if (index == 1) return Ref<Node>();
            const Ref<Node> row = view.newItem(index % 3 == 0 ? "Tall" : "Short");
            EXPECT_TRUE(row->activeInHierarchy());
            row->getInChildren<Text>()->setText(prefix + std::to_string(index));
            return row;
        });
    }
    // The way down from the list's top edge to the row's. The row has to be on show, as its node
    // is dereferenced.
    float topOf(int index) const {
        return screenRect(*list->node()).max().y - screenRect(*list->shownItem(index)).max().y;
    }
};

TEST_F(Lists, RowsFollowEachOtherAndAreReused) {
    fill(1000);
    // Row 0 spans 20 to 160, row 2 170 to 210, row 3 220 to 360, row 4 370 to 410 and row 5 420 to
    // 460. Row 6 starts at 470 and is the last to reach into the 500.
    EXPECT_EQ(ui.textOf("L"), "row 0 | row 2 | row 3 | row 4 | row 5 | row 6");
    EXPECT_NEAR(topOf(0), 20, 0.1);
    EXPECT_NEAR(topOf(3), 220, 0.1);
    ui.scrollTo("L", "row 100");
    // A hundred rows have passed by, but the nodes are reused, so the content stays small.
    EXPECT_LE(list->content->childCount(), 12);

    list->scrollToItem(500);
    EXPECT_NEAR(topOf(500), 20, 0.1);
    // Rows that were never measured come into sight above without moving those below.
    list->scrollByWheel(2);
    ui.step();
    // Two notches move the rows down by 240. Row 499 is short, 50 with its gap, and row 498 tall,
    // 150 with its gap, so 498 lies at 260 - 200 = 60.
    EXPECT_NEAR(topOf(500), 260, 0.1);
    EXPECT_NEAR(topOf(498), 60, 0.1);
    list->scrollToItem(999);
    // The last row cannot come to the top: the list stops where it ends 20 above the bottom, 500 -
    // 20 - 140 = 340.
    EXPECT_NEAR(topOf(999), 340, 0.1);

    prefix = "new ";
    // Keeps the position where it can, but three items no longer fill the view, so it falls back
    // to the top; the rows shown are filled afresh.
    list->setItemCount(3, false);
    EXPECT_EQ(ui.textOf("L"), "new 0 | new 2");
    EXPECT_NEAR(topOf(0), 20, 0.1);
    list->setItemCount(0);
    // An index outside the list is harmless, also when the list is empty.
    list->scrollToItem(-1);
    EXPECT_EQ(ui.textOf("L"), "");
}

TEST_F(Lists, AHiddenListCatchesUpWhenItShows) {
    list->setActive(false);
    fill(0);
    // Count and scroll target are set while the list is hidden and must take effect once it shows.
    // Row 49 is short and last: 500 - 20 - 40 = 440.
    list->setItemCount(50, false);
    list->scrollToItem(49);
    list->setActive(true);
    ui.step();
    EXPECT_NEAR(topOf(49), 440, 0.1);
    // Without the second argument the list returns to its start.
    list->setItemCount(50);
    EXPECT_NEAR(topOf(0), 20, 0.1);
}

}  // namespace
