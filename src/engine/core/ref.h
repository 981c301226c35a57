#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace engine {

/// Shared by an object and its references; outlives the object.
struct Lifetime {
    bool alive = true;
};

/// The base of nodes and components. The tree owns them; everything else holds a Ref.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool alive() const { return m_lifetime->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return m_lifetime; }
    /// Keeps the memory, so that a late handler may still use its own fields. References empty all the same.
    std::shared_ptr<Object> keepAlive() { return shared_from_this(); }

    /// How many nodes and components are in memory.
    static size_t liveCount();

protected:
    void markDestroyed() { m_lifetime->alive = false; }

private:
    std::shared_ptr<Lifetime> m_lifetime = std::make_shared<Lifetime>();
};

[[noreturn]] void throwEmptyRef(const std::type_info& pointerType);

/// Reads as empty once its target is destroyed; using an empty one throws. T may be incomplete where it is declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_lifetime(target ? target->lifetime() : nullptr) {}
    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(const Ref<Derived>& other) : Ref(other.get()) {}

    T* get() const { return m_lifetime && m_lifetime->alive ? m_target : nullptr; }
    T* operator->() const {
        if (!m_lifetime || !m_lifetime->alive) throwEmptyRef(typeid(T*));
        return m_target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

    /// Empty when the target is of another type.
    template <class Other>
    Ref<Other> as() const {
        return dynamic_cast<Other*>(get());
    }

private:
    T* m_target = nullptr;
    std::shared_ptr<Lifetime> m_lifetime;
};

}  // namespace engine
