/*
 * Turns layouts written in XML into node trees. A Layout keeps its parsed source; createDetached
 * expands that source, applies the theme and lets a LayoutBuilder walk the result. For each
 * element the builder makes an ElementReader, and the functions registered in the vocabulary take
 * attributes from it until none is left unread. Links between nodes, fields and handlers go to a
 * LayoutBinder and are made in finish, once the whole tree exists. Layouts defined at run time and
 * the cached theme live in the LayoutLibrary service.
 */
#include "engine/assets/layout.h"

#include "engine/assets/layout_binder.h"
#include "engine/assets/layout_tags.h"
#include "engine/core/scenes.h"
#include "engine/core/strings.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/input.h"

namespace engine {
namespace {

using Words = std::map<std::string, LayoutWord, std::less<>>;

struct Vocabulary {
    Words tags, attributes;
};

// A local static is built on first use, so a registration that runs during static initialisation
// finds the maps ready, whatever the order of the source files.
Vocabulary& vocabulary() {
    static Vocabulary instance;
    return instance;
}

struct LayoutLibrary {
    std::map<std::string, std::shared_ptr<Layout>> defined;
    std::optional<Theme> theme;
};

// Parsed on first use and kept until Layout::define resets it, so the returned reference must not
// be held across a define. Without a layout named "theme", a default Theme is used.
const Theme& currentTheme() {
    std::optional<Theme>& theme = service<LayoutLibrary>().theme;
    if (!theme) {
        const std::shared_ptr<Layout> file = Layout::named("theme");
        theme = file ? Theme(file->source()) : Theme();
    }
    return *theme;
}

std::shared_ptr<Layout> requireLayout(const std::string& name) {
    std::shared_ptr<Layout> layout = Layout::named(name);
    if (!layout) throw std::runtime_error(fmt::format("there is no layout '{}'", name));
    return layout;
}

// The pointer given to expandLayout does not own the layout, so another owner has to keep it alive
// during the expansion. The theme comes last because it is applied to the expanded tree.
LayoutElement expand(const LayoutElement& source) {
    const auto layoutNamed = [](const std::string& name) {
        const std::shared_ptr<Layout> layout = Layout::named(name);
        return layout ? &layout->source() : nullptr;
    };
    LayoutElement root =
        expandLayout(source, {layoutNamed, [](const std::string& tag) { return vocabulary().tags.contains(tag); }});
    currentTheme().apply(root);
    return root;
}

// Without a name of its own, an element is called after the first of these texts that holds a
// word, cut at the first semicolon and freed of its class. With only click="Shop.open; Log.add"
// the node becomes "open". A word without a dot stays whole, because npos + 1 is 0.
std::string nameOf(const LayoutElement& element) {
    if (element.find("name")) return element.value("name");
    for (const std::string& text : {element.value("bind"), element.defaultName, element.value("script"),
                                    element.value("click"), element.value("change")}) {
        const std::vector<std::string_view> words = splitValues(std::string_view(text).substr(0, text.find(';')));
        if (!words.empty()) return std::string(words.front().substr(words.front().find('.') + 1));
    }
    return element.tag;
}

bool hearsPointer(const Node& node) {
    return node.tryGet<PointerHandler>() || node.tryGet<DragHandler>() || node.tryGet<DropHandler>();
}

// Expects shares from 0 to 1: (1, 0.5, 0, 1) gives "#ff8000ff". A larger share would produce three
// digits and shift the rest.
std::string hexOf(Color color) {
    std::string text = "#";
    for (const float share : {color.r, color.g, color.b, color.a})
        text += fmt::format("{:02x}", std::lround(share * 255));
    return text;
}

/// The children of a bare <Scene> are the scene's roots; any other layout is its only root.
Ref<Node> buildScene(const std::string& name) {
    const std::shared_ptr<Layout> layout = requireLayout(name);
    Ref<Node> root = layout->createDetached();
    // A Scene with a script needs its own node to carry the component, so it goes under the holder
    // like any other layout.
    if (layout->source().tag == "Scene" && !layout->source().find("script")) return root;
    const Ref<Node> holder = Node::createDetached(name);
    root->setParent(holder);
    return holder;
}

[[maybe_unused]] const bool buildsScenes = Scenes::setDefaultBuilder(buildScene);

}  // namespace

// Serves one tree: build for the root, then finish once. The binder keeps pointers to attributes
// and nodes until then, so the element tree and the nodes must outlive that call.
class LayoutBuilder {
public:
    // Depth first, in a fixed order: the element's own attributes, then its children, then the
    // actions that were put off. Children need the padding and the Box of their parent, while
    // those actions look for finished children.
    void build(const LayoutElement& element, Node& node, const Edges& parentPadding) {
        ElementReader reader(element, node, currentTheme(), m_binder);
        reporting(element, reader, [&] { readElement(element, reader, parentPadding); });
        for (const LayoutElement& child : element.children)
            build(child, *Node::create(nameOf(child), &node), reader.box.padding);
        // Cleared so that an error in a late action is reported at the element and not at
        // whichever attribute happened to be read last.
        reader.m_last = nullptr;
        for (const auto& action : reader.m_afterChildren) reporting(element, reader, action);
    }

