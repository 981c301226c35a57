/*
 * Copies a value between two component members that are named by strings, converting it on the
 * way. APropertyReference turns a name into a pair of read and write functions, first among the
 * widget properties and then among the registered ones, and keeps them until its target or name
 * changes. APropertyBinding resolves its references on creation, copies once at start, and then
 * repeats the copy at the moment that `update` selects.
 */
#include "ui/property_binding.h"

#include "engine/core/format.h"
#include "engine/core/numbers.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include <boost/core/demangle.hpp>
#include <boost/mp11/algorithm.hpp>

REGISTER_COMPONENT(APropertyBinding, Component, direction, update, sourceNode, targetNode, sourceMember, targetMember,
                   UpdateTarget);

namespace {

using Value = APropertyReference::Value;
using Type = APropertyReference::Type;
using Member = APropertyReference::Member;

// Relies on Type listing the alternatives in Value's order: std::string is at index 5, and so is
// Type::String. A new type must go in the same place in both.
template <class T>
constexpr Type TypeOf = Type(boost::mp11::mp_find<Value, T>::value);

Type typeOf(const Value& value) { return Type(value.index()); }

/// The empty value reaches a member as its type's own empty value: 0, false, "" or zeros, for a colour too (whose own
/// default is opaque white).
template <class T>
T written(const Value& value) {
    // Throws if the value holds another type, so it has to be converted first, as
    // APropertyReference::Set does.
    if (!std::holds_alternative<std::monostate>(value)) return std::get<T>(value);
    if constexpr (std::is_same_v<T, Color>) return Color{0, 0, 0, 0};
    return T{};
}

std::optional<Member> registeredProperty(Component& component, std::string_view name) {
    const ComponentType* type = ComponentType::of(component);
    const MemberInfo* info = type ? type->member(name) : nullptr;
    std::optional<Member> found;
    if (!info || !info->address) return found;
    // Tries each alternative of Value against the member's type. A member of a type that Value
    // can't hold matches none, and `found` stays empty.
    boost::mp11::mp_for_each<Value>([&]<class T>(const T&) {
        if (*info->valueType != typeid(T)) return;
        T* field = static_cast<T*>(info->address(component));
        // Both functions keep a raw pointer into the component, so they must not outlive it. Get
        // and Set check the target before they use them.
        found = {TypeOf<T>, [field] { return Value(*field); }, [field](const Value& to) { *field = written<T>(to); }};
    });
    return found;
}

template <class Widget, class Result, class Write>
std::optional<Member> accessor(Component& component, Result (Widget::*read)() const, Write write) {
    using T = std::decay_t<Result>;
    auto* widget = dynamic_cast<Widget*>(&component);
    // Another kind of component is no error: Cache then looks for a registered property of the
    // same name.
    if (!widget) return std::nullopt;
    return Member{TypeOf<T>, [=] { return Value((widget->*read)()); },
                  [=](const Value& to) { std::invoke(write, *widget, written<T>(to)); }};
}

std::optional<Member> widgetProperty(Component& component, std::string_view name) {
    if (name == "text") return accessor(component, &Text::text, &Text::setText);
    if (name == "value") return accessor(component, &Slider::value, [](Slider& bar, float to) { bar.setValue(to); });
    if (name == "isOn") return accessor(component, &Toggle::isOn, [](Toggle& toggle, bool to) { toggle.setOn(to); });
    if (name == "fillAmount") return accessor(component, &Image::fillAmount, &Image::setFillAmount);
    if (name == "color") return accessor(component, &Drawable::color, &Drawable::setColor);
    if (name == "alpha") return accessor(component, &FadeGroup::alpha, &FadeGroup::setAlpha);
    return std::nullopt;
}

struct AsText {
    // Reached only through the static Convert. APropertyReference::Set passes the empty value on
    // unconverted, so a text member gets "" and not "null".
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(Vec2 point) const { return fmt::format("({:.1f}, {:.1f})", point.x, point.y); }
    std::string operator()(Vec3 point) const { return logText(point); }
    std::string operator()(Color c) const {
        return fmt::format("({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
    }
    std::string operator()(const auto& value) const { return toText(value); }
};

// Bool is left out, so it converts to text but not to or from a number.
bool isNumber(Type type) { return type == Type::Int || type == Type::Float || type == Type::Double; }

std::optional<double> numberOf(const Value& value, Type wanted) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return wanted == Type::Int ? std::optional<double>(tryParseInt(*text)) : tryParseDouble(*text);
    }
    if (const auto* whole = std::get_if<int>(&value)) return *whole;
    if (const auto* single = std::get_if<float>(&value)) return *single;
    // Only a double can be left here, because Convert lets through no types but text and the three
    // numbers.
    return std::get<double>(value);
}

