/*
 * Resolves text queries against the live node tree, reads the labels it finds, and lists visible
 * defects. A query goes through matchBelow, which gathers active descendants with collectBelow,
 * filters them with matches and isSeen, and may pick one by index. For a query with slashes,
 * findAll repeats that step, the matches of one word becoming the scopes of the next. The defect
 * lists start from drawOrder instead and judge what passes isVisible. Nothing but compiled
 * patterns outlives a call, so an answer holds for the tree as it stands at that moment.
 */
#include <regex>

#include "engine/core/strings.h"
#include "engine/render/draw_order.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "tests/support/driver.h"

namespace support {

using namespace engine;

namespace {

using Nodes = std::vector<Ref<Node>>;

/// In reading order, which the reused rows of a list do not keep in the tree.
void collectBelow(const Node& node, Nodes& found) {
    // A node is taken for a list's content only when its direct parent holds the ListView and
    // names this node as content. Other nodes are walked through their plain children.
    const auto* list = node.parentNode() ? node.parentNode()->tryGet<ListView>() : nullptr;
    for (const Ref<Node>& child : list && list->content.get() == &node ? list->shownItems() : node.children()) {
        // An inactive child is left out together with everything below it.
        if (!child->activeSelf()) continue;
        found.push_back(child);
        collectBelow(*child, found);
    }
}

// The bare handler name matches whatever the argument is; the longer form matches one argument. A
// call of `open` with argument 3 answers to `open` and to `open(3)`, but not to `open(4)`.
bool calls(const Button& button, std::string_view word) {
    for (const Signal<>* signal : {&button.onClick, &button.onPress})
        for (const BoundCall& call : signal->calls)
            if (call.handler->name == word || fmt::format("{}({})", call.handler->name, call.argument.text) == word)
                return true;
    return false;
}

// The word may be the node's name, the whole text of its label, a handler its button calls, or the
// type name of a component. Dropping "(Clone)" lets `Row` find an instance named `Row(Clone)`.
bool matches(const Node& node, std::string_view word) {
    if (replaceAll(node.name, "(Clone)", "") == word) return true;
    if (const auto* label = node.tryGet<Text>(); label && label->text() == word) return true;
    if (const auto* button = node.tryGet<Button>(); button && calls(*button, word)) return true;
    return std::ranges::any_of(node.components(), [&](const auto& component) {
        const ComponentType* type = ComponentType::of(*component);
        return type && type->name == word;
    });
}

/// Whether a player sees anything of the node: no group that fades it, nor the picture that one lays it in, is fully
/// transparent.
bool isSeen(const Node& node) { return drawStateOf(node).seenAlpha() > 0; }

// An index counts from zero over the matches of all scopes together. With three rows found,
// `Row[2]` gives the third and `Row[3]` gives an empty result.
Nodes matchBelow(const Nodes& scopes, std::string word) {
    static const std::regex indexed(R"((.+)\[(\d+)\])");
    std::optional<size_t> index;
    if (std::smatch parts; std::regex_match(word, parts, indexed)) {
        index = std::stoul(parts[2]);
        word = parts[1].str();
    }
    Nodes below, found;
    for (const Ref<Node>& scope : scopes) collectBelow(*scope, below);
    // When one scope lies inside another, the nodes of the inner one are collected twice. Keeping
    // the first occurrence stops repeats from shifting what an index points at.
    for (const Ref<Node>& node : below)
        if (matches(*node, word) && std::ranges::count(found, node) == 0 && isSeen(*node)) found.push_back(node);
    if (!index) return found;
    return *index < found.size() ? Nodes{found[*index]} : Nodes{};
}

// The comparisons include the edges, so an item that just touches its clip still counts. A zero
// alpha in either the inherited state or the drawable itself hides it.
bool isVisible(const DrawItem& item) {
    const Rect area = item.toScreen.bounds(item.drawable->node()->rect());
    const Rect clip = item.state.clip;
    return item.state.seenAlpha() * item.drawable->alpha() > 0 && area.max().x >= clip.x && area.x <= clip.max().x &&
           area.max().y >= clip.y && area.y <= clip.max().y;
}

/// A button whose labels are all empty, with no picture to stand for them.
bool lacksCaption(const Node& node) {
    // Untinted buttons and toggles are exempt, and so is a button without any label. A second
    // image below the button counts as its picture, while a single one does not.
    if (!node.tryGet<Button>() || !node.tryGet<Button>()->tinted || node.tryGet<Toggle>()) return false;
    const std::vector<Ref<Text>> labels = node.getAllInChildren<Text>();
    return !labels.empty() &&
           std::ranges::all_of(labels, [](const Ref<Text>& label) { return label->text().empty(); }) &&
           node.getAllInChildren<Image>().size() <= 1;
}

/// A button that a finger can press and that does nothing: no handler and no listener. A toggle at least flips.
bool lacksAction(const Node& node) {
    const auto* button = node.tryGet<Button>();
    const auto* surface = node.tryGet<Graphic>();
    if (!button || node.tryGet<Toggle>() || !button->interactable() || !surface || !surface->hitTest) return false;
    // Handlers bound as calls and listeners are held apart, so both have to be empty before a
    // signal counts as idle.
    const auto idle = [](const auto& signal) { return signal.calls.empty() && signal.empty(); };
    return idle(button->onClick) && idle(button->onPress) && idle(button->onRelease);
}

// A cheap test ahead of the regular expression: it asks only for a brace followed by a digit, so
// `{0` passes here and is turned down later. The cast matters because isdigit is undefined for
// negative values, which bytes of non-ASCII text can be.
bool mayHoldPlaceholder(std::string_view text) {
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1))
        if (open + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[open + 1]))) return true;
    return false;
}