    void finish() { m_binder.finish(); }

private:
    // Gives a plain exception its place: the attribute taken last, or the element if none was. The
    // recursion in build stays outside this wrapper, so a child's LayoutError is not wrapped again
    // by its parents.
    static void reporting(const LayoutElement& element, const ElementReader& reader,
                          const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            throw LayoutError(reader.m_last ? reader.m_last->place : element.place, error.what());
        }
    }

    void readElement(const LayoutElement& element, ElementReader& reader, const Edges& parentPadding) {
        Node& node = reader.node();
        reader.take("name");
        node.setActive(reader.get<bool>("active").value_or(true));
        vocabulary().tags.at(element.tag)(reader);
        // Runs only for attributes that the tag function has left unread, so a tag can handle the
        // same attribute in its own way first.
        for (const auto& [name, apply] : vocabulary().attributes)
            if (reader.has(name)) apply(reader);
        readBox(reader);
        // Tag and attribute functions only change reader.box; the node's Box gets the result here
        // in one piece and is then pinned within the parent's padding.
        Box& box = reader.add<Box>();
        box.edit() = reader.box;
        box.pin(parentPadding);

        while (const LayoutAttribute* classes = reader.take("script")) m_binder.addScripts(node, *classes);
        while (const LayoutAttribute* fields = reader.take("bind")) m_binder.bind(node, *fields);
        // Must follow the scripts, since one of them may be the pointer handler. Without the
        // attribute, only a node that hears the pointer gets a Graphic to be hit. With
        // hit="false", an existing Graphic is switched off, but none is added just for that.
        const std::optional<bool> hit = reader.get<bool>("hit");
        if (hit.value_or(hearsPointer(node)) || (hit && node.tryGet<Graphic>()))
            reader.add<Graphic>().hitTest = hit.value_or(true);
        // What is still unread must be a script's field or else a component's property. Script
        // fields come first, so they win over a property of the same name.
        while (!reader.m_unread.empty()) {
            const LayoutAttribute& attribute = *reader.take(reader.m_unread.front()->name);
            if (!m_binder.fillField(node, attribute) && !setProperty(node, attribute))
                throw std::invalid_argument(fmt::format("<{}> has no attribute '{}'", element.tag, attribute.name));
        }
    }

    // Sets the property on each component that has it, not just on the first. Values of names
    // ending in "color" are looked up in the theme and passed on as hex text, because setters take
    // text.
    static bool setProperty(Node& node, const LayoutAttribute& attribute) {
        bool found = false;
        for (const auto& component : node.components()) {
            const ComponentType* type = ComponentType::of(*component);
            const MemberInfo* property = type ? type->member(attribute.name) : nullptr;
            if (!property || !property->set) continue;
            const bool namesColor = toLower(attribute.name).ends_with("color");
            property->set(*component, namesColor ? hexOf(currentTheme().color(attribute.value)) : attribute.value);
            found = true;
        }
        return found;
    }

    LayoutBinder m_binder;
};

// The first registration of a name wins; a second one changes nothing and returns false.
bool registerLayoutTag(std::string name, LayoutWord build) {
    return vocabulary().tags.emplace(std::move(name), build).second;
}

bool registerLayoutAttribute(std::string name, LayoutWord apply) {
    return vocabulary().attributes.emplace(std::move(name), apply).second;
}

// Keeps pointers into the element, whose attribute list must not change while the reader is in
// use.
ElementReader::ElementReader(const LayoutElement& element, Node& node, const Theme& theme, LayoutBinder& binder)
    : m_node(node), m_theme(theme), m_binder(binder) {
    for (const LayoutAttribute& attribute : element.attributes) m_unread.push_back(&attribute);
}

Flow ElementReader::parentFlow() const {
    const Box* parent = m_node.parentNode() ? m_node.parentNode()->tryGet<Box>() : nullptr;
    return parent ? parent->style().flow : Flow::Stack;
}

bool ElementReader::has(std::string_view name) const {
    return std::ranges::count(m_unread, name, &LayoutAttribute::name) > 0;
}