// Components are tried in the node's order. The reference comes back with its member already
// looked up; a name that no component has throws, so a mistyped layout fails at creation.
APropertyReference referenceOn(const Node& node, const std::string& member) {
    for (const auto& component : node.components()) {
        if (APropertyReference reference(component.get(), member); reference.Cache()) return reference;
    }
    throw std::invalid_argument(node.path() + " has no member " + member);
}

}  // namespace

void APropertyReference::Set(Ref<Component> target, std::string name) {
    mTarget = std::move(target);
    mName = std::move(name);
    // Without this, the old target's member would still be read and written.
    Reset();
}

bool APropertyReference::Cache() {
    Reset();
    if (isValid()) mProperty = widgetProperty(*mTarget, mName);
    if (isValid() && !mProperty) mProperty = registeredProperty(*mTarget, mName);
    return mProperty.has_value();
}

Value APropertyReference::Get() { return findMember() ? mProperty->read() : Value(); }

bool APropertyReference::Set(Value value) {
    if (!findMember()) return false;
    // After this the value has exactly the member's type, which `written` needs. The empty value
    // skips it, as every member type has an empty form.
    if (typeOf(value) != Type::Void && !Convert(value)) {
        Debug::LogError("Unable to convert ", typeOf(value), " to ", mProperty->type);
        return false;
    }
    mProperty->write(value);
    return true;
}

bool APropertyReference::Convert(Value& value) {
    if (!mTarget) return false;
    if (typeOf(value) == Type::Void) return GetPropertyType() == Type::String;
    return Convert(value, GetPropertyType());
}

// Tells only whether a conversion may be tried: text to a number passes here, yet still fails in
// the other overload if it doesn't parse.
bool APropertyReference::Convert(Type from, Type to) {
    return from == to || to == Type::String || (isNumber(to) && (isNumber(from) || from == Type::String));
}

bool APropertyReference::Convert(Value& value, Type to) {
    if (!Convert(typeOf(value), to)) return false;
    if (typeOf(value) == to) return true;
    if (to == Type::String) {
        value = std::visit(AsText(), value);
        return true;
    }
    const std::optional<double> number = numberOf(value, to);
    // Text that is no number ends here, before `value` is touched.
    if (!number) return false;
    value = to == Type::Int ? Value(roundToInt(*number)) : to == Type::Float ? Value(float(*number)) : Value(*number);
    return true;
}

// A null `other` equals a reference that lacks a target or a name. Only target and name are
// compared, not the member looked up.
bool APropertyReference::Equals(const APropertyReference* other) const {
    return other ? mTarget == other->mTarget && mName == other->mName : !isValid();
}

std::string APropertyReference::ToString(const Ref<Component>& component, const std::string& property) {
    if (!component) return "";
    const Component& owner = *component;
    const std::string type = boost::core::demangle(typeid(owner).name());
    // Cuts the namespaces off: "engine::Slider" with "value" gives "Slider.value". Without a colon
    // rfind gives npos, and npos + 1 is 0, so the whole name stays.
    return type.substr(type.rfind(':') + 1) + "." + (property.empty() ? "[property]" : property);
}

void APropertyBinding::onCreate() {
    // Without a node, a reference that code has set beforehand is kept.
    if (sourceNode) source = referenceOn(*sourceNode, sourceMember);
    if (targetNode) target = referenceOn(*targetNode, targetMember);
}

void APropertyBinding::onStart() {
    UpdateTarget();
    // The copy above is the only one for Once; disabling stops the component's updates.
    if (update == UpdateCondition::Once) setEnabled(false);
}

void APropertyBinding::updateOn(UpdateCondition condition) {
    if (update == condition) UpdateTarget();
}

void APropertyBinding::UpdateTarget() {
    if (!source.isValid() || !target.isValid()) return;
    if (direction == Direction::SourceUpdatesTarget) {
        target.Set(source.Get());
    } else if (direction == Direction::TargetUpdatesSource) {
        source.Set(target.Get());
    } else if (source.GetPropertyType() == target.GetPropertyType() && !passChange(source, target)) {
        // Reached when the source still equals mLastValue. If both were 5 and the target became 7,
        // the source gets 7 here. If both changed, the source wins. Equal types are required
        // because one mLastValue is compared with both sides, and an int 1 never equals a float 1.
        passChange(target, source);
    }
}

// mLastValue starts out empty, so in the first two-way update a source that has a value is passed
// to the target.
bool APropertyBinding::passChange(APropertyReference& from, APropertyReference& to) {
    const Value value = from.Get();
    if (value == mLastValue) return false;
    to.Set(mLastValue = value);
    return true;
}
