#pragma once

#include <boost/describe/enum_from_string.hpp>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

// Names a component's bound fields, properties and handlers for layouts and for copying. In its .cpp:
//
//     REGISTER_COMPONENT(UI_Post, Popup_Base, m_Title, m_Rewards, m_Delay, OnClick_Receive, OnClick_Tab);
//
// The members are public. Those of the base (any registered class, or Component) are inherited.
//   Bound field:  Ref<Node>, Ref<SomeComponent>, or a vector of them. Their types must be complete here.
//   Property:     a number, bool, enum (by number; a described one also by name), string, Vec2, Vec3, Color, a vector
//                 of these, or any type with an overload of `void parseValue(std::string_view, T&)`.
//   Handler:      a member function without a parameter, or with one of a property's type or a Ref.

namespace engine {

/// Which copy stands for which original while a template is copied.
class CloneMap {
public:
    void add(const Object& original, Object& copy) { m_copies[&original] = &copy; }
    /// A reference to something outside the template stays as it is.
    template <class T>
    Ref<T> operator()(const Ref<T>& original) const {
        return static_cast<T*>(copyOf(original.get()));
    }
    template <class T>
    std::vector<Ref<T>> operator()(std::vector<Ref<T>> list) const {
        for (Ref<T>& entry : list) entry = (*this)(entry);
        return list;
    }

private:
    Object* copyOf(Object* original) const;

    std::unordered_map<const Object*, Object*> m_copies;
};

// Each throws on a text that is no such value. Numbers in a list or vector are parted by commas or spaces.
void parseValue(std::string_view text, std::string& value);
void parseValue(std::string_view text, bool& value);
void parseValue(std::string_view text, double& value);
void parseValue(std::string_view text, Vec2& value);
void parseValue(std::string_view text, Vec3& value);
void parseValue(std::string_view text, Color& value);
long long parseWholeValue(std::string_view text);
std::vector<std::string_view> splitValues(std::string_view text);

template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
void parseValue(std::string_view text, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        double wide = 0;
        parseValue(text, wide);
        value = static_cast<T>(wide);
    } else {
        if constexpr (boost::describe::has_describe_enumerators<T>::value)
            if (boost::describe::enum_from_string(std::string(text).c_str(), value)) return;
        value = static_cast<T>(parseWholeValue(text));
    }
}

template <class T>
void parseValue(std::string_view text, std::vector<T>& values) {
    values.clear();
    for (const std::string_view piece : splitValues(text)) {
        T value{};
        parseValue(piece, value);
        values.push_back(std::move(value));
    }
}

/// What a handler's parameter is filled from: the text for a value, the node for a Ref.
struct HandlerArgument {
    std::string text;
    Ref<Node> node;
};

struct MemberInfo {
    enum class Kind { Reference, List, Property, Handler };

    std::string_view name;
    Kind kind = Kind::Property;
    bool optional = false;
    /// Reference and List: sets or appends the node, or its component of the field's type. False when it has none.
    bool (*bind)(Component&, Node&) = nullptr;
    /// Reference to a component: whether this one is of the field's type.
    bool (*accepts)(const Component&) = nullptr;
    /// Property.
    void (*set)(Component&, std::string_view) = nullptr;
    /// Property: its type, and where a component keeps it.
    const std::type_info* valueType = nullptr;
    void* (*address)(Component&) = nullptr;
    /// All but Handler.
    void (*copy)(Component& to, const Component& from, const CloneMap&) = nullptr;
    /// Handler.
    void (*call)(Component&, const HandlerArgument&) = nullptr;
    /// Handler with a value parameter: throws when the text does not fit it. Null for other handlers.
    void (*checkArgument)(std::string_view) = nullptr;
};

struct ComponentType {
    std::string_view name;
    const std::type_info* type = nullptr;
    const std::type_info* baseType = nullptr;
    /// Null for an abstract class.
    std::shared_ptr<Component> (*create)() = nullptr;
    std::vector<MemberInfo> ownMembers;

    /// By the name without its namespace; null when there is none.
    static const ComponentType* named(std::string_view name);
    static const ComponentType* of(const Component& component);
    static bool add(ComponentType type);
    static bool markOptional(const std::type_info& type, std::string_view names);

    /// Inherited members too; null when there is none.
    const MemberInfo* member(std::string_view memberName) const;
    std::vector<const MemberInfo*> members() const;
};

/// Copies a subtree under `parent` (without one, as a root). The copy's name ends in "(Clone)", it keeps the
/// template's local placement and active flag, and references inside the template point into the copy. Only
/// registered members and what `copyFrom` takes are copied.
Ref<Node> instantiate(const Ref<Node>& original, const Ref<Node>& parent = {});

/// Copies the component's node and gives the copy's component.
template <std::derived_from<Component> T>
Ref<T> instantiate(const Ref<T>& original, const Ref<Node>& parent = {}) {
    return instantiate(original->node(), parent)->template get<T>();
}