// Removes only the first match, so repeated calls yield attributes of the same name one after
// another. The result points into the element and stays valid after the removal.
const LayoutAttribute* ElementReader::take(std::string_view name) {
    const auto found = std::ranges::find(m_unread, name, &LayoutAttribute::name);
    if (found == m_unread.end()) return nullptr;
    m_last = *found;
    m_unread.erase(found);
    return m_last;
}

void ElementReader::connect(std::string_view name, std::vector<BoundCall>& calls, bool givesValue) {
    if (const LayoutAttribute* handlers = take(name)) m_binder.connect(m_node, *handlers, calls, givesValue);
}

// Copies the members before adding this node, so the caller gets only those that joined earlier.
std::vector<Ref<Node>> ElementReader::joinGroup(const std::string& group) {
    std::vector<Ref<Node>> earlier = m_binder.group(group);
    m_binder.group(group).emplace_back(&m_node);
    return earlier;
}

// "4 8" becomes 4, 8, 4, 8, and "1 2 3" becomes 1, 2, 3, 2.
void ElementReader::convert(const std::string& text, Edges& target) const {
    std::vector<float> sides;
    for (const std::string_view side : splitValues(text)) sides.push_back(parseLayoutNumber(side));
    if (sides.empty() || sides.size() > 4)
        throw std::invalid_argument(fmt::format("'{}' is not one to four numbers", text));
    // As in CSS, a side that is left out repeats the opposite one.
    while (sides.size() < 4) sides.push_back(sides[sides.size() == 3 ? 1 : 0]);
    target = {sides[0], sides[1], sides[2], sides[3]};
}

void ElementReader::convert(const std::string& text, Extent& target) const {
    if (text == "fit")
        target.fit = true;
    else if (text.ends_with('%'))
        target.share = parseLayoutNumber(std::string_view(text).substr(0, text.size() - 1)) / 100;
    else
        target.fixed = parseLayoutNumber(text);
}

// The index counts within the given words: "vertical" in "horizontal vertical" is 1. Words meant
// for an enum must therefore stand in the order of its values.
std::optional<int> ElementReader::chooseIndex(std::string_view name, std::string_view words) {
    const LayoutAttribute* attribute = take(name);
    if (!attribute) return std::nullopt;
    const std::vector<std::string_view> choices = splitValues(words);
    const auto found = std::ranges::find(choices, attribute->value);
    if (found == choices.end())
        throw std::invalid_argument(fmt::format("{}=\"{}\" is none of: {}", name, attribute->value, words));
    return int(found - choices.begin());
}

std::shared_ptr<Layout> Layout::load(Bundle& bundle, const std::string& entry) {
    return std::make_shared<Layout>(assetNameOf(entry), bundle.read(entry));
}

std::shared_ptr<Layout> Layout::named(const std::string& name) {
    const auto& defined = service<LayoutLibrary>().defined;
    const auto found = defined.find(name);
    return found == defined.end() ? builtinAsset<Layout>(name) : found->second;
}

// The new layout is parsed before the entry is assigned, so bad XML leaves the earlier definition
// in place. The theme is dropped whatever the name, and is read again when next needed.
void Layout::define(const std::string& name, std::string_view xml) {
    LayoutLibrary& library = service<LayoutLibrary>();
    library.defined[name] = std::make_shared<Layout>(name, xml);
    library.theme.reset();
}

// The source is parsed with m_name, which therefore has to be declared before m_source.
Layout::Layout(std::string name, std::string_view xml)
    : m_name(std::move(name)), m_source(std::make_unique<LayoutElement>(LayoutElement::parse(xml, m_name + ".xml"))) {}

// Defined here because the unique_ptr needs the complete LayoutElement, which the header only
// declares.
Layout::~Layout() = default;

Ref<Node> Layout::create(const Ref<Node>& parent) const {
    const Ref<Node> root = createDetached();
    root->setParent(parent);
    return root;
}

Ref<Node> Layout::createDetached() const {
    const LayoutElement element = expand(*m_source);
    const LayoutAttribute* ownName = element.find("name");
    const Ref<Node> root = Node::createDetached(ownName && ownName->depth == 0 ? ownName->value : m_name);
    try {
        LayoutBuilder builder;
        builder.build(element, *root, {});
        builder.finish();
    } catch (...) {
        // Removes the half-built tree before the error goes on to the caller.
        root->destroyNow();
        throw;
    }
    return root;
}

// Built on the first call and shared by later ones, so a theme or piece defined afterwards does
// not reach it. If building throws, nothing is kept and the next call tries again.
Ref<Node> Layout::prefab() {
    if (!m_prefab) m_prefab = createDetached();
    return m_prefab;
}

Ref<Node> loadLayout(const std::string& name, const Ref<Node>& parent) { return requireLayout(name)->create(parent); }

}  // namespace engine
