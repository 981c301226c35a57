/*
 * Holds two independent ways of reusing nodes. In the first, a template is registered with the
 * manager, copies are requested by template and returned by node name, and a pool per name keeps
 * the idle ones under a holder node. In the second, a mold queues copies that each point back to
 * it, and a copy puts itself back in that queue.
 */
#include "app/pooling_manager.h"

#include "app/app_tools.h"

namespace qel {

REGISTER_COMPONENT(PoolingObject, Component);
REGISTER_COMPONENT(PoolingManager, SingletonBase);

PoolingSystem::PoolingSystem(Ref<Node> prefab, Ref<Node> holder, Option option, PoolingObject::Listener revived,
                             PoolingObject::Listener returned)
    : m_Option(option),
      m_OriginPrefab(std::move(prefab)),
      m_PoolHolder(std::move(holder)),
      m_revived(std::move(revived)),
      m_returned(std::move(returned)) {
    makeCopies(m_Option.initialCount);
}

void PoolingSystem::makeCopies(int count) {
    for (int made = 0; made < count; ++made) {
        const Ref<Node> copy = instantiate(m_OriginPrefab, m_PoolHolder);
        copy->name = m_OriginPrefab->name;
        copy->setActive(false);
        const Ref<PoolingObject> pooled = copy->get<PoolingObject>();
        pooled->m_parent = m_PoolHolder;
        if (m_revived) pooled->AddEventWhenRevive(m_revived);
        if (m_returned) pooled->AddEventWhenReturn(m_returned);
        m_ReadyForUseObjs.push_back(copy);
        ++m_TotalPoolingObjCnt;
    }
}

Ref<Node> PoolingSystem::GetPoolingObject() {
    if (m_ReadyForUseObjs.empty() && m_Option.useResize) {
        // A negative limit means no limit. Otherwise growth stops at the limit: with limit 10, 8
        // copies made and a step of 5, room is 2 and two are added. At the limit room is 0 and
        // nothing is made. The initial count is not held to the limit.
        const int room = m_Option.totalLmit < 0 ? m_Option.resizedCount : m_Option.totalLmit - m_TotalPoolingObjCnt;
        makeCopies(std::min(m_Option.resizedCount, room));
    }
    // Happens when resizing is off or the limit is reached; POInstantiate passes the empty result
    // on, so callers must check for it.
    if (m_ReadyForUseObjs.empty()) return {};
    const Ref<Node> copy = m_ReadyForUseObjs.front();
    m_ReadyForUseObjs.pop_front();
    ++m_UsedPoolingObjCnt;
    return copy;
}

// Expects a copy that is in use, as neither the count nor the queue is checked.
void PoolingSystem::takeBack(const Ref<Node>& object) {
    object->setActive(false);
    --m_UsedPoolingObjCnt;
    // The copy may have been moved under a caller's node, so it goes back to the holder.
    object->setParent(m_PoolHolder, true);
    m_ReadyForUseObjs.push_back(object);
}

void PoolingManager::RegisterPrefab(const Ref<Node>& prefab, PoolingSystem::Option option,
                                    PoolingObject::Listener revived, PoolingObject::Listener returned) {
    // The first registration stays in force; the later options and listeners are dropped.
    if (m_DicPooling.contains(prefab->name)) return Debug::LogError("aleady Register", prefab->name);
    // Must precede building the pool, whose constructor makes the initial copies at once and uses
    // this component on each.
    prefab->getOrAdd<PoolingObject>();
    m_DicPooling.try_emplace(prefab->name, prefab, Node::create("Pool_" + prefab->name, node()), option,
                             std::move(revived), std::move(returned));
}

Ref<Node> PoolingManager::POInstantiate(const Ref<Node>& prefab) {
    const auto pool = m_DicPooling.find(prefab->name);
    if (pool == m_DicPooling.end()) {
        Debug::LogError("Please RegisterPrefab before Call POInstantiate");
        return {};
    }
    const Ref<Node> copy = pool->second.GetPoolingObject();
    // Code run on activation sees the copy still under its holder, because the other overloads
    // place it afterwards.
    if (copy) copy->setActive(true);
    return copy;
}

Ref<Node> PoolingManager::POInstantiate(const Ref<Node>& prefab, const Ref<Node>& parent, bool worldPositionStays) {
    const Ref<Node> copy = POInstantiate(prefab);
    if (copy) copy->setParent(parent, worldPositionStays);
    return copy;
}

Ref<Node> PoolingManager::POInstantiate(const Ref<Node>& prefab, Vec3 position, Vec3 rotation,
                                        const Ref<Node>& parent) {
    Ref<Node> copy = POInstantiate(prefab);
    if (!copy) return {};
    copy->setWorldPosition(position);
    copy->setLocalRotation(rotation);
    // Attached last with its world placement kept, so the requested position holds under the new
    // parent.
    if (parent) copy->setParent(parent, true);
    return copy;
}

void PoolingManager::PODestroy(const Ref<Node>& object) {
    const auto pool = m_DicPooling.find(object->name);
    // A node with an unregistered name is only logged and stays as it is.
    if (pool == m_DicPooling.end()) return Debug::LogError(object->name, "is not poolingObject");
    pool->second.takeBack(object);
}

void PoolingManager::PODestroy(const Ref<Node>& object, float afterSeconds) {
    // Returns at once; the object counts as in use until the time is up.
    AppTools::WaitThenCallback(*this, afterSeconds, [this, object] { PODestroy(object); });
}

}  // namespace qel

REGISTER_COMPONENT(pullMold, Component, m_pullObject);
REGISTER_COMPONENT(pullObject, Component, Obejct_Off);

void pullMold::makeCopy() {
    const Ref<pullObject> copy = instantiate(m_pullObject, node());
    copy->setActive(false);
    // Both links are needed by Obejct_Off to find the way back.
    copy->m_Parent = node();
    copy->m_pullMold = this;
    m_Queue_pulling.push_back(copy);
}

void pullMold::ObjectCreate(int count) {
    // Trims idle copies down to the count, then fills only an empty queue. With 5 idle and a count
    // of 3, two are destroyed; with none idle, three are made. A negative count counts as 0 and
    // empties the queue.
    for (; std::ssize(m_Queue_pulling) > std::max(count, 0); m_Queue_pulling.pop_front()) {
        m_Queue_pulling.front()->node()->destroy();
    }
    if (!m_Queue_pulling.empty()) return;
    for (int made = 0; made < count; ++made) makeCopy();
}

// Makes a copy when none is idle, so the queue has a front to take. The copy comes out inactive,
// and showing it is up to the caller.
Ref<pullObject> pullMold::GetObject() {
    if (m_Queue_pulling.empty()) makeCopy();
    const Ref<pullObject> copy = m_Queue_pulling.front();
    m_Queue_pulling.pop_front();
    return copy;
}

void pullObject::onStart() {
    // An object that no mold made has no queue to return to, so it gets no timer.
    if (m_pullMold) AppTools::WaitThenCallback(*this, 1, [this] { Obejct_Off(); });
}

void pullObject::Obejct_Off() {
    setActive(false);
    node()->setParent(m_Parent, true);
    // Joins at the back, so the copy idle longest is reused first.
    m_pullMold->m_Queue_pulling.emplace_back(this);
}
