#pragma once

#include "app/prelude.h"
#include "engine/core/engine.h"

#include <mutex>
#include <typeinfo>

namespace qel {

/// What Singleton does the same way for every manager type. Register a manager with this as its base.
class SingletonBase : public Component {
public:
    /// A layout may turn this off; the manager then goes with its scene.
    bool dontDestroy = true;

    bool DontDestroy() const { return dontDestroy; }

protected:
    struct Slot {
        bool m_ShuttingDown = false;
        /// Re-entrant, so that an Init may ask for its own instance.
        std::recursive_mutex m_Lock;
        Ref<SingletonBase> instance;
    };

    /// Runs once, at the first access.
    virtual void Init() = 0;

    static SingletonBase* access(Slot& slot, const std::type_info& type, Ref<SingletonBase> (*find)());
};

/// The base of the managers. They sit in the start scene: an access finds one, and never makes one.
/// A manager that overrides onDestroy or onQuit calls these too.
template <class T>
class Singleton : public SingletonBase {
public:
    /// Throws when no T is loaded. Empty, with a warning, once a T was destroyed or the program is quitting.
    static Ref<T> inst() {
        return static_cast<T*>(access(slot(), typeid(T), []() -> Ref<SingletonBase> { return findComponent<T>(); }));
    }
    /// Whether `inst` would give the manager.
    static bool available() { return !slot().m_ShuttingDown && (slot().instance || findComponent<T>()); }

protected:
    void onDestroy() override { slot().m_ShuttingDown = true; }
    void onQuit() override { slot().m_ShuttingDown = true; }

private:
    struct OwnSlot : Slot {};
    static Slot& slot() { return service<OwnSlot>(); }
};

}  // namespace qel