namespace detail {

template <class T>
constexpr bool IsRef = false;
template <class T>
constexpr bool IsRef<Ref<T>> = true;
template <class T>
constexpr bool IsRefList = false;
template <class T>
constexpr bool IsRefList<std::vector<Ref<T>>> = true;

template <class T>
bool bindTo(Ref<T>& field, Node& node) {
    if constexpr (std::is_same_v<T, Node>) {
        field = &node;
    } else {
        field = node.tryGet<T>();
    }
    return static_cast<bool>(field);
}

template <class T>
bool bindTo(std::vector<Ref<T>>& field, Node& node) {
    return bindTo(field.emplace_back(), node);
}

template <class T>
bool accepts(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

template <auto Member, class Class, class Field>
    requires(!std::is_function_v<Field>)
void describe(MemberInfo& info, Field Class::*) {
    info.copy = [](Component& to, const Component& from, [[maybe_unused]] const CloneMap& copies) {
        const Field& source = static_cast<const Class&>(from).*Member;
        if constexpr (IsRef<Field> || IsRefList<Field>) {
            static_cast<Class&>(to).*Member = copies(source);
        } else {
            static_cast<Class&>(to).*Member = source;
        }
    };
    if constexpr (IsRef<Field> || IsRefList<Field>) {
        info.kind = IsRef<Field> ? MemberInfo::Kind::Reference : MemberInfo::Kind::List;
        info.bind = [](Component& owner, Node& node) { return bindTo(static_cast<Class&>(owner).*Member, node); };
        if constexpr (IsRef<Field>) info.accepts = accepts<std::remove_pointer_t<decltype(Field().get())>>;
    } else {
        info.valueType = &typeid(Field);
        info.address = [](Component& owner) -> void* { return &(static_cast<Class&>(owner).*Member); };
        info.set = [](Component& owner, std::string_view text) {
            parseValue(text, static_cast<Class&>(owner).*Member);
        };
    }
}

template <class Value>
Value argumentAs(const HandlerArgument& argument) {
    Value value{};
    if constexpr (IsRef<Value>) {
        bindTo(value, *argument.node);
    } else {
        parseValue(argument.text, value);
    }
    return value;
}

template <auto Member, class Class, class Result, class... Parameter>
void describe(MemberInfo& info, Result (Class::*)(Parameter...)) {
    static_assert(sizeof...(Parameter) <= 1, "a handler takes at most one argument");
    static_assert(!std::is_same_v<Result, Routine>, "a routine needs a handler that starts it");
    info.kind = MemberInfo::Kind::Handler;
    info.call = [](Component& owner, [[maybe_unused]] const HandlerArgument& argument) {
        (static_cast<Class&>(owner).*Member)(argumentAs<std::decay_t<Parameter>>(argument)...);
    };
    if constexpr ((!IsRef<std::decay_t<Parameter>> || ...))
        info.checkArgument = [](std::string_view text) {
            (argumentAs<std::decay_t<Parameter>>({std::string(text)}), ...);
        };
}

template <auto Member, class Class, class Result, class... Parameter>
void describe(MemberInfo& info, Result (Class::*)(Parameter...) const) {
    describe<Member>(info, static_cast<Result (Class::*)(Parameter...)>(nullptr));
}

template <auto Member>
MemberInfo member(std::string_view name) {
    MemberInfo info{.name = name};
    describe<Member>(info, Member);
    return info;
}

template <class Class, class Base>
bool registerComponent(std::string_view name, std::initializer_list<MemberInfo> members) {
    static_assert(std::is_base_of_v<Base, Class>);
    ComponentType type{name, &typeid(Class), &typeid(Base), nullptr, members};
    if constexpr (std::is_default_constructible_v<Class>)
        type.create = [] { return std::shared_ptr<Component>(static_cast<Component*>(new Class())); };
    return ComponentType::add(std::move(type));
}

}  // namespace detail
}  // namespace engine

#define ENGINE_JOIN_NOW(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_NOW(a, b)
#define ENGINE_PARENS ()
#define ENGINE_RESCAN4(...) __VA_ARGS__
#define ENGINE_RESCAN3(...) ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(ENGINE_RESCAN4(__VA_ARGS__))))
#define ENGINE_RESCAN2(...) ENGINE_RESCAN3(ENGINE_RESCAN3(ENGINE_RESCAN3(ENGINE_RESCAN3(__VA_ARGS__))))
#define ENGINE_RESCAN1(...) ENGINE_RESCAN2(ENGINE_RESCAN2(ENGINE_RESCAN2(ENGINE_RESCAN2(__VA_ARGS__))))
#define ENGINE_RESCAN(...) ENGINE_RESCAN1(ENGINE_RESCAN1(__VA_ARGS__))
#define ENGINE_MEMBERS_AGAIN() ENGINE_MEMBERS
#define ENGINE_MEMBERS(Class, name, ...) \
    ::engine::detail::member<&Class::name>(#name), __VA_OPT__(ENGINE_MEMBERS_AGAIN ENGINE_PARENS(Class, __VA_ARGS__))

#define REGISTER_COMPONENT(Class, Base, ...)                                  \
    [[maybe_unused]] static const bool ENGINE_JOIN(registered, __COUNTER__) = \
        ::engine::detail::registerComponent<Class, Base>(                     \
            #Class, {__VA_OPT__(ENGINE_RESCAN(ENGINE_MEMBERS(Class, __VA_ARGS__)))})

/// After REGISTER_COMPONENT: the bound fields that a layout may leave empty.
#define OPTIONAL_FIELDS(Class, ...)                                         \
    [[maybe_unused]] static const bool ENGINE_JOIN(optional, __COUNTER__) = \
        ::engine::ComponentType::markOptional(typeid(Class), #__VA_ARGS__)
