/*
 * Turns a parsed layout tree into one that holds only registered tags. expandLayout starts
 * expandFile on the outermost file; expand and expandOnce then walk the written elements and work
 * out `repeat`, the conditions and the "{name}" values. An element that is no registered tag goes
 * to usePiece, which looks up its file and calls expandFile again with a fresh Scope one level
 * deeper. What a user wrote inside a piece is expanded before the piece is entered, so it sees the
 * user's values.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "engine/assets/layout_source.h"

namespace engine {
namespace {

// Depth 0 is the outermost file, so files at depth 32 still expand and a piece used inside one of
// them throws.
constexpr int MaxPieceNesting = 32;
constexpr int MaxRepeat = 1000;

using Elements = std::vector<LayoutElement>;

/// What the user of a piece handed to it, by slot name.
struct Slots {
    std::map<std::string, Elements> content;
    // Names that a Slot asked for, whether or not content was given, so that expandFile can find
    // content that nobody took.
    std::set<std::string> filled;
};

struct Scope {
    std::map<std::string, std::string> values;
    // Points to a local of expandFile, which sets it before expanding, so it must not be used
    // after that call.
    Slots* slots = nullptr;
    /// Appended to every place in this file.
    std::string usedAt;
    int depth = 0;

    /// Braces around anything but a known name, such as a format's "{0}", stay as they are.
    std::string substitute(std::string text) const {
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
            const size_t close = text.find('}', open);
            if (close == std::string::npos) break;
            const auto found = values.find(text.substr(open + 1, close - open - 1));
            if (found == values.end()) {
                ++open;
                continue;
            }
            text.replace(open, close - open + 1, found->second);
            // Skips the inserted value: braces inside it are not replaced again, and a value that
            // contains its own name cannot loop forever.
            open += found->second.size();
        }
        return text;
    }
};

// "HealthBar" gives "health_bar"; each capital starts a word, so "UIPanel" gives "u_i_panel".
std::string snakeCase(std::string_view tag) {
    std::string name;
    for (const unsigned char letter : tag) {
        if (std::isupper(letter) && !name.empty() && name.back() != '_') name += '_';
        name += char(std::tolower(letter));
    }
    return name;
}

// Only an empty text and "false" fail, so "0" holds, and so does an unknown "{name}", which
// substitute leaves as it is.
bool holds(std::string_view condition) { return !condition.empty() && condition != "false"; }

void append(Elements& target, Elements added) { std::ranges::move(added, std::back_inserter(target)); }

void collectNamed(LayoutElement& element, std::string_view name, int userDepth, std::vector<LayoutElement*>& found) {
    // Elements no deeper than the user were handed in through slots. The search stops there, so an
    // override reaches only what the piece itself brought.
    if (element.depth <= userDepth) return;
    if (element.value("name") == name) found.push_back(&element);
    for (LayoutElement& child : element.children) collectNamed(child, name, userDepth, found);
}

int depthOfName(const LayoutElement* element) { return element->find("name")->depth; }

/// Sets "attribute" on the root, and "Name.attribute" on the elements that the outermost piece calls Name.
void overrideAttribute(LayoutElement& root, LayoutAttribute attribute) {
    const size_t dot = attribute.name.find('.');
    if (dot == std::string::npos) return root.set(std::move(attribute));

    const std::string name = attribute.name.substr(0, dot);
    attribute.name.erase(0, dot + 1);
    std::vector<LayoutElement*> named;
    collectNamed(root, name, attribute.depth, named);
    if (named.empty()) throw LayoutError(attribute.place, fmt::format("the piece has no element named '{}'", name));
    // Names written at depths 1 and 2 give 1, so an inner piece that happens to use the same name
    // is left alone. Matches of equal depth are all changed.
    const int outermost = depthOfName(std::ranges::min(named, {}, depthOfName));
    for (LayoutElement* element : named)
        if (depthOfName(element) == outermost) overrideAttribute(*element, attribute);
}

class Expander {
public:
    explicit Expander(const PieceFinder& finder) : m_finder(finder) {}

    /// `use` holds the parameters and overrides; its children are expanded already.
    LayoutElement expandFile(const LayoutElement& file, LayoutElement use, Scope scope) const {
        const bool hasParameters = file.tag == "Piece";
        if (hasParameters) {
            if (file.children.size() != 1) throw LayoutError(file.place, "a <Piece> has one root element");
            // `take` removes a parameter from `use`, so that the attributes left over are
            // overrides. A parameter that is given, even as "", beats the default.
            for (const LayoutAttribute& parameter : file.attributes)
                scope.values[parameter.name] = use.find(parameter.name) ? use.take(parameter.name) : parameter.value;
        }
        Slots slots;
        for (LayoutElement& child : use.children) slots.content[child.take("slot")].push_back(std::move(child));
        scope.slots = &slots;

        Elements roots = expand(hasParameters ? file.children.front() : file, scope);
        if (roots.size() != 1) throw LayoutError(file.place + scope.usedAt, "a layout has one root element");
        LayoutElement& root = roots.front();
        for (LayoutAttribute& attribute : use.attributes) overrideAttribute(root, std::move(attribute));
        for (auto& [name, content] : slots.content) {
            // Content without a slot name goes to the end of the root's children if no Slot took
            // it. A name left over is an error, also when its Slot was dropped by a condition.
            if (slots.filled.contains(name)) continue;
            if (!name.empty()) throw LayoutError(content.front().place, fmt::format("unknown slot '{}'", name));
            append(root.children, std::move(content));
        }
        return std::move(root);
    }

private:
    Elements expand(const LayoutElement& written, const Scope& scope) const {
        const LayoutAttribute* repeat = written.find("repeat");
        if (!repeat) return expandOnce(written, scope);

        const std::string text = scope.substitute(repeat->value);
        int count = -1;
        std::from_chars(text.data(), text.data() + text.size(), count);
        // Comparing the number's own spelling with the text rejects "3x" and "03", which
        // from_chars reads as 3. Zero is allowed and gives no copies.
        if (count < 0 || count > MaxRepeat || std::to_string(count) != text)
            throw LayoutError(repeat->place + scope.usedAt, fmt::format("cannot repeat '{}' times", text));
        Elements copies;
        Scope counting = scope;
        for (int index = 0; index < count; ++index) {
            counting.values["i"] = std::to_string(index);
            counting.values["n"] = std::to_string(index + 1);
            append(copies, expandOnce(written, counting));
        }
        return copies;
    }

    Elements expandOnce(const LayoutElement& written, const Scope& scope) const {
        // An absent `if` reads as empty, which does not hold, so its presence is checked first.
        // `unless` needs no such check.
        if (written.find("if") && !holds(scope.substitute(written.value("if")))) return {};
        if (holds(scope.substitute(written.value("unless")))) return {};

        LayoutElement element;
        element.tag = written.tag;
        element.place = written.place + scope.usedAt;
        element.depth = scope.depth;
        element.attributes.reserve(written.attributes.size());
        for (const LayoutAttribute& attribute : written.attributes) {
            if (attribute.name == "if" || attribute.name == "unless" || attribute.name == "repeat") continue;
            std::string value = scope.substitute(attribute.value);
            // An attribute whose value comes out empty counts as not given, so a parameter's
            // default applies. One written as "" is kept, and Theme::apply uses it to take back a
            // style's value.
            if (value.empty() && !attribute.value.empty()) continue;
            element.attributes.push_back(
                {attribute.name, std::move(value), attribute.place + scope.usedAt, scope.depth});
        }
        for (const LayoutElement& child : written.children) append(element.children, expand(child, scope));

        if (element.tag == "Slot") return fillSlot(std::move(element), *scope.slots);
        Elements result;
        result.push_back(m_finder.isTag(element.tag) ? finishTag(std::move(element)) : usePiece(std::move(element)));
        return result;
    }

    static LayoutElement finishTag(LayoutElement element) {
        std::vector<LayoutAttribute> written = std::exchange(element.attributes, {});
        element.attributes.reserve(written.size());
        for (LayoutAttribute& attribute : written) element.set(std::move(attribute));
        return element;
    }

    static Elements fillSlot(LayoutElement slot, Slots& slots) {
        const std::string name = slot.value("name");
        const auto given = slots.content.find(name);
        slots.filled.insert(name);
        // Given content is copied, as the same slot may be filled again, for instance inside a
        // `repeat`. Only the Slot's own children, its fallback, are moved.
        Elements content = given == slots.content.end() ? std::move(slot.children) : given->second;
        // A `slot` on the Slot itself labels the content for the piece around it, whose expandFile
        // sorts by that attribute.
        if (const LayoutAttribute* passedOn = slot.find("slot"))
            for (LayoutElement& element : content) element.set(*passedOn);
        return content;
    }

    LayoutElement usePiece(LayoutElement use) const {
        const bool byTag = use.tag != "Use";
        const std::string name = byTag ? use.tag : use.take("layout");
        const LayoutElement* file = m_finder.layout(name);
        if (!file && byTag) file = m_finder.layout(snakeCase(name));
        if (!file) throw LayoutError(use.place, fmt::format("unknown {} '{}'", byTag ? "tag" : "layout", name));
        if (use.depth >= MaxPieceNesting) throw LayoutError(file->place, fmt::format("'{}' uses itself", name));

        const std::string defaultName = byTag && use.find("script") ? use.value("script") : name;
        // Starts without values, so a piece sees its own parameters but not its user's.
        // `use.place` already holds the earlier chain, which gives places like "a:3, used at b:7,
        // used at c:2".
        Scope scope{.usedAt = ", used at " + use.place, .depth = use.depth + 1};
        LayoutElement root = expandFile(*file, std::move(use), std::move(scope));
        root.defaultName = defaultName;
        return root;
    }

    const PieceFinder& m_finder;
};

}  // namespace

LayoutElement expandLayout(const LayoutElement& root, const PieceFinder& finder) {
    return Expander(finder).expandFile(root, {}, {});
}

}  // namespace engine
