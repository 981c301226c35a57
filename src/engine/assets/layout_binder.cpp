/*
 * Joins scripts, fields and handlers to the nodes of a layout. While the tree is built, addScripts
 * attaches components at once, whereas bind, fillField and connect mostly queue steps, since the
 * nodes they refer to may not exist yet. The finish call runs those steps in order and then fills
 * or reports the fields that are still unbound. Queued steps hold references to nodes, attributes
 * and call lists, all of which must stay in place until then.
 */
#include "engine/assets/layout_binder.h"

#include "engine/core/strings.h"

namespace engine {
namespace {

using NodeTest = std::function<bool(const Node&)>;

// The message carries no place; the caller adds it, either finish for a queued step or the layout
// builder for work done at once.
template <class... Args>
[[noreturn]] void refuse(fmt::format_string<Args...> format, Args&&... args) {
    throw std::invalid_argument(fmt::format(format, std::forward<Args>(args)...));
}

bool isField(const MemberInfo* info) { return info && info->bind; }

// Tests the node itself first, then each child's whole subtree in order, so a deep match under the
// first child beats a direct second child.
Node* firstBelow(Node& node, const NodeTest& test) {
    if (test(node)) return &node;
    for (const auto& child : node.childNodes())
        if (Node* found = firstBelow(*child, test)) return found;
    return nullptr;
}

/// Looks below the node, then below its parent, and so on outwards.
Node* nearestNode(Node& start, const NodeTest& test) {
    for (Node* level = &start; level; level = level->parentNode())
        if (Node* found = firstBelow(*level, test)) return found;
    return nullptr;
}

}  // namespace

void LayoutBinder::addScripts(Node& node, const LayoutAttribute& classes) {
    for (const std::string_view name : splitValues(classes.value)) {
        const ComponentType* type = ComponentType::named(name);
        if (!type || !type->create) refuse("unknown script '{}'", name);
        const std::shared_ptr<Component> component = type->create();
        node.attach(component);
        // The list keeps its entries at fixed addresses while it grows, which the pointers stored
        // here and in queued steps depend on.
        m_scriptsByNode[&node].push_back(&m_scripts.emplace_back(&node, component.get(), type, &classes));
    }
}

void LayoutBinder::bind(Node& node, const LayoutAttribute& fields) {
    m_steps.push_back({&fields, [this, &node, &fields] {
                           for (const std::string_view name : splitValues(fields.value))
                               assign(findMember(node, fields, name, false), node);
                       }});
}

// Whether the field exists is settled at once, because the builder otherwise tries component
// properties. Only the search for the referenced nodes waits.
bool LayoutBinder::fillField(Node& node, const LayoutAttribute& field) {
    Script* script = scriptOn(node, [&](const Script& own) { return isField(own.type->member(field.name)); });
    if (!script) return false;
    const Member member{script, script->type->member(field.name)};
    m_steps.push_back({&field, [this, &node, &field, member] {
                           // The value "none" assigns nothing, yet the field is still marked as
                           // bound below, so completeFields does not complain about it.
                           if (field.value != "none")
                               for (const std::string_view reference : splitValues(field.value))
                                   assign(member, findNode(node, reference));
                           member.script->bound.insert(member.info);
                       }});
    return true;
}

void LayoutBinder::connect(Node& node, const LayoutAttribute& handlers, std::vector<BoundCall>& calls,
                           bool givesValue) {
    m_steps.push_back({&handlers, [this, &node, &handlers, &calls, givesValue] {
                           for (const std::string& text : split(handlers.value, ';'))
                               if (!trim(text).empty()) calls.push_back(findCall(node, handlers, text, givesValue));
                       }});
}

// Fields are completed only after the last step, when the bound sets are final; earlier, a field
// could be filled from above although a later step names its node.
void LayoutBinder::finish() {
    for (const Step& step : m_steps) {
        try {
            step.run();
        } catch (const std::exception& error) {
            throw LayoutError(step.attribute->place, error.what());
        }
    }
    for (Script& script : m_scripts) completeFields(script);
}

LayoutBinder::Script* LayoutBinder::scriptOn(const Node& node, const ScriptTest& test) {
    const auto own = m_scriptsByNode.find(&node);
    if (own == m_scriptsByNode.end()) return nullptr;
    const auto found = std::ranges::find_if(own->second, [&](const Script* script) { return test(*script); });
    return found == own->second.end() ? nullptr : *found;
}

LayoutBinder::Script* LayoutBinder::scriptAbove(const Node& start, const ScriptTest& test) {
    for (const Node* node = &start; node; node = node->parentNode())
        if (Script* found = scriptOn(*node, test)) return found;
    return nullptr;
}

// Splits "Shop.buy" into class and member; without a dot the class is empty and fits any script.
// The search climbs from the start node. Only a name with a class may go on to scripts elsewhere
// in the tree, since a bare member name could match unrelated ones.
LayoutBinder::Member LayoutBinder::findMember(Node& start, const LayoutAttribute& attribute, std::string_view name,
                                              bool handler) {
    const size_t dot = name.find('.');
    const std::string_view className = dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
    const std::string_view memberName = name.substr(dot + 1);
    const auto declares = [&](const Script& script) {
        const MemberInfo* info = script.type->member(memberName);
        return info && (handler ? info->call != nullptr : isField(info)) &&
               (className.empty() || script.type->name == className);
    };
    // Scripts written at the attribute's depth or a lower one go first, even if a deeper one sits
    // nearer. The second climb drops that condition.
    Script* script =
        scriptAbove(start, [&](const Script& own) { return own.written->depth <= attribute.depth && declares(own); });
    if (!script) script = scriptAbove(start, declares);
    if (!script && !className.empty())
        if (const Node* holder = nearestNode(start, [&](const Node& node) { return scriptOn(node, declares); }))
            script = scriptOn(*holder, declares);
    if (!script) refuse("no script here registers the {} '{}'", handler ? "handler" : "field", name);
    return {script, script->type->member(memberName)};
}

// For "@Panel/Title/Icon" the nearest node called Panel is found first, and "Title/Icon" is then
// looked up from it. A lone "@" means the start node.
Node& LayoutBinder::findNode(Node& start, std::string_view reference) {
    if (!reference.starts_with('@')) refuse("expected '@Name' or 'none', not '{}'", reference);
    if (reference == "@") return start;
    const size_t slash = reference.find('/');
    const std::string_view name = reference.substr(0, slash).substr(1);
    const NodeTest isCalled = [&](const Node& node) {
        // A node also answers to the class name of a script on it, whatever the node itself is
        // called.
        return node.name == name || scriptOn(node, [&](const Script& script) { return script.type->name == name; });
    };
    Node* found = nearestNode(start, isCalled);
    if (found && slash != std::string_view::npos) found = found->find(reference.substr(slash + 1)).get();
    if (!found) refuse("there is no node '{}'", reference);
    return *found;
}

// In "buy(3)" the bracket is at 3 and the length is 6, so one character from position 4 is the
// argument. Without brackets, an event that gives a value skips the check, as there is no fixed
// text to test. An argument starting with "@" replaces the node instead.
BoundCall LayoutBinder::findCall(Node& node, const LayoutAttribute& attribute, std::string_view text, bool givesValue) {
    text = trim(text);
    const size_t open = text.find('(');
    const bool fixed = open != std::string_view::npos;
    if (fixed && !text.ends_with(')')) refuse("')' is missing in '{}'", text);
    const auto [script, info] = findMember(node, attribute, trim(text.substr(0, open)), true);

    HandlerArgument argument{.node = &node};
    if (fixed) argument.text = trim(text.substr(open + 1, text.size() - open - 2));
    if (argument.text.starts_with('@'))
        argument.node = &findNode(node, argument.text);
    else if (info->checkArgument && (fixed || !givesValue))
        info->checkArgument(argument.text);
    return {script->component, info, std::move(argument)};
}

// A second node for a field of kind Reference is refused; other kinds are passed each node in
// turn.
void LayoutBinder::assign(const Member& field, Node& node) {
    const auto [script, info] = field;
    if (!script->bound.insert(info).second && info->kind == MemberInfo::Kind::Reference)
        refuse("{}.{} is bound twice", script->type->name, info->name);
    if (!info->bind(*script->component, node))
        refuse("'{}' has no component of the type of {}.{}", node.name, script->type->name, info->name);
}

// Fills a required field from the nearest script, on the same node or above, whose component it
// accepts, leaving out the script itself. Fields that find none are gathered, so one error lists
// them all.
void LayoutBinder::completeFields(Script& script) {
    std::vector<std::string> unbound;
    for (const MemberInfo* info : script.type->members()) {
        if (!isField(info) || info->optional || script.bound.contains(info)) continue;
        const Script* owner = scriptAbove(*script.node, [&](const Script& other) {
            return &other != &script && info->accepts && info->accepts(*other.component);
        });
        if (owner)
            info->bind(*script.component, *owner->node);
        else
            unbound.emplace_back(info->name);
    }
    if (!unbound.empty())
        throw LayoutError(script.written->place,
                          fmt::format("{} leaves unbound: {}", script.type->name, join(unbound, ", ")));
}

}  // namespace engine
