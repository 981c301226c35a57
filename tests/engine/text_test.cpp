/*
 * Checks how text widgets break lines, measure and shrink themselves, turn byte offsets into
 * carets, and place their ink on the screen. The layout tests compare numbers that the widget
 * reports, while the two at the end capture the screen and reduce the picture to the rectangle of
 * its lit pixels.
 */
#include "engine/widgets/text.h"

#include <gmock/gmock.h>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/widgets/canvas.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Labels : public testing::Test {
protected:
    /// At size 20, kana and Han are 20 pixels wide and a line is 25 high.
    Ref<Text> label(std::string_view content, Vec2 box) {
        const Ref<Text> text = Node::create("label", canvas->node())->add<Text>();
        text->node()->setSize(box);
        text->setFontSize(20);
        text->setText(content);
        return text;
    }

    /// Around every pixel that is not black, y down.
    static Rect inkOf(const Bitmap& shot) {
        // Starts beyond any pixel, so the first lit one replaces it.
        Vec2 low{1e6f, 1e6f}, high;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                // Only red is looked at: the red outline counts as ink, pure green or blue would
                // not, and faint edge pixels below 64 are dropped.
                if (shot.at(x, y).r < 64) continue;
                low = {std::min(low.x, float(x)), std::min(low.y, float(y))};
                // The far edge is one past the pixel, so a single lit pixel at x = 5 spans 5 to 6
                // and has width 1.
                high = {std::max(high.x, float(x + 1)), std::max(high.y, float(y + 1))};
            }
        }
        return Rect::between(low, high);
    }

    // Declared before the canvas, so that the engine exists when the node is created and outlives
    // this reference.
    Engine engine;
    Ref<Canvas> canvas = Node::create("canvas")->add<Canvas>();
};

TEST_F(Labels, LinesBreakWhereEachLanguageAllows) {
    // The box is 100 wide, room for five kana or Han. "装備を強化" would fit, but then "。" would start
    // a line, so 化 moves down with it. Korean breaks at its space, which stays on the upper line;
    // a word too long for the box breaks inside; tags and malformed bytes are kept as they are.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"Draw ten heroes", {"Draw ten ", "heroes"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"ガチャを引く", {"ガチャを引", "く"}},
        {"装備を強化。完了", {"装備を強", "化。完了"}},
        {"强化装备成功了", {"强化装备成", "功了"}},
        {"장비를 강화합니다", {"장비를 ", "강화합니다"}},
        {"WWWWWWWW", {"WWWWW", "WWW"}},
        {"<b>x</b>", {"<b>x</b>"}},
        {"a\xff\xe3\x81", {"a\xff\xe3\x81"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(label(text, {100, 200})->shownLines(), lines);
    EXPECT_EQ(graphicsDriverName(), "") << "measuring must need no renderer";
}

TEST_F(Labels, PreferredSizeFollowsTheTextAndFitsIt) {
    const Ref<Text> text = label("冒険冒険冒険", {});
    EXPECT_EQ(text->preferredWidth(), 120);
    EXPECT_EQ(text->preferredHeight(120), 25);
    // Two characters of 20 fit in 50, so six take three lines of 25.
    EXPECT_EQ(text->preferredHeight(50), 75);

    // Cleared first, so that the flag tells only what the next setText does: the same text must
    // not ask for a new layout.
    text->node()->clearLayoutDirty();
    text->setText("冒険冒険冒険");
    EXPECT_FALSE(text->node()->layoutDirty());
    text->setText("The quick brown fox, 1,234,567");
    EXPECT_TRUE(text->node()->layoutDirty());
    // The preferred width must suffice exactly; were it slightly short, the last word would wrap.
    text->node()->setSize({text->preferredWidth(), 25});
    EXPECT_EQ(text->shownLines().size(), 1u);
    EXPECT_FALSE(text->overflows());
}

TEST_F(Labels, BestFitShrinksThenOverflowsOrEndsInAnEllipsis) {
    const Ref<Text> text = label("冒険冒険冒険", {96, 25});
    EXPECT_TRUE(text->overflows());
    text->setMinFontSize(12);
    // Six characters in 96 pixels leave 16 for each.
    EXPECT_EQ(text->shownFontSize(), 16);
    EXPECT_FALSE(text->overflows());

    // At 18 the six need 108 pixels, still more than 96. Four take 72 and leave 24 for the
    // ellipsis.
    text->setMinFontSize(18);
    EXPECT_TRUE(text->overflows());
    text->setEllipsis(true);
    EXPECT_FALSE(text->overflows());
    EXPECT_THAT(text->shownLines(), ElementsAre("冒険冒険…"));

    // The box has height for several lines, yet with a minimum size set the word must stay whole.
    const Ref<Text> word = label("Enhancement", {110, 100});
    word->setMinFontSize(12);
    EXPECT_THAT(word->shownLines(), ElementsAre("Enhancement"));
    EXPECT_FALSE(label("", {})->overflows());
}

TEST_F(Labels, CaretsAndOffsetsAgree) {
    const Ref<Text> text = label("冒険\n者", {100, 100});
    text->alignment = {0, 1};
    // Offsets count bytes, three for each of these characters and one for the line break. The box
    // is centred on zero with y up: its left edge -50 plus one character gives -30, and the first
    // line spans 25 to 50.
    EXPECT_EQ(text->caretAt(3), (Rect{-30, 25, 0, 25}));
    EXPECT_EQ(text->caretAt(10), (Rect{-30, 0, 0, 25}));
    for (const std::size_t offset : {0u, 3u, 6u, 7u, 10u}) {
        // Four pixels are less than half a character, so the nearest caret is still the same one.
        EXPECT_EQ(text->offsetAt(text->caretAt(offset).center() + Vec2{4, 0}), offset);
    }
}

TEST_F(Labels, InkIsCentredAtAnyScreenSizeAndTheOutlineSurroundsIt) {
    const Ref<Text> text = label("国国", {300, 100});
    text->setFontSize(60);
    for (const float scale : {1.0f, 0.55f, 1.5f}) {
        service<Screen>().size = Screen::DesignSize * scale;
        engine.runFor(0.1);
        // The pass before left the outline red.
        text->outlineColor = colors::Clear;
        const Rect plain = inkOf(captureScreen());
        EXPECT_LT((plain.center() - service<Screen>().size / 2).length(), 2.5f * scale);
        EXPECT_NEAR(plain.width, 110 * scale, 3);

        text->outlineColor = colors::Red;
        text->outlineWidth = 4;
        const Rect outlined = inkOf(captureScreen());
        EXPECT_LE((outlined.center() - plain.center()).length(), 1);
        // Four units above and four below, scaled with the screen: 4.4 pixels more at 0.55.
        EXPECT_NEAR(outlined.height, plain.height + 8 * scale, 1.5f);
    }
}

TEST_F(Labels, WorldTextStandsAtItsNodeInWorldUnits) {
    const Ref<WorldText> text = Node::create("damage")->add<WorldText>();
    text->setText("国国");
    text->setFontSize(60);
    text->node()->setLocalPosition({1, 2});
    const Rect ink = inkOf(captureScreen());
    // The expected point fits a centre of (360, 640) and 100 pixels to a unit: 360 + 100, and 640
    // - 200 because the picture's y runs down.
    EXPECT_LT((ink.center() - Vec2{460, 440}).length(), 2.5f);
    EXPECT_NEAR(ink.width, 110, 3);
}

}  // namespace
}  // namespace engine
