/*
 * Finds a manager on first access, runs its Init and hands out the same instance until its slot is
 * marked as shut down.
 */
#include "app/singleton.h"

#include <boost/core/demangle.hpp>

namespace qel {

REGISTER_COMPONENT(SingletonBase, Component, dontDestroy);

SingletonBase* SingletonBase::access(Slot& slot, const std::type_info& type, Ref<SingletonBase> (*find)()) {
    if (slot.m_ShuttingDown) {
        Debug::LogWarning("[Singleton] inst '", boost::core::demangle(type.name()),
                          "' already destroyed. Returning null.");
        return nullptr;
    }
    const std::scoped_lock lock(slot.m_Lock);
    if (slot.instance) return slot.instance.get();

    // The slot is filled before Init runs, so an Init that asks for its own instance gets this
    // one.
    slot.instance = find();
    if (!slot.instance) throw std::logic_error("no " + boost::core::demangle(type.name()) + " is loaded");
    slot.instance->Init();
    if (slot.instance->dontDestroy) {
        Debug::Log("싱글턴: DontDestroy 설정: ", slot.instance->node()->name);
        slot.instance->node()->keepAcrossScenes();
    }
    return slot.instance.get();
}

}  // namespace qel