std::optional<std::string> unfilledFault(const Text& label) {
    static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    if (!mayHoldPlaceholder(label.text()) || label.node()->getInParent<InputField>()) return std::nullopt;
    if (!std::regex_search(label.text(), placeholder)) return std::nullopt;
    return fmt::format("unfilled \"{}\"", label.text());
}

// Only the first fault is given, so the order of the checks is their priority: a label that is
// both unfilled and too long is reported as unfilled.
std::optional<std::string> faultOf(const Drawable& drawable) {
    if (const auto* image = dynamic_cast<const Image*>(&drawable); image && !image->sprite() && !image->solid)
        return "missing sprite";
    if (lacksCaption(*drawable.node())) return "missing text";
    if (lacksAction(*drawable.node())) return "a button without an action";
    const auto* label = dynamic_cast<const Text*>(&drawable);
    if (!label || label->text().empty() || label->node()->getInParent<InputField>()) return std::nullopt;
    if (auto unfilled = unfilledFault(*label)) return unfilled;
    if (!label->overflows()) return std::nullopt;
    const Vec2 box = label->node()->size();
    return fmt::format("\"{}\" overflows {:.0f}x{:.0f}", label->text(), box.x, box.y);
}

}  // namespace

// A direct target skips the search but must still be active and seen; otherwise the result is
// empty, as for a query that finds nothing.
std::vector<Ref<Node>> Driver::findAll(const Target& target) {
    if (target.direct)
        return target.node && target.node->activeInHierarchy() && isSeen(*target.node) ? Nodes{target.node} : Nodes{};
    Nodes found{&Engine::current().tree()};
    // A label may itself contain a slash.
    if (Nodes whole = matchBelow(found, target.query); !whole.empty()) return whole;
    // `Shop/Buy` first finds all `Shop` nodes, then `Buy` below them. A word without a match
    // empties the scopes, and the result stays empty from there on.
    for (const std::string& word : split(target.query, '/')) found = matchBelow(found, word);
    return found;
}

std::string Driver::textOf(const Target& target) {
    Nodes nodes{find(target)};
    // The found node is already in the list because collectBelow adds only descendants. The
    // argument refers to the node, not to the vector's element, so it stays valid while the vector
    // grows.
    collectBelow(*nodes.front(), nodes);
    std::vector<std::string> texts;
    for (const Ref<Node>& node : nodes)
        if (const auto* label = node->tryGet<Text>(); label && !label->text().empty()) texts.push_back(label->text());
    return join(texts, " | ");
}

bool Driver::showsText(std::string_view part) {
    return std::ranges::any_of(Engine::current().tree().getAllInChildren<Text>(), [&](const Ref<Text>& label) {
        return contains(label->text(), part) && isSeen(*label->node());
    });
}

std::vector<std::string> Driver::unfilledLabels() {
    const auto placeholderIn = [](const Component* component) {
        const auto* label = dynamic_cast<const Text*>(component);
        return label && mayHoldPlaceholder(label->text());
    };
    // The draw order is worked out only once some label passes the cheap scan.
    if (std::ranges::none_of(Engine::current().tree().componentsBelow(false), placeholderIn)) return {};
    std::vector<std::string> found;
    for (const DrawItem& item : drawOrder()) {
        const auto* label = dynamic_cast<const Text*>(item.drawable);
        if (const auto fault = label && isVisible(item) ? unfilledFault(*label) : std::nullopt)
            found.push_back(fmt::format("{} at {}", *fault, label->node()->path()));
    }
    return found;
}

std::vector<std::string> Driver::findings() {
    std::vector<std::string> found;
    for (const DrawItem& item : drawOrder())
        if (const auto fault = isVisible(item) ? faultOf(*item.drawable) : std::nullopt)
            found.push_back(fmt::format("{} at {}", *fault, item.drawable->node()->path()));
    return found;
}

}  // namespace support
