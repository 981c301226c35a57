#pragma once

#include <typeinfo>

#include "app/prelude.h"
#include "engine/assets/bundle.h"

namespace ab {

/// A node or a component is asked for as a screen template, to be copied with `instantiate`.
template <class T>
concept TemplatePart = std::derived_from<T, Object>;

template <class T>
using Loaded = std::conditional_t<TemplatePart<T>, Ref<T>, std::shared_ptr<T>>;

/// An asset of any type, or nothing.
class Asset {
public:
    Asset() = default;
    template <class T>
    explicit Asset(std::shared_ptr<T> object) : m_type(&typeid(T)), m_object(std::move(object)) {}

    explicit operator bool() const { return m_object != nullptr; }

    /// Empty when it is something else. A screen template also answers for the components on its root.
    template <class T>
    Loaded<T> as() const {
        if constexpr (std::same_as<T, Node>) {
            return templateRoot();
        } else if constexpr (TemplatePart<T>) {
            const Ref<Node> root = templateRoot();
            return root ? root->get<T>() : nullptr;
        } else {
            return m_object && *m_type == typeid(T) ? std::static_pointer_cast<T>(m_object) : nullptr;
        }
    }

    /// Lets go of it. A screen template's nodes are destroyed; copies of them, and pictures in use, stay.
    void destroy();

private:
    Ref<Node> templateRoot() const;

    const std::type_info* m_type = nullptr;
    std::shared_ptr<void> m_object;
};

/// The type that a caller asks for, in a form that can pass through the loader's virtual operations.
struct AssetType {
    Asset (*load)(Bundle& bundle, const std::string& name);
    bool (*accepts)(const Asset& asset);

    template <class T>
    static AssetType of() {
        const auto accepts = [](const Asset& asset) { return static_cast<bool>(asset.as<T>()); };
        if constexpr (TemplatePart<T>) {
            return {loadTemplate, accepts};
        } else {
            return {[](Bundle& bundle, const std::string& name) { return Asset(bundle.load<T>(name)); }, accepts};
        }
    }
    /// Whatever has the name.
    static AssetType any();

private:
    static Asset loadTemplate(Bundle& bundle, const std::string& name);
};

using AssetAction = std::function<void(const Asset&)>;

/// Makes the built-in template that a path such as "Prefabs/ResourcePool" names; empty when there is none.
Ref<Node> shippedTemplate(std::string_view path);

}  // namespace ab
