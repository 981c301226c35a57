/*
 * Defines the built-in words of the layout language by registering a handler for each while static
 * variables are initialised. A handler gets an ElementReader, takes the attributes it knows and
 * writes them to the node, its components or `element.box`. A tag's handler runs before readBox
 * and the attribute handlers. As reading uses an attribute up, the tag's own meaning of a word
 * such as `align` goes before the common one.
 */
#include "engine/assets/layout_tags.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/collider.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/text.h"

namespace engine {
namespace {

using SpritePtr = std::shared_ptr<Sprite>;

// The words here and in the lists below stand in the order of the enumerators, because `choose`
// casts a word's index to the enum. Swapping two would silently change their meaning.
constexpr std::string_view Aligns = "start center end stretch";
constexpr std::string_view Anchors = "fill center top bottom left right top-left top-right bottom-left bottom-right";
constexpr std::string_view Blends = "alpha additive";

void readTransform(ElementReader& element) {
    Node& node = element.node();
    element.read("tag", node.tag);
    element.read("layer", node.layer);
    element.read("x", element.box.shift.x);
    element.read("y", element.box.shift.y);
    // Sets the local x and y to 0, as the attributes `x` and `y` shift the box instead of moving
    // the node.
    if (const auto depth = element.get<float>("z")) node.setLocalPosition({0, 0, *depth});
    if (const auto pivot = element.get<Vec2>("pivot")) node.setPivot(*pivot);
    if (const auto scale = element.get<Vec2>("scale")) node.setLocalScale({*scale, 1});
    if (const auto degrees = element.get<float>("rotation")) node.setLocalRotation({0, 0, *degrees});
}

void readContainer(ElementReader& element) {
    BoxStyle& box = element.box;
    // Falls back on the value that the tag has set, so a Row stays a row unless `flow` says
    // otherwise.
    box.flow = element.choose<Flow>("flow", "stack row column grid").value_or(box.flow);
    element.read("padding", box.padding);
    // Swaps the two numbers: a gap read as x 8 and y 4 is stored as {4, 8}.
    if (const auto gap = element.get<Vec2>("gap")) box.gap = {gap->y, gap->x};
    if (const auto align = element.choose<Align>("align", Aligns)) box.align = align;
    box.justify = element.choose<Justify>("justify", "start center end between evenly").value_or(box.justify);
    element.read("cell", box.cell);
    // Checked only if `columns` was given. The error gets its place, as it was the last attribute
    // read.
    if (element.read("columns", box.columns) && box.columns < 1) throw std::invalid_argument("a grid needs a column");
}

void readSorting(ElementReader& element, SortedPart& part) {
    if (const auto layer = element.get<std::string>("sortingLayer")) part.setSortingLayer(*layer);
    if (const auto order = element.get<int>("order")) part.setSortingOrder(*order);
}

// Also handles `order` and `sortingLayer` as attributes, so either of them is enough to give an
// element a Canvas. `add` goes through getOrAdd, so running this again works on the same Canvas.
void readCanvas(ElementReader& element) {
    Canvas& canvas = element.add<Canvas>();
    readSorting(element, canvas);
    if (const auto match = element.get<float>("match")) canvas.setMatch(*match);
}

template <class T>
T& addDrawable(ElementReader& element) {
    T& drawable = element.add<T>();
    if (const auto color = element.get<Color>("color")) drawable.setColor(*color);
    return drawable;
}

template <class T>
T& addToWorld(ElementReader& element) {
    T& drawable = addDrawable<T>(element);
    readSorting(element, drawable);
    return drawable;
}

void readText(ElementReader& element, Text& text) {
    // Taken only to refuse it; otherwise readContainer would read it into the box.
    if (element.take("padding")) throw std::invalid_argument("a text takes a margin, not a padding");
    if (const auto content = element.get<std::string>("text")) text.setText(*content);
    if (const auto size = element.get<float>("fontSize")) text.setFontSize(*size);
    if (const auto size = element.get<float>("minFontSize")) text.setMinFontSize(*size);
    if (const auto spacing = element.get<float>("lineSpacing")) text.setLineSpacing(*spacing);
    if (const auto bold = element.get<bool>("bold")) text.setBold(*bold);
    if (const auto wrap = element.get<bool>("wrap")) text.setWrap(*wrap);
    if (const auto ellipsis = element.get<bool>("ellipsis")) text.setEllipsis(*ellipsis);
    if (const auto font = element.choose<Font>("font", "japanese korean chinese")) text.setFont(*font);
    // Uses up `align` before readContainer sees it, so on a text it takes the words of Anchors,
    // not those of Aligns.
    if (const auto align = element.choose<Anchor>("align", Anchors)) text.alignment = pointOf(*align);
    element.read("outline", text.outlineColor);
    element.read("shadow", text.shadowColor);
}

void readImage(ElementReader& element) {
    // Asked before addDrawable, which uses up `color`. A colour alone gives a solid image; with a
    // sprite, or with neither, `solid` is false.
    const bool solid = element.has("color") && !element.has("sprite");
    Image& image = addDrawable<Image>(element);
    image.solid = solid;
    image.setSprite(element.get<SpritePtr>("sprite").value_or(nullptr));
    image.fill = element.choose<Image::Fill>("fill", "none horizontal vertical radial").value_or(Image::Fill::None);
    image.keepAspect = image.fill == Image::Fill::None || image.fill == Image::Fill::Radial;
    image.blend = element.choose<Blend>("blend", Blends).value_or(image.blend);
    if (const auto amount = element.get<float>("amount")) image.setFillAmount(*amount);
}

void readBackground(ElementReader& element) {
    const std::optional<Color> color = element.get<Color>("backgroundColor");
    const std::optional<SpritePtr> sprite = element.get<SpritePtr>("background");
    // Stands after the reads so that the error has the place of one of them, and before `add`,
    // which on a picture would hand back its own Image to be overwritten.
    if (element.node().tryGet<Drawable>())
        throw std::invalid_argument("a text or picture has no background; put it in a Stack that has one");
    Image& image = element.add<Image>();
    image.setSprite(sprite.value_or(nullptr));
    image.setColor(color.value_or(colors::White));
    image.solid = !sprite;
    image.hitTest = true;
    element.box.sizedByGraphic = false;
}

// Shared by the Skeleton tag and the `animator` attribute. The Animator is added even if no
// controller is named.
void readAnimator(ElementReader& element) {
    Animator& animator = element.add<Animator>();
    if (const auto controller = element.get<std::shared_ptr<AnimationController>>("animator"))
        animator.setController(*controller);
}

}  // namespace

void readBox(ElementReader& element) {
    BoxStyle& box = element.box;
    readTransform(element);
    readContainer(element);
    // The whole Extent is read before its `min` and `max`, so that a single limit refines it
    // instead of being overwritten.
    element.read("width", box.width);
    element.read("minWidth", box.width.min);
    element.read("maxWidth", box.width.max);
    element.read("height", box.height);
    element.read("minHeight", box.height.min);
    element.read("maxHeight", box.height.max);
    // A size that is written out beats the limits that a style brings along.
    for (Extent* extent : {&box.width, &box.height})
        if (extent->fixed) *extent = {.fixed = extent->fixed};
    element.read("aspect", box.aspect);
    element.read("grow", box.grow);
    element.read("margin", box.margin);
    if (const auto align = element.choose<Align>("alignSelf", Aligns)) box.alignSelf = align;
    if (const auto anchor = element.choose<Anchor>("anchor", Anchors)) {
        box.anchor = *anchor;
        box.floating = true;
    }
}

// An empty handler still makes the word a tag, and readBox reads the common attributes. The
// lambdas must not capture, since LayoutWord is a plain function pointer.
REGISTER_TAG("Node", [](ElementReader&) {});
REGISTER_TAG("Scene", [](ElementReader&) {});
REGISTER_TAG("Stack", [](ElementReader&) {});
REGISTER_TAG("Row", [](ElementReader& element) { element.box.flow = Flow::Row; });
REGISTER_TAG("Column", [](ElementReader& element) { element.box.flow = Flow::Column; });
REGISTER_TAG("Grid", [](ElementReader& element) { element.box.flow = Flow::Grid; });
REGISTER_TAG("Spacer",
             [](ElementReader& element) { element.box.grow = element.has("width") || element.has("height") ? 0 : 1; });
REGISTER_TAG("Templates", [](ElementReader& element) { element.node().setActive(false); });
REGISTER_TAG("Canvas", readCanvas);
REGISTER_TAG("Image", readImage);
REGISTER_TAG("Text", [](ElementReader& element) { readText(element, addDrawable<Text>(element)); });

REGISTER_TAG("Camera",
             [](ElementReader& element) { element.read("viewSize", element.add<Camera>().orthographicSize); });
REGISTER_TAG("Collider", [](ElementReader& element) { element.add<Collider>(); });
REGISTER_TAG("WorldText", [](ElementReader& element) { readText(element, addToWorld<WorldText>(element)); });
REGISTER_TAG("Sprite", [](ElementReader& element) {
    SpriteRenderer& renderer = addToWorld<SpriteRenderer>(element);
    renderer.setSprite(element.get<SpritePtr>("sprite").value_or(nullptr));
    renderer.blend = element.choose<Blend>("blend", Blends).value_or(renderer.blend);
});
REGISTER_TAG("SpriteMask", [](ElementReader& element) { element.read("sprite", element.add<SpriteMask>().sprite); });
REGISTER_TAG("Particles", [](ElementReader& element) {
    Particles& particles = addToWorld<Particles>(element);
    element.read("sprite", particles.sprite);
    particles.blend = element.choose<Blend>("blend", Blends).value_or(particles.blend);
});
REGISTER_TAG("Skeleton", [](ElementReader& element) {
    Skeleton& skeleton = addToWorld<Skeleton>(element);
    readAnimator(element);
    if (const auto data = element.get<std::shared_ptr<SkeletonData>>("skeleton")) skeleton.setData(*data);
});

REGISTER_ATTRIBUTE("background", readBackground);
REGISTER_ATTRIBUTE("backgroundColor", readBackground);
REGISTER_ATTRIBUTE("order", readCanvas);
REGISTER_ATTRIBUTE("sortingLayer", readCanvas);
REGISTER_ATTRIBUTE("animator", readAnimator);
REGISTER_ATTRIBUTE("alpha", [](ElementReader& element) {
    element.add<FadeGroup>().setAlpha(element.get<float>("alpha").value_or(1));
});
REGISTER_ATTRIBUTE("clip", [](ElementReader& element) {
    // Adds a Mask only for a true value, so "false" is the same as leaving `clip` out.
    if (element.get<bool>("clip").value_or(false)) element.add<Mask>();
});

}  // namespace engine
