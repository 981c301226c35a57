/*
 * Supplies the tags for buttons, toggles, sliders, input fields and scrolling views, and the
 * pointer handlers that other tags may carry. Each function adds its widget, takes its attributes
 * and sets defaults in element.box, which the builder copies to the node afterwards. Whatever
 * depends on child nodes is put off with afterChildren, whose actions run in the order they were
 * added. Attributes must still be taken beforehand, since the builder rejects unread ones before
 * it creates the children.
 */
#include "engine/assets/layout_tags.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace engine {
namespace {

constexpr float UsualPressedScale = 0.96f;
constexpr float LeastFieldWidth = 160;
/// What a list asks for in a frame that fits its content.
constexpr float NaturalListLength = 640;

// Callers have already added the Button and set it up, so add must hand back that same one here.
void readHandlers(ElementReader& element) {
    Button& button = element.add<Button>();
    element.connect("click", button.onClick.calls);
    element.connect("press", button.onPress.calls);
    element.connect("release", button.onRelease.calls);
    if (const auto interactable = element.get<bool>("interactable")) button.setInteractable(*interactable);
}

/// Handlers on any other tag make a button that shows no press, such as the shade behind a popup.
void readPlainHandlers(ElementReader& element) {
    element.add<Button>().tinted = false;
    readHandlers(element);
}

void readButton(ElementReader& element) {
    Button& button = element.add<Button>();
    button.pressedScale = UsualPressedScale;
    element.read("pressedBackground", button.pressedSprite);
    element.read("disabledBackground", button.disabledSprite);
    readHandlers(element);
    element.box.flow = Flow::Row;
    element.box.justify = Justify::Center;
}

void readToggle(ElementReader& element) {
    Toggle& toggle = element.add<Toggle>();
    readButton(element);
    element.connect("change", toggle.onValueChanged.calls, true);
    if (const auto group = element.get<std::string>("group")) {
        // Links each pair both ways. When C joins A and B, it gets both as rivals and each of them
        // gets C, so all three end up knowing one another.
        for (const Ref<Node>& mate : element.joinGroup(*group)) {
            toggle.rivals.push_back(mate->get<Toggle>());
            toggle.rivals.back()->rivals.emplace_back(&toggle);
        }
    }
    // The marks are children and do not exist yet, but the value of "on" is read now, while the
    // capture is made.
    element.afterChildren([&toggle, on = element.get<bool>("on").value_or(false)] {
        toggle.onMark = toggle.node()->findDeep("On");
        toggle.offMark = toggle.node()->findDeep("Off");
        toggle.setOn(on, false);
    });
}

// Has to run while "width" is still unread, because has() no longer sees an attribute that was
// taken.
void growInRow(ElementReader& element) {
    if (element.parentFlow() == Flow::Row && !element.has("width")) element.box.grow = 1;
}

void readSlider(ElementReader& element) {
    Slider& slider = element.add<Slider>();
    growInRow(element);
    element.read("whole", slider.wholeNumbers);
    slider.setRange(element.get<float>("min").value_or(0), element.get<float>("max").value_or(1));
    element.connect("change", slider.onValueChanged.calls, true);
    // The value is set last, when the range, the fill and the handle are all in place.
    element.afterChildren([&slider, value = element.get<float>("value").value_or(0)] {
        slider.fill = slider.node()->findDeep("Fill");
        slider.handle = slider.node()->findDeep("Handle");
        slider.setValue(value, false);
    });
}

// Runs after the children are built, so the caret copies the colour that the label got from its
// own attributes. The caret is a child of the label and starts inactive.
void completeInputField(InputField& field) {
    const Ref<Node> label = field.node()->findDeep("Text");
    if (!label || !label->get<Text>()) throw std::invalid_argument("an <InputField> needs a <Text name=\"Text\"/>");
    field.label = label->get<Text>();
    field.label->setWrap(false);
    field.label->setMinFontSize(0);
    field.placeholder = field.node()->findDeep("Placeholder");
    field.caret = Node::create("Caret", label);
    field.caret->setActive(false);
    const Ref<Image> mark = field.caret->add<Image>();
    mark->solid = true;
    mark->setColor(field.label->color());
}

void readInputField(ElementReader& element) {
    InputField& field = element.add<InputField>();
    growInRow(element);
    element.box.width.min = LeastFieldWidth;
    element.read("limit", field.characterLimit);
    element.connect("change", field.onValueChanged.calls, true);
    element.connect("submit", field.onSubmit.calls, true);
    element.afterChildren([&field] { completeInputField(field); });
}

/// Pins a scrolled thing to the start of its parent, as long as it likes to be.
void pinAtStart(Box& box, Axis axis, const Edges& padding) {
    // The builder has already pinned this box with its earlier anchor, so it is pinned again after
    // the change.
    BoxStyle& style = box.edit();
    style.anchor = axis == Axis::Vertical ? Anchor::Top : Anchor::Left;
    style.extent(axis).fit = true;
    box.pin(padding);
}

void addBar(ScrollView& view, const std::shared_ptr<Sprite>& sprite) {
    view.bar = Node::create("Bar", view.node());
    view.bar->add<Image>()->setSprite(sprite);
}

void readScrolling(ElementReader& element, ScrollView& view, std::function<void()> makeContent) {
    element.add<Mask>();
    view.axis = element.choose<Axis>("direction", "horizontal vertical").value_or(Axis::Vertical);
    element.read("padding", view.padding);
    // The builder hands this padding on to the children when it pins their boxes.
    element.box.padding = view.padding;
    growInRow(element);
    // Without a height, a vertical view has no length to scroll within, so it takes the space its
    // parent offers: across a row by stretching, along a column by growing.
    if (view.axis == Axis::Vertical && !element.has("height")) {
        element.box.alignSelf = Align::Stretch;
        if (element.parentFlow() == Flow::Column) element.box.grow = 1;
    }
    // Must be queued before the bar: a ScrollView insists on exactly one child and a ListView
    // treats all its children as templates, so a Bar node made earlier would be counted too.
    element.afterChildren(std::move(makeContent));
    if (const auto sprite = element.get<std::shared_ptr<Sprite>>("bar"))
        element.afterChildren([&view, sprite] { addBar(view, *sprite); });
}

void readScrollView(ElementReader& element) {
    ScrollView& view = element.add<ScrollView>();
    readScrolling(element, view, [&view] {
        if (view.node()->childCount() != 1) throw std::invalid_argument("a <ScrollView> has one child, its content");
        view.content = view.node()->child(0);
        Box& box = *view.content->get<Box>();
        // Content that floats keeps the position it was given.
        if (!box.style().floating) pinAtStart(box, view.axis, view.padding);
    });
}

void completeListView(ListView& list) {
    // Taken before the Templates and Content nodes are created, which would otherwise count as
    // rows.
    list.templates = list.node()->children();
    if (list.templates.empty()) throw std::invalid_argument("a <ListView> needs a row template");
    const Ref<Node> holder = Node::create("Templates", list.node());
    holder->setActive(false);
    Vec2& naturalSize = list.get<Box>()->edit().naturalSize;
    // Rows are measured after pinning, with the height taken at the preferred width. From zero,
    // rows of 300 by 40 and 280 by 60 give 300 by 60; a vertical list then replaces the 60 with
    // NaturalListLength, giving 300 by 640.
    for (const Ref<Node>& row : list.templates) {
        row->setParent(holder);
        Box& box = *row->get<Box>();
        pinAtStart(box, list.axis, {});
        const float width = box.preferredWidth();
        naturalSize = {std::max(naturalSize.x, width), std::max(naturalSize.y, box.preferredHeight(width))};
    }
    along(naturalSize, list.axis) = NaturalListLength;

    const Edges& padding = list.padding;
    list.content = Node::create("Content", list.node());
    // The content spans the list's width less the padding. Both offsets share the same y, so it
    // starts at the top with no height; the horizontal case does the same with x.
    if (list.axis == Axis::Vertical) {
        list.content->setPivot({0.5f, 1});
        list.content->setAnchors({0, 1}, {1, 1});
        list.content->setOffsets({padding.left, -padding.top}, {-padding.right, -padding.top});
    } else {
        list.content->setPivot({0, 0.5f});
        list.content->setAnchors({0, 0}, {0, 1});
        list.content->setOffsets({padding.left, padding.bottom}, {padding.left, -padding.top});
    }
}

void readListView(ElementReader& element) {
    ListView& list = element.add<ListView>();
    element.read("gap", list.gap);
    readScrolling(element, list, [&list] { completeListView(list); });
}

}  // namespace

REGISTER_TAG("Button", readButton);
REGISTER_TAG("Toggle", readToggle);
REGISTER_TAG("Slider", readSlider);
REGISTER_TAG("InputField", readInputField);
REGISTER_TAG("ScrollView", readScrollView);
REGISTER_TAG("ListView", readListView);

// Each name needs its own entry, as it may stand alone. With both click and press on one element,
// click comes first in the map and its call takes press as well, so the function does not run
// twice.
REGISTER_ATTRIBUTE("click", readPlainHandlers);
REGISTER_ATTRIBUTE("press", readPlainHandlers);
REGISTER_ATTRIBUTE("release", readPlainHandlers);

}  // namespace engine
