/*
 * Keeps the table of component classes that registration fills, parses text into member values,
 * and copies node trees with the help of both the table and a map of copies. Copying takes two
 * passes: the first rebuilds nodes and components and notes which copy stands for which original,
 * the second fills the fields, so a reference may point to any place in the template. Member
 * lookups climb from a class to its base through the same table.
 */
#include "engine/core/registry.h"

#include <boost/core/demangle.hpp>
#include <charconv>
#include <typeindex>

namespace engine {
namespace {

// The names and pointers in byName lead into the entries of byType. An unordered_map keeps its
// elements in place when it grows, so they stay valid as long as no entry is erased.
struct Registry {
    std::unordered_map<std::type_index, ComponentType> byType;
    std::unordered_map<std::string_view, const ComponentType*> byName;
};

// Built on first use, because registrations run during static initialization, where the order
// between .cpp files is not fixed.
Registry& registry() {
    static Registry instance;
    return instance;
}

const ComponentType* findType(const std::type_info& type) {
    const auto found = registry().byType.find(type);
    return found == registry().byType.end() ? nullptr : &found->second;
}

[[noreturn]] void refuse(std::string_view text, std::string_view wanted) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, wanted));
}

template <class Number>
Number parseNumber(std::string_view text, std::string_view wanted) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: as a whole number "3.5" stops at the point and is
    // refused, as is a value out of range.
    if (error != std::errc() || end != text.data() + text.size()) refuse(text, wanted);
    return value;
}

/// One number stands for every axis.
Vec3 parseAxes(std::string_view text, size_t most) {
    std::vector<float> axes;
    parseValue(text, axes);
    if (axes.empty() || axes.size() > most) refuse(text, "a vector");
    if (axes.size() == 1) return Vec3::all(axes[0]);
    // A missing third axis is 0, so "4 5" gives (4, 5, 0), while a lone "4" has already become (4,
    // 4, 4).
    return {axes[0], axes[1], axes.size() > 2 ? axes[2] : 0};
}

using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

void copyStructure(const Node& original, Node& copy, CloneMap& copies, ComponentPairs& pairs) {
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.setActive(original.activeSelf());
    copies.add(original, copy);
    for (const auto& component : original.components()) {
        const ComponentType* type = ComponentType::of(*component);
        const Component& source = *component;
        // A class that is abstract or has no default constructor is registered without `create`,
        // so it is refused here too.
        if (!type || !type->create)
            throw std::logic_error(fmt::format("{} of {} is not registered, so it cannot be copied",
                                               boost::core::demangle(typeid(source).name()), original.path()));
        const std::shared_ptr<Component> made = type->create();
        made->setEnabled(source.enabled());
        copy.attach(made);
        copies.add(source, *made);
        pairs.emplace_back(&source, made.get());
    }
    copy.copyPlacement(original);
    for (const auto& child : original.childNodes())
        copyStructure(*child, *Node::create(child->name, &copy), copies, pairs);
}

}  // namespace

// Null is never in the map, so an empty reference stays empty.
Object* CloneMap::copyOf(Object* original) const {
    const auto found = m_copies.find(original);
    return found == m_copies.end() ? original : found->second;
}

void parseValue(std::string_view text, std::string& value) { value = text; }

void parseValue(std::string_view text, bool& value) {
    if (text != "true" && text != "false") refuse(text, "true or false");
    value = text == "true";
}

void parseValue(std::string_view text, double& value) { value = parseNumber<double>(text, "a number"); }

void parseValue(std::string_view text, Vec2& value) { value = parseAxes(text, 2).xy(); }

void parseValue(std::string_view text, Vec3& value) { value = parseAxes(text, 3); }

void parseValue(std::string_view text, Color& value) { value = Color::parse(text); }

long long parseWholeValue(std::string_view text) { return parseNumber<long long>(text, "a whole number"); }

std::vector<std::string_view> splitValues(std::string_view text) {
    constexpr std::string_view Separators = ", \t\r\n";
    std::vector<std::string_view> pieces;
    for (size_t at = text.find_first_not_of(Separators); at != std::string_view::npos;) {
        const size_t end = text.find_first_of(Separators, at);
        // Without a further separator `end` is npos: substr then cuts at the end of the text, and
        // the next search ends the loop. The pieces point into `text`, which must outlive them.
        pieces.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(Separators, end);
    }
    return pieces;
}

const ComponentType* ComponentType::named(std::string_view name) {
    const auto found = registry().byName.find(name);
    return found == registry().byName.end() ? nullptr : found->second;
}

// Looks up the exact class of the object; an unregistered class gives null even when its base is
// registered.
const ComponentType* ComponentType::of(const Component& component) { return findType(typeid(component)); }

bool ComponentType::add(ComponentType type) {
    // "game::UI_Post" becomes "UI_Post". Without a colon rfind gives npos, which wraps to 0 when 1
    // is added, so nothing is cut.
    type.name.remove_prefix(type.name.rfind(':') + 1);
    const std::type_index key = *type.type;
    const ComponentType& stored = registry().byType.try_emplace(key, std::move(type)).first->second;
    // Also fails for a class registered twice, and for two classes whose names differ only in
    // their namespace.
    if (!registry().byName.emplace(stored.name, &stored).second)
        throw std::logic_error(fmt::format("two components are registered as {}", stored.name));
    return true;
}

bool ComponentType::markOptional(const std::type_info& type, std::string_view names) {
    // Throws when the class is not registered yet, so this must run after `add`.
    std::vector<MemberInfo>& members = registry().byType.at(type).ownMembers;
    for (const std::string_view name : splitValues(names)) {
        const auto found = std::ranges::find(members, name, &MemberInfo::name);
        if (found == members.end()) refuse(name, "a registered field");
        found->optional = true;
    }
    return true;
}

const MemberInfo* ComponentType::member(std::string_view memberName) const {
    // Starts at the class itself, so its own member hides an inherited one of the same name. The
    // climb ends at the first base that is not registered.
    for (const ComponentType* level = this; level; level = findType(*level->baseType))
        for (const MemberInfo& info : level->ownMembers)
            if (info.name == memberName) return &info;
    return nullptr;
}

std::vector<const MemberInfo*> ComponentType::members() const {
    std::vector<const MemberInfo*> all;
    for (const ComponentType* level = this; level; level = findType(*level->baseType))
        for (const MemberInfo& info : level->ownMembers) all.push_back(&info);
    return all;
}

Ref<Node> instantiate(const Ref<Node>& original, const Ref<Node>& parent) {
    const Ref<Node> copy = Node::createDetached(original->name + "(Clone)");
    try {
        CloneMap copies;
        ComponentPairs pairs;
        copyStructure(*original, *copy, copies, pairs);
        for (const auto& [source, made] : pairs) {
            // The type is not null here, since copyStructure has thrown for any unregistered
            // component.
            for (const MemberInfo* info : ComponentType::of(*source)->members())
                if (info->copy) info->copy(*made, *source, copies);
            // Comes after the registered members, so it sees them filled and may replace them.
            made->copyFrom(*source, copies);
        }
    } catch (...) {
        copy->destroyNow();
        throw;
    }
    // Done last, so a copy that failed halfway never gets under the parent.
    copy->setParent(parent);
    return copy;
}

}  // namespace engine
