#pragma once

#include "app/prelude.h"

#include <optional>
#include <variant>

/// Names one member of a component: a registered property, or the text, value, isOn, fillAmount, alpha or color of
/// one of the engine's widgets.
class APropertyReference {
public:
    /// The first alternative is the empty value.
    using Value = std::variant<std::monostate, bool, int, float, double, std::string, Vec2, Vec3, Color>;
    /// In the order of Value's alternatives.
    enum class Type { Void, Bool, Int, Float, Double, String, Vector2, Vector3, Color };
    BOOST_DESCRIBE_NESTED_ENUM(Type, Void, Bool, Int, Float, Double, String, Vector2, Vector3, Color)

    struct Member {
        Type type;
        std::function<Value()> read;
        std::function<void(const Value&)> write;
    };

    APropertyReference() = default;
    APropertyReference(Ref<Component> target, std::string fieldName) { Set(std::move(target), std::move(fieldName)); }

    const Ref<Component>& target() const { return mTarget; }
    const std::string& name() const { return mName; }
    bool isValid() const { return mTarget && !mName.empty(); }
    bool isEnabled() const { return mTarget && mTarget->enabled(); }

    void Set(Ref<Component> target, std::string name);
    void Clear() { Set({}, {}); }
    /// Forgets the member that was looked up.
    void Reset() { mProperty.reset(); }
    bool Cache();

    Value Get();
    /// Converts the value to the member's type. Whether it was written.
    bool Set(Value value);
    Type GetPropertyType() { return findMember() ? mProperty->type : Type::Void; }

    /// To the member's type. The empty value stays empty, and passes only for a text member, the one kind that may
    /// hold nothing.
    bool Convert(Value& value);
    /// Leaves the value alone when it fails. Halves round to the even neighbour.
    static bool Convert(Value& value, Type to);
    static bool Convert(Type from, Type to);

    bool Equals(const APropertyReference* other) const;
    size_t GetHashCode() const { return std::hash<std::string_view>()("PropertyBinding"); }
    std::string ToString() const { return ToString(mTarget, mName); }
    static std::string ToString(const Ref<Component>& component, const std::string& property);

private:
    bool findMember() { return isValid() && (mProperty || Cache()); }

    Ref<Component> mTarget;
    std::string mName;
    std::optional<Member> mProperty;
};

struct APropertyBindingData {
    APropertyReference source, target;
    APropertyReference::Value mLastValue;
};

/// Copies one member into another.
class APropertyBinding : public Component, public APropertyBindingData {
public:
    enum class Direction { SourceUpdatesTarget, TargetUpdatesSource, BiDirectional };
    enum class UpdateCondition { Once, EveryFrame, EveryLateFrame, EveryFixedStep };
    BOOST_DESCRIBE_NESTED_ENUM(Direction, SourceUpdatesTarget, TargetUpdatesSource, BiDirectional)
    BOOST_DESCRIBE_NESTED_ENUM(UpdateCondition, Once, EveryFrame, EveryLateFrame, EveryFixedStep)

    Direction direction = Direction::SourceUpdatesTarget;
    UpdateCondition update = UpdateCondition::EveryFrame;
    /// How a layout fills `source` and `target`: the first component of the node that has the member is taken.
    Ref<Node> sourceNode, targetNode;
    std::string sourceMember, targetMember;

    void UpdateTarget();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override { updateOn(UpdateCondition::EveryFrame); }
    void onLateUpdate() override { updateOn(UpdateCondition::EveryLateFrame); }
    void onFixedUpdate() override { updateOn(UpdateCondition::EveryFixedStep); }

private:
    void updateOn(UpdateCondition condition);
    bool passChange(APropertyReference& from, APropertyReference& to);
};
