/*
 * Builds small scenes in a running engine and checks how they are ordered, hit, batched and
 * painted. The fixture supplies the engine and a canvas; a test adds images or sprites, then asks
 * for the draw order or the hits, collects a `DrawList`, or reads pixels back from a captured
 * screen. Many tests paint one scene twice, with and without a clip or an opaque page, and demand
 * equal pixels, so nothing else may change between the two shots. Node positions count upward,
 * bitmap rows downward.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/platform/device.h"
#include "engine/platform/display.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/text.h"
#include "tests/support/sanitizers.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Captures show opaque black wherever nothing is drawn, so Black also stands for "nothing here" in
// the expectations below.
constexpr Pixel Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, Black{0, 0, 0, 255};
// Half of the 720 by 1280 design screen, which is the size in force unless a test sets another.
constexpr Vec2 Middle{360, 640};

// Camera conversions leave small rounding errors, so points match within a hundredth instead of
// exactly.
MATCHER_P(IsAt, expected, "") { return (Vec2(arg) - expected).length() < 0.01f; }

/// Red on the left half, green on the right.
Bitmap twoHalves(int side) {
    Bitmap bitmap(side, side, Red);
    // Of 100 columns, 50 to 99 turn green. The side should be even: an odd one would leave its
    // last column red.
    for (int y = 0; y < side; ++y) std::fill_n(&bitmap.at(side / 2, y), side / 2, Green);
    return bitmap;
}

/// Each texel unlike its neighbours.
Bitmap gradient(int width, int height) {
    Bitmap bitmap(width, height);
    // Red rises by 8 per column and green by 9 per row, both wrapping at 256, so texels side by
    // side differ even in large pictures. Up to 32 columns and 28 rows no red or green value
    // repeats, which tells a shifted picture from a right one.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.at(x, y) = {std::uint8_t(x * 8), std::uint8_t(y * 9), std::uint8_t(x * y), 255};
    }
    return bitmap;
}

// Each call makes a texture of its own. Images share a batch only if they are given the same
// sprite, and a test can recognise a picture by its texture.
std::shared_ptr<Sprite> spriteOf(Bitmap bitmap) {
    return Sprite::create(std::make_shared<Texture>("test", std::move(bitmap)));
}

// Goes through a file, as `savePng` writes to a path. The bytes are read back before the temporary
// folder goes away at the end of the function.
std::string pngOf(const Bitmap& bitmap) {
    const TemporaryFolder folder;
    bitmap.savePng(folder.path() / "picture.png");
    return readFile(folder.path() / "picture.png").value();
}

class Drawing : public testing::Test {
protected:
    // Without a parent the image is laid directly on the canvas. `solid` lets it draw as a plain
    // rectangle when it has no sprite, which the colour tests rely on, and `hitTest` makes it show
    // up in `hitsAt`.
    Ref<Image> addImage(const std::string& name, Vec2 size, const Ref<Node>& parent = {}) {
        const Ref<Node> node = Node::create(name, parent ? parent : canvas->node());
        node->setSize(size);
        const Ref<Image> image = node->add<Image>();
        image->solid = image->hitTest = true;
        return image;
    }

    // Without a parent the sprite stands in the world, outside the canvas, where it is placed in
    // world units: its 100 pixels make one unit.
    static Ref<SpriteRenderer> addSprite(const std::string& name, const Ref<Node>& parent = {}) {
        const Ref<SpriteRenderer> renderer = Node::create(name, parent)->add<SpriteRenderer>();
        renderer->setSprite(spriteOf(twoHalves(100)));
        return renderer;
    }

    // Names from back to front, in the order of painting.
    static std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (const DrawItem& item : drawOrder()) names.push_back(item.drawable->node()->name);
        return names;
    }

    // The topmost graphic comes first, the reverse of `drawn`.
    static std::vector<std::string> hitsAt(Vec2 fromMiddle) {
        std::vector<std::string> names;
        for (const Ref<Graphic>& graphic : graphicsAt(Middle + fromMiddle)) names.push_back(graphic->node()->name);
        return names;
    }

    /// Offsets are from the middle of the screen, y up.
    static Pixel pixel(const Bitmap& shot, int right, int up) {
        // On a 720 by 1280 shot, 25 to the left and 0 up is column 335 of row 640.
        return shot.at(shot.width / 2 + right, shot.height / 2 - up);
    }

    /// As a window dragged by hand, wider and narrower, taller and shorter, after it was first at its largest.
    void expectFlatMemoryOverScreenSizes() {
        // The step lays the scene out for the new size before it is presented; both are needed for
        // buffers of that size to be made.
        const auto showAt = [&](Vec2 size) {
            service<Screen>().size = size;
            engine.step();
            service<Display>().present();
        };
        constexpr Vec2 Largest{1200, 2000};
        // Shown first, so that whatever grows to the largest screen has done so before memory is
        // measured. The sizes after it are all smaller.
        showAt(Largest);
        showAt(Screen::DesignSize);
        const std::size_t afterTwo = residentBytes();
        // The widths run through 720 to 1199 and the heights through 1280 to 1999 in jumps, for
        // example 721 by 1969 at step 13. All 58 widths differ, so a buffer kept for each size
        // could not be reused by chance.
        for (int size = 0; size < 58; ++size) showAt({float(720 + size * 37 % 480), float(1280 + size * 53 % 720)});
        // 1200 x 2000 pixels of 4 bytes make 9.6 million bytes. Even the smallest screen takes 3.7
        // million, so one picture kept for each of the 58 sizes would pass this limit many times
        // over.
        const auto onePicture = std::size_t(Largest.x * Largest.y) * sizeof(Pixel);
        // The address sanitizer holds freed memory back, so only a plain build measures it.
        if (!support::underSanitizers) EXPECT_LT(residentBytes(), afterTwo + onePicture) << residentBytes() - afterTwo;
    }

    // Declared before the canvas, since nodes and components need a living engine; being destroyed
    // in reverse, the canvas handle goes first as well.
    Engine engine;
    Ref<Canvas> canvas = Node::create("canvas")->add<Canvas>();
};

TEST(Letterbox, KeepsTheScreenBetweenThreeToFourAndNineToTwentyOne) {
    EXPECT_EQ(letterbox({540, 960}), (Rect{0, 0, 540, 960}));
    // Too wide: 1080 high allows 1080 x 3/4 = 810 across, which leaves (1920 - 810) / 2 = 555 at
    // each side. The next window is too tall: 360 wide allows 360 x 21/9 = 840, leaving 80 above
    // and below. The first, at 9 to 16, lies between the limits and is used whole.
    EXPECT_EQ(letterbox({1920, 1080}), (Rect{555, 0, 810, 1080}));
    EXPECT_EQ(letterbox({360, 1000}), (Rect{0, 80, 360, 840}));
}

TEST_F(Drawing, CamerasConvertBetweenWorldScreenAndViewport) {
    const Ref<Camera> camera = Node::create("camera")->add<Camera>();
    camera->node()->setLocalPosition({1, 2, -10});
    // Half the height in world units, so 10 units cover 1280 pixels, 128 each. A point one unit
    // right of the camera lands at 360 + 128 = 488.
    camera->orthographicSize = 5;
    EXPECT_THAT(camera->worldToScreen({2, 2, 0}).xy(), IsAt(Vec2{488, 640}));
    // The top right corner lies 5 up and 5 x 720/1280 = 2.8125 to the right of the camera at (1,
    // 2). The depth 10 counts from the camera's z of -10, which gives 0.
    EXPECT_THAT(camera->viewportToWorld({1, 1, 10}).xy(), IsAt(Vec2{3.8125f, 7}));
    EXPECT_EQ(camera->viewportToWorld({1, 1, 10}).z, 0);
    EXPECT_THAT(camera->worldToViewport({1, -3, 0}).xy(), IsAt(Vec2{0.5f, 0}));

    const Ref<Camera> front = Node::create("front")->add<Camera>();
    front->depth = 1;
    // Sees layer 5 alone. There it wins by its higher depth, while layer 0 still falls to the
    // first camera.
    front->cullingMask = 1 << 5;
    EXPECT_EQ(Camera::seeing(5), front);
    EXPECT_EQ(Camera::seeing(0), camera);
    camera->setActive(false);
    // An inactive camera is passed over, so the remaining one becomes the main one.
    EXPECT_EQ(Camera::main(), front);
}

TEST_F(Drawing, ACanvasCoversAnyScreenThroughAnyCameraAndHoldsTheDesignArea) {
    const Ref<Camera> camera = Node::create("camera")->add<Camera>();
    camera->node()->setLocalPosition({30, -4, 0});
    canvas->setCamera(camera);
    canvas->node()->setParent(Node::create("holder"));
    // Neither the holder's scale of 3 nor the camera's odd place may show: the canvas has to undo
    // both to cover the screen.
    canvas->node()->parent()->setLocalScale(3);
    // The scale is the smaller of the two that fit the design area. 360 by 840 is held by its
    // width, 360/720 = 0.5, and grows to 1680 in height; 480 by 640 is held by its height,
    // 640/1280 = 0.5, and grows to 960 in width.
    for (const auto& [screen, expected] : {std::pair<Vec2, Vec2>{{360, 840}, {720, 1680}}, {{480, 640}, {960, 1280}}}) {
        service<Screen>().size = screen;
        engine.step();
        EXPECT_THAT(canvas->node()->size(), IsAt(expected));
        EXPECT_THAT(screenRect(*canvas->node()).min(), IsAt(Vec2{}));
        EXPECT_THAT(screenRect(*canvas->node()).max(), IsAt(screen));
    }

    // A canvas that becomes the child of another only after its creation still has to cover the
    // whole screen.
    const Ref<Canvas> adopted = Node::create("adopted")->add<Canvas>();
    adopted->node()->setParent(canvas->node());
    engine.step();
    EXPECT_THAT(screenRect(*adopted->node()).max(), IsAt(Vec2{480, 640}));
}

TEST_F(Drawing, WorldAndCanvasesMixByLayerOrderDepthAndTree) {
    addImage("first", {10, 10});
    addImage("raised", {10, 10})->node()->add<Canvas>()->setSortingOrder(30);
    addSprite("inline", canvas->node());
    addImage("last", {10, 10});
    addImage("hidden", {10, 10})->setActive(false);
    addImage("disabled", {10, 10})->setEnabled(false);
    const Ref<SpriteRenderer> between = addSprite("between");
    between->setSortingLayer("UI");
    between->setSortingOrder(20);
    addSprite("near")->setSortingOrder(500);
    const Ref<SpriteRenderer> far = addSprite("far");
    far->setSortingOrder(500);
    far->node()->setLocalPosition({0, 0, 100});
    // The sorting layer decides first, so near and far stay behind the canvas despite their order
    // of 500; equal in order, the farther one is painted first. On the canvas the tree decides,
    // with a sprite taking its turn among the images. Then come the orders 20 and 30 of the UI
    // layer. Inactive and disabled images are missing.
    EXPECT_THAT(drawn(), ElementsAre("far", "near", "first", "inline", "last", "between", "raised"));
}

TEST_F(Drawing, TapsHonourMasksFadeGroupsAndTheHitTestSwitch) {
    const Ref<Image> frame = addImage("frame", {100, 100});
    frame->node()->add<Mask>();
    const Ref<Image> card = addImage("card", {300, 300}, frame->node());
    // The mask ends 50 from the middle, the card 150. At 40 both are hit; at 60 the card is cut
    // off, so it can neither be seen nor tapped.
    EXPECT_THAT(hitsAt({40, 0}), ElementsAre("card", "frame"));
    EXPECT_THAT(hitsAt({60, 0}), IsEmpty());

    // A canvas of its own with a sorting order takes the card out of its parent's mask, so 60 hits
    // it now.
    card->node()->add<Canvas>()->setSortingOrder(1);
    EXPECT_THAT(hitsAt({60, 0}), ElementsAre("card"));
    // Scaled to nothing, the card has no area to hit; its transform cannot be inverted and must
    // not yield a stray hit.
    card->node()->setLocalScale(0);
    EXPECT_THAT(hitsAt({60, 0}), IsEmpty());
    card->node()->setLocalScale(1);
    frame->hitTest = false;
    EXPECT_THAT(hitsAt({}), ElementsAre("card"));
    // The group refuses taps for everything beneath it, also for the card on its own canvas, which
    // the mask no longer holds.
    frame->node()->add<FadeGroup>()->takesTaps = false;
    EXPECT_THAT(hitsAt({}), IsEmpty());
}

TEST_F(Drawing, QuadsShareABatchUntilTheirStateChangesAndUnseenOnesAreDropped) {
    const auto sprite = spriteOf(twoHalves(100));
    // Fifty quads with the same sprite make one batch. The image off the screen and the one with
    // no alpha lie between them and the small one, and add neither a quad nor a batch.
    for (int index = 0; index < 50; ++index) addImage("same", {100, 100})->setSprite(sprite);
    addImage("off screen", {100, 100})->node()->setLocalPosition({2000, 0});
    addImage("clear", {100, 100})->setAlpha(0);
    addImage("small", {20, 20})->setSprite(sprite);
    DrawList list;
    drawScene(list);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].quadCount, 50);
    // Shown at a fifth of its size, the texture is drawn with another reduction. That is part of
    // the draw state, so a new batch begins although the texture is the same.
    EXPECT_EQ(list.batches()[1].state.reduction, 2);
}

TEST_F(Drawing, SpritesFollowTheirPivotAndMirrorAndIgnoreDepth) {
    const Ref<SpriteRenderer> renderer = addSprite("sprite");
    const Ref<Node> node = renderer->node();
    // The colours 25 pixels left and right of the middle tell which half of the picture lies on
    // which side.
    const auto sides = [] {
        const Bitmap shot = captureScreen();
        return std::vector{pixel(shot, -25, 0), pixel(shot, 25, 0)};
    };
    node->setLocalPosition({0, 0, 100});
    // Neither the distance nor a z scale of zero may change a flat sprite, or make it vanish.
    node->setLocalScale({1, 1, 0});
    EXPECT_THAT(sides(), ElementsAre(Red, Green));
    // A half turn about the y axis mirrors the sprite; the negative x scale set next mirrors it
    // back.
    node->setLocalRotation({0, 180, 0});
    EXPECT_THAT(sides(), ElementsAre(Green, Red));
    node->setLocalScale({-1, 1, 1});
    EXPECT_THAT(sides(), ElementsAre(Red, Green));
    // Whole parts of the offset change nothing, as the texture repeats; the remaining half swaps
    // the two colours.
    renderer->textureOffset = {2.5f, 0};
    EXPECT_THAT(sides(), ElementsAre(Green, Red));
    renderer->textureOffset = {};
    // The green half alone, hung by its left middle. Turn and negative scale cancel out, so it
    // reaches from the node to the right and leaves the left side empty.
    renderer->setSprite(Sprite::create(renderer->sprite()->texture, {50, 0, 50, 100}, {0, 0.5f}));
    EXPECT_THAT(sides(), ElementsAre(Black, Green));

    EXPECT_TRUE(renderer->isVisible());
    // The view ends 3.6 units from the middle, 360 pixels at 100 to the unit. A sprite that begins
    // at 3.7 and reaches to the right is out of sight.
    node->setLocalPosition({3.7f, 0});
    EXPECT_FALSE(renderer->isVisible());
}

TEST_F(Drawing, NineSliceKeepsItsBordersAndAMaskCutsIt) {
    Bitmap framed(30, 30, Red);
    // Blue starts 8 texels in, inside the 10 wide border. That shows whether the border keeps its
    // size: the red rim must stay 8 pixels wide, where stretching the whole picture tenfold would
    // make it 80.
    for (int y = 8; y < 22; ++y) std::fill_n(&framed.at(8, y), 14, Blue);
    const auto sprite = spriteOf(framed);
    sprite->border = {10, 10, 10, 10};
    const Ref<Node> window = Node::create("window", canvas->node());
    window->setSize({400, 100});
    // Hung by its bottom edge, the window reaches from the middle of the screen to 100 above it,
    // so the mask must follow the pivot and not the node's own place.
    window->setPivot({0.5f, 0});
    window->add<Mask>();
    addImage("panel", {300, 300}, window)->setSprite(sprite);

    const Bitmap shot = captureScreen();
    // The panel's left edge is at -150: 5 pixels in is still red, 12 pixels in is blue.
    EXPECT_EQ(pixel(shot, -145, 50), Red);
    EXPECT_EQ(pixel(shot, -138, 50), Blue);
    EXPECT_EQ(pixel(shot, 0, 95), Blue);
    EXPECT_EQ(pixel(shot, 0, 105), Black);
    EXPECT_EQ(pixel(shot, 0, -5), Black);
}

// A clip holds every pixel that a quad within it fills, also where its edges fall on a pixel's centre or a hair beside
// it, and nothing whose centre lies clearly outside.
TEST_F(Drawing, AMaskHoldsEveryPixelOfAQuadWithinItAndNoMore) {
    const Ref<Node> window = Node::create("window", canvas->node());
    window->setSize({100, 60});
    addImage("inside", window->size(), window);
    const Ref<Image> beyond = addImage("beyond", {300, 300}, window);
    beyond->setColor(colors::Green);
    // At 0.5 the window's edges, 310.5 and 410.5 across, run exactly through pixel centres, where
    // rounding decides whether a pixel is filled. The tiny steps beside it try both sides of that
    // choice.
    for (const float offset : {0.0f, 0.5f, 0.5f + 1.0f / 1024, 0.5f - 1.0f / 256, 0.5f + 1.0f / 256, 0.25f, 0.75f}) {
        SCOPED_TRACE(offset);
        window->setLocalPosition({offset, offset});
        // Taken without the mask and without the larger image, this shot shows exactly the pixels
        // that the inner quad fills, however its edges round.
        beyond->setActive(false);
        const Bitmap alone = captureScreen();
        window->add<Mask>();
        const Bitmap masked = captureScreen();
        EXPECT_TRUE(masked.pixels == alone.pixels) << "the mask cuts nothing of what lies within it";

        beyond->setActive(true);
        const Bitmap cut = captureScreen();
        // A margin of 0.1 leaves out pixels whose centres lie almost on the edge, since either
        // answer is right for them.
        const Vec2 low = Vec2{offset, offset} - window->size() / 2 - Vec2{0.1f, 0.1f};
        const Vec2 high = Vec2{offset, offset} + window->size() / 2 + Vec2{0.1f, 0.1f};
        for (int y = 0; y < cut.height; ++y) {
            for (int x = 0; x < cut.width; ++x) {
                // The pixel's centre as an offset from the middle of the screen, y up, to be
                // comparable with the window's position.
                const Vec2 centre{x + 0.5f - Middle.x, Middle.y - y - 0.5f};
                const bool outside = centre.x < low.x || centre.y < low.y || centre.x > high.x || centre.y > high.y;
                if (outside) ASSERT_EQ(cut.at(x, y), Black) << x << ", " << y;
            }
        }
        window->get<Mask>()->destroyComponent();
        // Lets the removal take effect, so that the next offset starts from a picture without a
        // mask.
        engine.step();
    }
}

// A clip only hides: what shows within it is drawn as without it, pixel for pixel, wherever its edges fall over a
// still picture that is stretched, faded, turned or shaded, and inside another clip.
TEST_F(Drawing, WhatAClipLetsThroughIsDrawnAsWithoutIt) {
    // Uneven colours and an alpha of 128 to 217 make every slip visible: a shifted texel changes
    // the colour, and a pixel painted twice at a seam becomes denser.
    Bitmap pattern(90, 70);
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 0; x < pattern.width; ++x)
            pattern.at(x, y) = {std::uint8_t(x * 37), std::uint8_t(y * 23), std::uint8_t(x * y), std::uint8_t(128 + x)};
    }
    // Darkens a single corner, so the colour runs across the quad. Cutting the quad must not alter
    // that run.
    struct Shade : MeshModifier {
        void modifyMesh(Mesh& mesh) override { mesh[0].corners[0].color = colors::Black; }
    };
    const Ref<Node> outer = Node::create("outer", canvas->node());
    const Ref<Node> window = Node::create("window", outer);
    // The sprite is made once, when the lambda is, so all the pictures share one texture.
    const auto place = [&, sprite = spriteOf(pattern)](const char* name, Vec2 size, Vec2 at) {
        const Ref<Image> image = addImage(name, size, window);
        image->setSprite(sprite);
        image->node()->setLocalPosition(at);
        return image->node();
    };
    place("stretched", {317.3f, 203.6f}, {0, 0});
    place("faded", {151, 97}, {10, -250})->get<Image>()->setAlpha(0.6f);
    place("turned", {160, 120}, {-200, 250})->setLocalRotation({0, 0, 20});
    place("shaded", {140, 130}, {200, 250})->add<Shade>();
    place("mirrored", {120, 90}, {-220, -250})->setLocalScale({-1, 1, 1});
    place("gauge", {160, 160}, {220, -30})->get<Image>()->fill = Image::Fill::Radial;

    // The edges close in around the still pictures, the inner clip's faster, on whole pixels and between them.
    const auto closeIn = [&](float by) {
        // Steps with quarters and halves take the edges over whole pixels and between them. The
        // inner window starts lower than the outer one but shrinks less in height, so from step 35
        // on the outer clip cuts above and below while the inner cuts at the sides.
        outer->setSize(Vec2{700, 760} - Vec2{5.25f, 6.5f} * by);
        window->setSize(Vec2{660, 700} - Vec2{8.5f, 4.75f} * by);
    };
    for (const float scale : {1.0f, 0.61f, 1.43f}) {
        SCOPED_TRACE(scale);
        service<Screen>().size = Screen::DesignSize * scale;
        closeIn(0);
        // One uncut shot serves all sixty steps, because both windows shrink about their middle
        // and the pictures keep their places. It has to be taken before the masks are added.
        const Bitmap whole = captureScreen();
        window->add<Mask>();
        outer->add<Mask>();
        for (int step = 0; step < 60; ++step) {
            closeIn(float(step));
            const Bitmap cut = captureScreen();
            const Rect seen = screenRect(*window).intersection(screenRect(*outer));
            int differing = 0;
            // Only the pixels whose centres lie well within both clips: the edge pixels show only in part.
            for (int y = int(seen.y) + 1; y < int(seen.max().y) - 1; ++y) {
                // Screen rectangles count rows from the bottom and bitmaps from the top, hence the
                // turned row in both shots.
                for (int x = int(seen.x) + 1; x < int(seen.max().x) - 1; ++x)
                    differing += cut.at(x, cut.height - 1 - y) != whole.at(x, whole.height - 1 - y);
            }
            ASSERT_EQ(differing, 0) << "after " << step << " steps";
        }
        window->get<Mask>()->destroyComponent();
        outer->get<Mask>()->destroyComponent();
        engine.step();
    }
}

// Inside a fading popup, a card of odd height that a list's top edge cuts, its own edges between two pixels, shows
// within the clip as it does uncut: the picture of the fade starts at the clip, above the card's corner.
TEST_F(Drawing, APictureCutOnAHalfPixelInsideAFadeIsDrawnAsUncut) {
    const Ref<Node> popup = Node::create("popup", canvas->node());
    popup->setSize({400, 400});
    const Ref<FadeGroup> fade = popup->add<FadeGroup>();
    fade->asOnePicture = true;
    fade->setAlpha(0.6f);
    const Ref<Node> list = Node::create("list", popup);
    // The list's top lies 60 above the middle, while the card, 151 high and moved up by 40,
    // reaches to 115.5. The list cuts it, and the card's own edges fall on half pixels.
    list->setSize({300, 120});
    const Ref<Image> card = addImage("card", {181, 151}, list);
    card->setSprite(spriteOf(gradient(31, 29)));
    card->node()->setLocalPosition({0, 40});
    // A glow is added to what lies beneath instead of covering it, which inside a fading picture
    // is painted in another way, so both are tried.
    for (const Blend blend : {Blend::Alpha, Blend::Additive}) {
        SCOPED_TRACE(blend == Blend::Alpha ? "a card" : "a glow");
        card->blend = blend;
        const Bitmap whole = captureScreen();
        list->add<Mask>();
        const Bitmap cut = captureScreen();
        const Rect seen = screenRect(*list);
        int differing = 0;
        for (int y = int(seen.y) + 1; y < int(seen.max().y) - 1; ++y) {
            for (int x = int(seen.x) + 1; x < int(seen.max().x) - 1; ++x)
                differing += cut.at(x, cut.height - 1 - y) != whole.at(x, whole.height - 1 - y);
        }
        EXPECT_EQ(differing, 0);
        list->get<Mask>()->destroyComponent();
        engine.step();
    }
}

// A picture moved by whole pixels shows the same pixels where it hangs over the screen's left and top edges as it does
// on the screen, its edges on whole pixels or between them.
TEST_F(Drawing, APictureHangingOverTheScreensCornerKeepsItsSize) {
    const Ref<Image> card = addImage("card", {31, 31});
    card->setSprite(spriteOf(gradient(31, 31)));
    // Takes the card's top left corner in pixels from the screen's, y down. Half of 31 is 15.5, so
    // a corner at (20, 30) puts the card's middle at (-324.5, 594.5) from the screen's.
    const auto shotWithCornerAt = [&](Vec2 corner) {
        card->node()->setLocalPosition({corner.x + 15.5f - Middle.x, Middle.y - corner.y - 15.5f});
        return captureScreen();
    };
    // Hung over by 10 and 8, the card still shows 21 columns and 23 rows. The two corners differ
    // by whole pixels, 30 across and 38 down, so both shots must round alike.
    constexpr Vec2 Over{-10, -8}, On{20, 30};
    // A turn leaves the corners a rounding error apart.
    for (const float degrees : {0.0f, 90.0f, 180.0f, -90.0f}) {
        card->node()->setLocalRotation({0, 0, degrees});
        for (const float between : {0.0f, 0.25f, 0.5f, 0.75f}) {
            SCOPED_TRACE(testing::Message() << between << " off, turned by " << degrees);
            const Bitmap over = shotWithCornerAt(Over + Vec2{between, between});
            const Bitmap on = shotWithCornerAt(On + Vec2{between, between});
            int differing = 0;
            // The square is larger than the part that shows, so the card's right and bottom edges
            // and the empty pixels beyond them are compared too.
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 30; ++x)
                    differing += over.at(x, y) != on.at(x + int(On.x - Over.x), y + int(On.y - Over.y));
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

// Mirrored, upside down or turned by quarters, a picture shows each of its texels once and in order: as its copy laid
// that way shows plainly, drawn texel for pixel and larger.
TEST_F(Drawing, AMirroredOrTurnedPictureShowsEachTexelOnceInOrder) {
    const Bitmap original = gradient(32, 28);
    const Ref<Image> card = addImage("card", {32, 28});
    const Ref<Node> node = card->node();
    struct Change {
        const char* name;
        Vec3 scale;
        float degrees;
        /// Where the plain picture shows what the changed one shows at an offset from the middle, y down.
        Vec2 (*from)(Vec2);
    };
    const Change changes[] = {
        {"mirrored", {-1, 1, 1}, 0, [](Vec2 at) { return Vec2{-at.x, at.y}; }},
        {"upside down", {1, -1, 1}, 0, [](Vec2 at) { return Vec2{at.x, -at.y}; }},
        {"half turned", {1, 1, 1}, 180, [](Vec2 at) { return Vec2{-at.x, -at.y}; }},
        {"quarter turned", {1, 1, 1}, 90, [](Vec2 at) { return Vec2{-at.y, at.x}; }},
        {"turned back", {1, 1, 1}, -90, [](Vec2 at) { return Vec2{at.y, -at.x}; }},
        {"turned and mirrored", {-1, 1, 1}, 90, [](Vec2 at) { return Vec2{at.y, at.x}; }},
    };
    for (const Change& change : changes) {
        // A quarter turn swaps the sides, so the copy is 28 wide and 32 high.
        const bool across = change.degrees == 90 || change.degrees == -90;
        Bitmap laid(across ? original.height : original.width, across ? original.width : original.height);
        for (int y = 0; y < laid.height; ++y) {
            for (int x = 0; x < laid.width; ++x) {
                // Works with pixel centres. For the mirrored copy the pixel (0, 0) lies at (-15.5,
                // -13.5) from the middle, which `from` turns to (15.5, -13.5), and that is texel
                // (31, 0), the far end of the row.
                const Vec2 at = change.from({x + 0.5f - float(laid.width) / 2, y + 0.5f - float(laid.height) / 2});
                laid.at(x, y) = original.at(int(at.x - 0.5f + float(original.width) / 2),
                                            int(at.y - 0.5f + float(original.height) / 2));
            }
        }
        for (const float scale : {1.0f, 1.5f, 0.75f}) {
            SCOPED_TRACE(testing::Message() << change.name << " at " << scale);
            service<Screen>().size = Screen::DesignSize * scale;
            // First the copy, already laid the changed way, without any change to the node; then
            // the original with the scale and turn. The size has to be set anew each time, because
            // the two pictures may differ in shape.
            node->setSize({float(laid.width), float(laid.height)});
            node->setLocalScale(1);
            node->setLocalRotation({});
            card->setSprite(spriteOf(laid));
            const Bitmap plain = captureScreen();
            node->setSize({32, 28});
            node->setLocalScale(change.scale);
            node->setLocalRotation({0, 0, change.degrees});
            card->setSprite(spriteOf(original));
            const Bitmap shot = captureScreen();
            int differing = 0;
            for (std::size_t at = 0; at < shot.pixels.size(); ++at) {
                const Pixel& one = shot.pixels[at];
                const Pixel& other = plain.pixels[at];
                // Scaling blends neighbouring texels, and the two ways round may round
                // differently, so one step per channel is let pass.
                const auto apart = [](int a, int b) { return std::abs(a - b) > 1; };
                differing += apart(one.r, other.r) || apart(one.g, other.g) || apart(one.b, other.b);
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST_F(Drawing, NineSlicesShowNoSeamsWhereverTheirSliceLinesFall) {
    // Plain white on a black screen: a gap between two slices, or a line painted thinner, shows as
    // a darker pixel.
    const auto sprite = spriteOf(Bitmap(30, 30, {255, 255, 255, 255}));
    sprite->border = {10, 10, 10, 10};
    const Ref<Image> panel = addImage("panel", {301.4f, 157.3f});
    panel->setSprite(sprite);
    for (const float scale : {1.0f, 0.55f, 1.37f}) {
        for (const Vec2 at : {Vec2{0.3f, 0.45f}, Vec2{-0.7f, 0.15f}}) {
            service<Screen>().size = Screen::DesignSize * scale;
            panel->node()->setLocalPosition(at);
            engine.runFor(0.1);
            const Bitmap shot = captureScreen();
            // All but the outermost pixels, which the panel's edge may cover only in part.
            const Vec2 half = panel->node()->size() * (scale / 2) - Vec2{2, 2};
            for (int y = int(-half.y); y <= int(half.y); ++y) {
                for (int x = int(-half.x); x <= int(half.x); ++x) {
                    // Slightly below 255, for rounding in the blend; a real seam would fall
                    // further.
                    ASSERT_GE(pixel(shot, x, y).r, 250) << "at " << x << ", " << y << " by " << scale;
                }
            }
        }
    }
}

TEST_F(Drawing, FillsShowTheirShare) {
    struct Case {
        Image::Fill fill;
        bool reversed;
        float amount;
        /// Top right, bottom right, bottom left, top left.
        std::string_view lit;
    };
    using enum Image::Fill;
    const Ref<Image> image = addImage("gauge", {200, 200});
    // Horizontal fills from the left, Vertical from below and Radial clockwise from the top, where
    // the corners lie at 45, 135, 225 and 315 degrees. 0.4 is 144 degrees and passes two of them;
    // 0.35 is 126 and passes one. Reversed, 0.7 is 252 degrees the other way and misses only the
    // top right. Amounts above 1 count as full, NaN as empty.
    for (const Case& tried : {Case{Horizontal, false, 0.5f, "..xx"},
                              {Horizontal, true, 0.5f, "xx.."},
                              {Vertical, false, 0.5f, ".xx."},
                              {Radial, false, 0.4f, "xx.."},
                              {Radial, false, 0.35f, "x..."},
                              {Radial, true, 0.7f, ".xxx"},
                              {Radial, false, 7, "xxxx"},
                              {Horizontal, false, NAN, "...."}}) {
        image->fill = tried.fill;
        image->fillReversed = tried.reversed;
        image->setFillAmount(tried.amount);
        const Bitmap shot = captureScreen();
        std::string lit;
        for (const auto& [x, y] : {std::pair{90, 90}, {90, -90}, {-90, -90}, {-90, 90}}) {
            lit += pixel(shot, x, y) == Black ? '.' : 'x';
        }
        EXPECT_EQ(lit, tried.lit) << tried.amount;
    }
}

TEST_F(Drawing, TintFadeAndMeshModifiersMultiply) {
    struct BlackenLeft : MeshModifier {
        // Corners 0 and 3 are the left ones, so the colour runs from black at the left to its full
        // strength at the right.
        void modifyMesh(Mesh& mesh) override { mesh[0].corners[0].color = mesh[0].corners[3].color = colors::Black; }
    };
    const Ref<Image> image = addImage("shaded", {200, 200});
    image->setColor({1, 1, 0});
    image->tint = {0, 1, 1};
    canvas->node()->add<FadeGroup>()->setAlpha(0.5f);
    const Ref<BlackenLeft> modifier = image->node()->add<BlackenLeft>();
    // Yellow times cyan leaves green, and the group's half alpha on black brings it to 128.
    // Halfway between the blackened side and the other it is halved again, to 64.
    EXPECT_NEAR(pixel(captureScreen(), 0, 0).g, 64, 2);
    modifier->setEnabled(false);
    const Pixel plain = pixel(captureScreen(), 0, 0);
    EXPECT_NEAR(plain.g, 128, 2);
    EXPECT_EQ(plain.r + plain.b, 0);
}

TEST_F(Drawing, AnOpaquePictureShowsEachTexelAsItIsAndItsColourStillBlends) {
    // Red beneath the page would show at once if a texel were blended, or if an edge were left
    // open.
    addImage("behind", {300, 300})->setColor({1, 0, 0});
    const auto texture = std::make_shared<Texture>("page", gradient(32, 32));
    texture->setOpaque(true);
    texture->setPixelForPixel(true);
    const Ref<Image> page = addImage("page", {32, 32});
    page->setSprite(Sprite::create(texture));
    const Bitmap shot = captureScreen();
    // The page is 32 pixels wide around the middle, texel for pixel, so the colours have to be
    // equal and not merely near.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Pixel shown = shot.at(shot.width / 2 - 16 + x, shot.height / 2 - 16 + y),
                        texel = texture->bitmap().at(x, y);
            ASSERT_EQ(std::tie(shown.r, shown.g, shown.b), std::tie(texel.r, texel.g, texel.b)) << x << ", " << y;
        }
    }
    page->setColor({1, 1, 1, 0.5f});
    const Pixel half = pixel(captureScreen(), 0, 0), texel = texture->bitmap().at(16, 16);
    // Half of the texel and half of the red behind it; the red adds nothing to the green channel.
    EXPECT_NEAR(half.r, (texel.r + 255) / 2, 3);
    EXPECT_NEAR(half.g, texel.g / 2, 3);

    // Painted with a part that shows through, it blends from then on.
    page->setColor(colors::White);
    // The mark is dropped before the half-clear blue is painted, since an opaque texture is drawn
    // without regard to its alpha. Then red and blue each show at about half.
    texture->setOpaque(false);
    texture->paint(0, 0, Bitmap(32, 32, Pixel{0, 0, 255, 128}));
    const Pixel through = pixel(captureScreen(), 0, 0);
    EXPECT_NEAR(through.r, 127, 3);
    EXPECT_NEAR(through.b, 128, 3);
}

/// A game's screen and an opaque picture over most of it, as a web page lies: a scaled backdrop, a picture texel for
/// pixel, texts, a turned card, a glow, a round gauge and a group faded as one picture, some wholly under the page,
/// some under its edges, which lie between pixels.
struct PageOverAScreen {
    Ref<Image> page, under;
    std::shared_ptr<Texture> pageTexture = std::make_shared<Texture>("page", gradient(500, 900));

    // The images go onto the canvas one after the other and later ones lie on top, so the page has
    // to come last to cover the rest.
    explicit PageOverAScreen(const Ref<Node>& canvas) {
        const auto place = [&](const char* name, Vec2 size, Vec2 at, Bitmap bitmap) {
            const Ref<Image> image = Node::create(name, canvas)->add<Image>();
            image->node()->setSize(size);
            image->node()->setLocalPosition(at);
            image->setSprite(spriteOf(std::move(bitmap)));
            return image;
        };
        // Stretched eightfold over the whole screen, so the page covers only a part of it. Its
        // width of 90 texels is found on no other picture here, and a later test finds its batch
        // by that.
        place("backdrop", {720, 1280}, {}, gradient(90, 160));
        place("still", {300, 200}, {-250, 300}, gradient(300, 200));
        under = place("under", {100, 100}, {0, 0}, twoHalves(64));
        place("turned", {160, 120}, {-240, -200}, gradient(40, 30))->node()->setLocalRotation({0, 0, 20});
        place("glow", {200, 150}, {0, -460}, twoHalves(32))->blend = Blend::Additive;
        place("gauge", {360, 360}, {-200, -330}, gradient(40, 40))->fill = Image::Fill::Radial;
        const Ref<Image> beneath = place("page beneath", {300.5f, 400.25f}, {-150, 250}, gradient(300, 400));
        // Marked opaque but faded to 0.35, so it must still blend and must not be taken for
        // something that hides what lies under it.
        beneath->sprite()->texture->setOpaque(true);
        beneath->sprite()->texture->setPixelForPixel(true);
        beneath->setAlpha(0.35f);
        const Ref<Image> group = place("group", {200, 200}, {250, 100}, twoHalves(16));
        place("inside", {100, 100}, {-50, 0}, gradient(10, 10))->node()->setParent(group->node(), false);
        const Ref<FadeGroup> fade = group->node()->add<FadeGroup>();
        fade->asOnePicture = true;
        fade->setAlpha(0.6f);
        for (const auto& [words, at] :
             {std::pair{"Wholly under the page", Vec2{0, 200}}, {"Over its edge", {240, -300}}}) {
            const Ref<Text> text = Node::create(words, canvas)->add<Text>();
            text->node()->setSize({400, 60});
            text->node()->setLocalPosition(at);
            text->setText(words);
        }
        pageTexture->setOpaque(true);
        pageTexture->setPixelForPixel(true);
        page = Node::create("page", canvas)->add<Image>();
        // At the design size the page runs from 120 to 620.5 across and from 149.475 to 1049.725
        // in height, so its edges cut through pixels and reach the rounding at its rim.
        page->node()->setSize({500.5f, 900.25f});
        page->node()->setLocalPosition({10.25f, -40.4f});
        page->setSprite(Sprite::create(pageTexture));
    }
};

Bitmap paintLetterboxed(Vec2 corner);

// Both pictures should be of one size. A smaller second one throws through `at` instead of being
// read past its end.
int differingPixels(const Bitmap& one, const Bitmap& other) {
    int differing = 0;
    for (std::size_t at = 0; at < one.pixels.size(); ++at) differing += one.pixels[at] != other.pixels.at(at);
    return differing;
}

// However the page looks, wherever its edges fall and wherever the screen lies in the window, the screen shows the same
// pixels as when everything under the page is drawn, as it is under a page that is not opaque; a page that fades shows
// the game through it.
TEST_F(Drawing, AnOpaquePageLeavesTheScreenAroundItAsItWas) {
    const PageOverAScreen screen(canvas->node());
    struct Look {
        const char* name;
        Color color;
    };
    for (const Look& look : {Look{"opaque", colors::White}, {"tinted", {1, 0.8f, 0.6f}}, {"fading", {1, 1, 1, 0.5f}}}) {
        screen.page->setColor(look.color);
        for (const float scale : {1.0f, 0.61f, 1.43f}) {
            service<Screen>().size = Screen::DesignSize * scale;
            // Texts settle on their size for the screen in the frame after.
            engine.step();
            captureScreen();
            for (const Vec2 corner : {Vec2{}, Vec2{37, 0}, Vec2{0, 21}}) {
                SCOPED_TRACE(testing::Message() << look.name << " at " << scale << ", the screen at " << corner.x
                                                << ", " << corner.y << " in the window");
                // Not marked opaque, the page lets everything beneath it be painted, which gives
                // the picture to compare with. Marked again, the same scene must come out pixel
                // for pixel alike, whatever is left out.
                screen.pageTexture->setOpaque(false);
                const Bitmap allDrawn = paintLetterboxed(corner);
                screen.pageTexture->setOpaque(true);
                EXPECT_EQ(differingPixels(paintLetterboxed(corner), allDrawn), 0);
            }
        }
    }
    service<Screen>().size = Screen::DesignSize;
    // The pixel lies near the middle of the page, well away from its edges.
    const auto seenWith = [&](Color color, bool shown = true) {
        screen.page->setColor(color);
        screen.page->node()->setActive(shown);
        return pixel(captureScreen(), 10, -40);
    };
    // Taken in this order: the game with the page hidden, the page alone, then the page at half,
    // which must be the mean of the first two.
    const Pixel game = seenWith(colors::White, false), page = seenWith(colors::White), half = seenWith({1, 1, 1, 0.5f});
    EXPECT_NEAR(half.r, (game.r + page.r) / 2, 3);
    EXPECT_NEAR(half.g, (game.g + page.g) / 2, 3);
    EXPECT_NEAR(half.b, (game.b + page.b) / 2, 3);
}

// What the page covers whole is not drawn at all, so its picture is not even sent to the graphics card; a large picture
// that it covers in part is drawn around it; nor is anything left out under a page that fades, or whose own picture
// cannot be drawn.
TEST_F(Drawing, WhatAnOpaquePageCoversIsNotDrawn) {
    const PageOverAScreen screen(canvas->node());
    // Tells by the texture whether a picture was drawn, as a texture is sent to the graphics card
    // when it is first needed. This works once for each picture: after one drawing it stays among
    // the loaded ones.
    const auto sent = [&](const Ref<Image>& image) {
        const auto uploaded = loadedTextures();
        return std::ranges::find(uploaded, image->sprite()->texture) != uploaded.end();
    };
    captureScreen();
    EXPECT_FALSE(sent(screen.under));
    DrawList list;
    drawScene(list);
    const Rect page = screenRect(*screen.page->node());
    const auto backdrop = std::ranges::find_if(list.batches(), [&](const DrawList::Batch& batch) {
        return batch.state.texture && batch.state.texture->width() == 90;
    });
    ASSERT_NE(backdrop, list.batches().end());
    // Rows count from the top here. A pixel belongs to the hole only if its centre lies at least a
    // sixteenth inside the page, so pixels on the rim are still painted beneath it. With the page
    // from 120 to 620.5 across and 230.275 to 1130.525 down, the hole runs from 120 to 620 and
    // from 230 to 1130.
    EXPECT_EQ(backdrop->hole,
              Rect::between({std::ceil(page.x - 0.4375f), std::ceil(1280 - page.max().y - 0.4375f)},
                            {std::floor(page.max().x - 0.5625f) + 1, std::floor(1280 - page.y - 0.5625f) + 1}));

    // Even a hundredth of transparency lets the game shine through, so everything beneath has to
    // be drawn again.
    screen.page->setAlpha(0.99f);
    captureScreen();
    EXPECT_TRUE(sent(screen.under)) << "under a page that fades";

    // A fresh picture is needed, because `under` was already sent in the step before.
    const Ref<Image> alsoUnder = addImage("also under", {100, 100});
    alsoUnder->setSprite(spriteOf(gradient(20, 20)));
    // Moves it from the top to just above the backdrop, and so beneath the page.
    alsoUnder->node()->setSiblingIndex(1);
    screen.page->setAlpha(1);
    // The first 60 bytes keep the PNG header, so the size is known, but the pixels cannot be
    // decoded. Such a page paints nothing and may therefore not hide anything, although it is
    // marked opaque.
    const auto damaged = std::make_shared<Texture>("damaged page", pngOf(twoHalves(64)).substr(0, 60));
    damaged->setOpaque(true);
    screen.page->setSprite(Sprite::create(damaged));
    captureScreen();
    EXPECT_TRUE(sent(alsoUnder)) << "under a page whose picture cannot be drawn";
}

TEST_F(Drawing, AGroupFadedAsOnePictureHidesWhatItsPartsCover) {
    const auto place = [&](const char* name, Color color, Vec2 size, Vec2 at, const Ref<Node>& parent) {
        const Ref<Image> image = addImage(name, size, parent);
        image->setColor(color);
        image->node()->setLocalPosition(at);
        return image->node();
    };
    // Red, with green over its left half and half-clear white over its right. The halo lies
    // outside the group's own area, so the picture must be larger than the group.
    const Ref<Node> group = place("group", colors::Red, {200, 200}, {}, {});
    place("cover", colors::Green, {100, 200}, {-50, 0}, group);
    place("mist", colors::White.withAlpha(0.5f), {100, 200}, {50, 0}, group);
    place("halo", colors::White.withAlpha(0.5f), {100, 100}, {200, 0}, group);
    const Ref<FadeGroup> fade = group->add<FadeGroup>();
    fade->setAlpha(0.5f);

    // Covered, under a half-clear part, a half-clear part alone.
    const auto seen = [&] {
        const Bitmap shot = captureScreen();
        return std::vector{pixel(shot, -50, 0), pixel(shot, 50, 0), pixel(shot, 200, 0)};
    };
    // Lets the three channels together be off by 6, for the rounding of several blends in a row.
    const auto near = [](std::vector<Pixel> expected) {
        return testing::Pointwise(
            testing::Truly([](const std::tuple<Pixel, Pixel>& pair) {
                const auto& [got, wanted] = pair;
                return std::abs(got.r - wanted.r) + std::abs(got.g - wanted.g) + std::abs(got.b - wanted.b) <= 6;
            }),
            expected);
    };
    // Each part fades alone, so red shines through the green: red gives 128, and green at half
    // over it leaves 64 red and 128 green. The white, at a quarter, lifts the red beside it from
    // 128 to 160.
    EXPECT_THAT(seen(), near({{64, 128, 0, 255}, {160, 64, 64, 255}, {64, 64, 64, 255}})) << "part by part";
    fade->asOnePicture = true;
    // The parts are first laid on each other in full, then faded together: pure green at half, and
    // (255, 128, 128) at half. The halo looks the same both ways, as nothing lies beneath it.
    EXPECT_THAT(seen(), near({{0, 128, 0, 255}, {128, 64, 64, 255}, {64, 64, 64, 255}})) << "as one picture";

    DrawList list;
    drawScene(list);
    EXPECT_EQ(list.pictures().size(), 1u);
    fade->setAlpha(1);
    // The same list is filled again and must keep nothing of the last scene.
    drawScene(list);
    EXPECT_THAT(list.pictures(), IsEmpty()) << "at full opacity it is drawn straight";

    // An image whose alpha reaches what is laid on it fades with it in the same way.
    const Ref<Image> ground = group->get<Image>();
    // The group's own alpha is 1 by now, so all the fading comes from the image.
    ground->fadesContent = true;
    ground->setAlpha(0.5f);
    EXPECT_THAT(seen(), near({{0, 128, 0, 255}, {128, 64, 64, 255}, {64, 64, 64, 255}})) << "an image and its content";
    ground->setAlpha(0);
    EXPECT_THAT(seen(), near({{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}})) << "a hidden image hides its content";
}

TEST_F(Drawing, AFadeInsideAFadedPictureIsAPictureOfItsOwnWithinIt) {
    const auto place = [&](const char* name, Color color, Vec2 at, const Ref<Node>& parent) {
        const Ref<Image> image = addImage(name, {100, 100}, parent);
        image->setColor(color);
        image->node()->setLocalPosition(at);
        return image->node();
    };
    const auto fadeAsOne = [](const Ref<Node>& node, float alpha) {
        const Ref<FadeGroup> fade = node->add<FadeGroup>();
        fade->asOnePicture = true;
        fade->setAlpha(alpha);
        return fade;
    };
    const Ref<Node> outer = place("outer", colors::Red, {0, 0}, {});
    outer->setSize({300, 100});
    const Ref<Node> inner = place("hidden", colors::Blue, {0, 0}, outer);
    place("cover", colors::Green, {0, 0}, inner);
    place("beside", colors::White.withAlpha(0.5f), {100, 0}, outer);
    fadeAsOne(outer, 0.5f);
    const Ref<FadeGroup> innerFade = fadeAsOne(inner, 0.5f);

    // The inner picture is green alone; laid at half into red, then all at half onto black.
    const Bitmap shot = captureScreen();
    // Green at half over red gives (128, 128, 0), and the outer half on black leaves (64, 64, 0).
    // Blue would show here only if the inner parts were faded one by one.
    EXPECT_NEAR(pixel(shot, 0, 0).r, 64, 3);
    EXPECT_NEAR(pixel(shot, 0, 0).g, 64, 3);
    EXPECT_LE(pixel(shot, 0, 0).b, 2) << "what the inner cover hides";
    // White at half over red is (255, 128, 128), halved by the outer picture.
    EXPECT_NEAR(pixel(shot, 100, 0).r, 128, 3) << "a half-clear part of the outer picture";
    EXPECT_NEAR(pixel(shot, 100, 0).g, 64, 3);
    EXPECT_NEAR(pixel(shot, -100, 0).r, 128, 3);
    EXPECT_NEAR(pixel(shot, -100, 0).g, 0, 3);

    DrawList list;
    drawScene(list);
    // The outer picture stands first and the inner one names it by index as the picture around it.
    // Bounds are in screen pixels: 300 by 100 about the middle at (360, 640) begins at (210, 590).
    ASSERT_EQ(list.pictures().size(), 2u);
    EXPECT_EQ(list.pictures()[1].around, 0);
    EXPECT_EQ(list.pictures()[0].bounds, (Rect{210, 590, 300, 100})) << "sized to what it holds";
    EXPECT_EQ(list.pictures()[1].bounds, (Rect{310, 590, 100, 100}));
    // Half of a half: what the player sees of the innermost part, although it is painted in full
    // into its picture.
    EXPECT_FLOAT_EQ(drawStateOf(*inner->children().front()).seenAlpha(), 0.25f);

    innerFade->setAlpha(1);
    drawScene(list);
    EXPECT_EQ(list.pictures().size(), 1u) << "a whole inner group is drawn straight into the picture around it";
}

// Light added inside a faded picture fades with it, also where nothing beneath it in the picture is opaque: the
// software renderer cannot lay such light with the picture's colours, and lays it apart.
TEST_F(Drawing, TheLightOfAnAdditiveImageFadesWithThePictureItIsIn) {
    const auto fadeAsOne = [](const Ref<Node>& node) {
        const Ref<FadeGroup> fade = node->add<FadeGroup>();
        fade->asOnePicture = true;
        fade->setAlpha(0.5f);
    };
    const Ref<Node> group = Node::create("group", canvas->node());
    group->setSize({400, 100});
    const auto place = [&](const char* name, Color color, float at, const Ref<Node>& parent) {
        const Ref<Image> image = addImage(name, {100, 100}, parent);
        image->setColor(color);
        image->node()->setLocalPosition({at, 0});
        return image;
    };
    place("grey", Color{0.2f, 0.2f, 0.2f}, 0, group);
    place("mist", colors::White.withAlpha(0.5f), 100, group);
    const Ref<Node> inner = Node::create("inner", group);
    inner->setSize({100, 100});
    inner->setLocalPosition({200, 0});
    const auto light = spriteOf(Bitmap(8, 8, {255, 255, 255, 255}));
    // The same glow over four grounds: nothing at all, opaque grey, half-clear white, and a
    // picture inside the picture.
    for (const auto& [at, parent] : {std::pair{-100.0f, group}, {0.0f, group}, {100.0f, group}, {0.0f, inner}}) {
        const Ref<Image> glow = place("glow", Color{0.4f, 0.4f, 0.4f}, at, parent);
        glow->setSprite(light);
        glow->blend = Blend::Additive;
    }
    fadeAsOne(group);
    fadeAsOne(inner);

    // Half of: the glow alone, the glow on grey, the glow on a half-clear white; a quarter of the glow in the inner
    // picture.
    const Bitmap shot = captureScreen();
    // The glow is 0.4 x 255 = 102. Alone it halves to 51; on the grey 0.2 + 0.4 = 0.6 gives 77; on
    // the half-clear white 0.5 + 0.4 = 0.9 gives 115; and in the inner picture, faded twice, 102 /
    // 4 is about 26.
    EXPECT_NEAR(pixel(shot, -100, 0).r, 51, 3);
    EXPECT_NEAR(pixel(shot, 0, 0).r, 77, 3);
    EXPECT_NEAR(pixel(shot, 100, 0).r, 115, 3);
    EXPECT_NEAR(pixel(shot, 200, 0).r, 26, 3);
}

/// The scene painted as into a window whose screen lies `corner` pixels in from its top left, and as wide again on the
/// far sides.
Bitmap paintLetterboxed(Vec2 corner) {
    SDL_Renderer& renderer = service<Display>().renderer();
    // With a corner of (37, 0) on the design screen the window is 794 by 1280, which leaves bars
    // of 37 at the left and right.
    const Vec2 size = service<Screen>().size + corner * 2;
    Bitmap window(int(size.x), int(size.y));
    const std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> target(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, window.width, window.height),
        SDL_DestroyTexture);
    // The target has to be set before painting and stay set until the pixels are read, since SDL
    // reads from the current one. It is put back to the window before the texture is destroyed.
    SDL_SetRenderTarget(&renderer, target.get());
    DrawList list;
    drawScene(list);
    service<Display>().painter().paint(list, corner);
    // This format names the bytes in memory, red first, on any machine, and so matches the layout
    // of `Pixel`.
    SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, window.pixels.data(), window.pitch());
    SDL_SetRenderTarget(&renderer, nullptr);
    return window;
}

// A picture holds only what lies on the screen and within the clip, and is laid back where its parts would be drawn,
// also on a screen that lies inside a larger window.
TEST_F(Drawing, AFadedPictureLandsWhereItsPartsWouldBeDrawn) {
    const auto fadeAsOne = [](const Ref<Node>& node) {
        const Ref<FadeGroup> fade = node->add<FadeGroup>();
        fade->asOnePicture = true;
        fade->setAlpha(0.5f);
    };
    // Centred on the screen's top left corner, so that only its bottom right quarter shows: red, then green.
    const Ref<Image> corner = addImage("corner", {400, 400});
    corner->setColor(colors::Red);
    // With y counting up, the top left corner of the screen is at (-360, 640) from its middle.
    corner->node()->setLocalPosition(-Middle * Vec2{1, -1});
    addImage("cover", {100, 400}, corner->node())->setColor(colors::Green);
    // 100 wide and 150 to the right, the cover spans 100 to 200 from the corner: red shows up to
    // 100, green from there to 200, and nothing beyond.
    corner->node()->child(0)->setLocalPosition({150, 0});
    fadeAsOne(corner->node());
    // A window of 100 that cuts a white picture inside a picture.
    const Ref<Node> window = Node::create("window", canvas->node());
    window->setSize({100, 100});
    window->add<Mask>();
    const Ref<Image> inner = addImage("inner", {300, 300}, window);
    inner->setColor(colors::Blue);
    addImage("white", {300, 300}, inner->node());
    // Two fades of one half, one inside the other, leave the white at a quarter, about 64.
    fadeAsOne(window);
    fadeAsOne(inner->node());

    const Bitmap shot = captureScreen();
    struct Spot {
        const char* name;
        int x, y;
        Pixel seen;
    };
    for (const Spot& spot : {Spot{"red, off screen in part", 50, 100, {128, 0, 0, 255}},
                             {"green over red", 150, 100, {0, 128, 0, 255}},
                             {"beyond it", 250, 100, Black},
                             {"the masked picture within a picture", 360, 640, {64, 64, 64, 255}},
                             {"what the mask cuts off", 360 + 60, 640, Black}}) {
        const Pixel got = shot.at(spot.x, spot.y);
        EXPECT_LE(std::abs(got.r - spot.seen.r) + std::abs(got.g - spot.seen.g) + std::abs(got.b - spot.seen.b), 6)
            << spot.name << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
    for (const Vec2 at : {Vec2{37, 0}, Vec2{0, 21}}) {
        const Bitmap letterboxed = paintLetterboxed(at);
        int differing = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                // The same scene moved by the corner; each screen pixel is looked up at its place
                // in the larger window.
                const Pixel one = shot.at(x, y), other = letterboxed.at(x + int(at.x), y + int(at.y));
                differing += std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b) > 3;
            }
        }
        EXPECT_EQ(differing, 0) << "with the screen at " << at.x << ", " << at.y << " in the window";
        // Halfway into the bar, where nothing of the picture may spill over.
        EXPECT_EQ(letterboxed.at(int(at.x) / 2, int(at.y) / 2), Black) << "the bars";
    }
}

TEST_F(Drawing, AFadedPictureTakesNoMoreMemoryForEachNewScreenSize) {
    // Far larger than any screen, so the picture must be limited to what shows; kept whole it
    // would take 4000 x 4000 pixels.
    const Ref<Image> group = addImage("group", {4000, 4000});
    addImage("part", {200, 200}, group->node())->setColor(colors::Green);
    const Ref<FadeGroup> fade = group->node()->add<FadeGroup>();
    fade->asOnePicture = true;
    fade->setAlpha(0.5f);
    expectFlatMemoryOverScreenSizes();
}

TEST_F(Drawing, AClippedPictureTakesNoMoreMemoryForEachNewScreenSize) {
    const Ref<Node> window = Node::create("window", canvas->node());
    window->setSize({300, 300});
    window->add<Mask>();
    // Larger than the window, so it is cut on all four sides at every screen size.
    addImage("cut", {640, 520}, window)->setSprite(spriteOf(twoHalves(64)));
    expectFlatMemoryOverScreenSizes();
}

TEST_F(Drawing, ScaledPicturesHaveNoDarkFringeAndDoNotShimmer) {
    addImage("paper", {720, 1280});
    // One white texel among clear ones, enlarged fortyfold. If the colour of the clear texels,
    // which is black, were mixed into the edge, a dark ring would show on the white paper.
    Bitmap dot(5, 5);
    dot.at(2, 2) = {255, 255, 255, 255};
    addImage("dot", {200, 200})->setSprite(spriteOf(dot));
    Bitmap stripes(256, 256, {255, 255, 255, 255});
    // One row in four is black, so the mean is 255 x 3/4 = 191. Shrunk from 256 to 50, a pixel
    // covers about five rows; picking single rows would give an uneven pattern, averaging gives
    // the same grey everywhere.
    for (int y = 0; y < 256; y += 4) std::fill_n(&stripes.at(0, y), 256, Black);
    const Ref<Image> shrunk = addImage("stripes", {50, 50});
    shrunk->setSprite(spriteOf(stripes));
    shrunk->node()->setLocalPosition({0, 300});

    const Bitmap shot = captureScreen();
    for (int x = -100; x < 100; ++x) ASSERT_GE(pixel(shot, x, 0).r, 253) << x;
    for (int y = 280; y < 320; ++y) ASSERT_NEAR(pixel(shot, 0, y).r, 191, 3) << y;
}

TEST(SpriteAssets, TakeTheirSettingsFromTheBundleAndShareTheTexture) {
    Bundle bundle("art");
    for (const char* entry : {"panel.png", "wide.png"}) bundle.add(entry, pngOf(twoHalves(64)));
    bundle.add("panel.sprite", R"({"pivot":[0,1],"pixelsPerUnit":200,"border":[1,2,3,4]})");
    // Borders of 40 and 40 do not fit into a width of 64, so loading must fail and name the
    // settings file.
    bundle.add("wide.sprite", R"({"border":[40,0,40,0]})");

    const auto panel = bundle.load<Sprite>("panel");
    // 64 pixels at 200 to the unit make 0.32. The pivot at the top left puts the whole sprite
    // below and to the right of its origin, hence the y of -0.32.
    EXPECT_EQ(panel->bounds(), (Rect{0, -0.32f, 0.32f, 0.32f}));
    // The native size is in canvas pixels, 100 to the unit: 64 x 100 / 200 = 32.
    EXPECT_EQ(panel->nativeSize(), (Vec2{32, 32}));
    EXPECT_EQ(panel->border, (Border{1, 2, 3, 4}));
    // The same texture object and not merely an equal one, so the picture is held once.
    EXPECT_EQ(panel->texture, bundle.load<Texture>("panel"));
    EXPECT_TRUE(panel->texture->decode().pixels == twoHalves(64).pixels);
    EXPECT_THAT([&] { bundle.load<Sprite>("wide"); }, testing::ThrowsMessage<std::exception>(HasSubstr("wide.sprite")));
}

TEST_F(Drawing, BadPicturesAreNamedAndDrawNothing) {
    EXPECT_THAT([] { Texture("hero", std::string("GIF89a, and more than a header's worth")); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("hero")));

    std::vector<std::string> errors;
    const LogListener listener([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    const Ref<Image> image = addImage("image", {});
    // Cut after 60 bytes: the header still tells the size, so the image can take its native 64 by
    // 64, but the pixels cannot be decoded.
    image->setSprite(Sprite::create(std::make_shared<Texture>("truncated", pngOf(twoHalves(64)).substr(0, 60))));
    image->setNativeSize();
    EXPECT_EQ(image->node()->size(), (Vec2{64, 64}));
    captureScreen();
    // The second shot tries the picture again. Nothing is drawn, and the error is not logged a
    // second time.
    EXPECT_EQ(pixel(captureScreen(), 0, 0), Black);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("truncated")));
}

TEST_F(Drawing, ParticlesBurstFlowAndDieOut) {
    // The template stays outside the scene, so the particles counted are those that the copy
    // started by itself.
    const Ref<Node> node = Node::createDetached("sparks");
    const Ref<Particles> original = node->add<Particles>();
    original->burst = 5;
    original->rate = 30;
    original->lifespan = 1;
    // Without variation every particle lives exactly one second, which makes the counts
    // predictable.
    original->variation = 0;
    const Ref<Particles> sparks = instantiate(original);
    EXPECT_EQ(sparks->count(), 5u);
    engine.runFor(0.5);
    // 5 from the burst and 30 x 0.5 = 15 from the flow, none of them old enough to die. One more
    // or less depends on how the frames fall.
    EXPECT_NEAR(double(sparks->count()), 20, 1);
    EXPECT_TRUE(sparks->isVisible());
    sparks->stop();
    // Stopping ends the flow but lets the living particles finish; after a little more than their
    // lifespan none is left.
    engine.runFor(1.1);
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(Drawing, ACopyLooksLikeItsTemplate) {
    const Ref<Image> image = addImage("card", {300, 120});
    image->setSprite(spriteOf(twoHalves(100)));
    image->setColor({1, 0.5f, 1});
    image->fill = Image::Fill::Horizontal;
    image->setFillAmount(0.8f);
    // Fill, fade, text and the nested sprite each hold state of their own, and a value lost in
    // copying would change some pixel.
    image->node()->add<FadeGroup>()->setAlpha(0.7f);
    const Ref<Text> label = Node::create("label", image->node())->add<Text>();
    label->setText("Copy");
    label->setWrap(false);
    label->setBold(true);
    label->outlineColor = colors::Blue;
    addSprite("badge", image->node())->setSortingOrder(-1);
    const Bitmap before = captureScreen();

    instantiate(image, canvas->node());
    // The original is hidden so that the copy alone is compared; drawn together, the half-clear
    // parts would look denser.
    image->setActive(false);
    EXPECT_TRUE(captureScreen().pixels == before.pixels);
}

}  // namespace
}  // namespace engine
