#pragma once

// Two more pools beside PorvelObjectPool2: one behind a manager, with limits, and a bare queue.

#include "app/singleton.h"

#include <deque>
#include <map>
#include <optional>

namespace qel {

class PoolingObject : public Component {
public:
    using Listener = std::function<void(const Ref<Node>&)>;

    /// Its pool's holder.
    Ref<Node> m_parent;

    void AddEventWhenRevive(Listener listener) { m_revived.add(std::move(listener)); }
    void AddEventWhenReturn(Listener listener) { m_returned.add(std::move(listener)); }

protected:
    void onEnable() override { m_revived(node()); }
    void onDisable() override { m_returned(node()); }

private:
    Event<const Ref<Node>&> m_revived, m_returned;
};

/// The copies of one template.
class PoolingSystem {
public:
    struct Option {
        bool useResize;
        int resizedCount;
        /// Negative: no limit.
        int totalLmit;
        int initialCount;

        static Option Create(bool resize, int step, int limit, int initial) { return {resize, step, limit, initial}; }
        static Option Defalut() { return {true, 10, -1, 20}; }
    };

    PoolingSystem(Ref<Node> prefab, Ref<Node> holder, Option option, PoolingObject::Listener revived,
                  PoolingObject::Listener returned);

    /// Hidden. Empty when none is ready and the pool may not grow.
    Ref<Node> GetPoolingObject();
    void takeBack(const Ref<Node>& object);

    int totalCount() const { return m_TotalPoolingObjCnt; }
    int usedCount() const { return m_UsedPoolingObjCnt; }

private:
    void makeCopies(int count);

    std::deque<Ref<Node>> m_ReadyForUseObjs;
    Option m_Option;
    Ref<Node> m_OriginPrefab, m_PoolHolder;
    int m_TotalPoolingObjCnt = 0, m_UsedPoolingObjCnt = 0;
    PoolingObject::Listener m_revived, m_returned;
};

class PoolingManager : public Singleton<PoolingManager> {
public:
    void RegisterPrefab(const Ref<Node>& prefab, PoolingSystem::Option option = PoolingSystem::Option::Defalut(),
                        PoolingObject::Listener revived = {}, PoolingObject::Listener returned = {});

    // A shown copy; empty when the template is not registered or its pool is used up.
    Ref<Node> POInstantiate(const Ref<Node>& prefab);
    Ref<Node> POInstantiate(const Ref<Node>& prefab, const Ref<Node>& parent, bool worldPositionStays = true);
    Ref<Node> POInstantiate(const Ref<Node>& prefab, Vec3 position, Vec3 rotation, const Ref<Node>& parent = {});

    void PODestroy(const Ref<Node>& object);
    void PODestroy(const Ref<Node>& object, float afterSeconds);
    void PODestroy(const Ref<PoolingObject>& object) { PODestroy(object->node()); }
    void PODestroy(const Ref<PoolingObject>& object, float afterSeconds) { PODestroy(object->node(), afterSeconds); }

protected:
    void Init() override { m_DicPooling.clear(); }

private:
    std::map<std::string, PoolingSystem> m_DicPooling;
};

}  // namespace qel

class pullObject;

class pullMold : public Component {
public:
    Ref<pullObject> m_pullObject;
    std::deque<Ref<pullObject>> m_Queue_pulling;

    /// Trims the queue to `count`, and fills it only if it is then empty.
    void ObjectCreate(int count);
    Ref<pullObject> GetObject();

private:
    void makeCopy();
};

/// Goes back into its mold's queue one second after it first starts.
class pullObject : public Component {
public:
    Ref<Node> m_Parent;
    Ref<pullMold> m_pullMold;

    void Obejct_Off();

protected:
    void onStart() override;
};
