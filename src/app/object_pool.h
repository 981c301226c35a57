#pragma once

#include "app/prelude.h"
#include "engine/core/ordered_map.h"

#include <deque>
#include <optional>

/// The copies of one template. Every copy bears the template's name, which leads it back here.
class PorvelObjectSubPool2 {
public:
    using Visitor = std::function<void(const Ref<Node>&)>;

    PorvelObjectSubPool2(const Ref<Node>& parent, const Ref<Node>& prefab, int maxCount);
    void init(const Ref<Node>& parent, const Ref<Node>& prefab, int maxCount);

    /// Where later copies go; with `changeOrigin`, returned ones too.
    void changeParent(const Ref<Node>& newParent, bool changeOrigin);
    void refillIfNeed();
    /// Empty when nothing is free, which only happens to a pool made with fewer than 2 copies.
    Ref<Node> getObject(Vec3 position, std::optional<Vec3> rotation, bool markAsActive);
    void deactiveObject(const Ref<Node>& object);
    void deactiveAll() { deactiveAll_withEachDeactiveCall({}); }
    void deactiveAll_withEachDeactiveCall(const Visitor& visit);

    int activeObjectCount() const { return int(mSecondList.size()); }
    std::string debugMessage() const;

private:
    void makeCopies(int count);

    std::deque<Ref<Node>> mFirstQueue;
    std::vector<Ref<Node>> mSecondList;
    int maxNumber = 20;
    Ref<Node> mTargetPrefab, mParentObj, mDefaultParentObj;
};

/// Sub-pools by template name. Where an operation takes an `object`, any copy of the template, or itself, will do.
class PorvelObjectPool2 {
public:
    explicit PorvelObjectPool2(Ref<Node> defaultParent = {}) : mDefaultTransform(std::move(defaultParent)) {}
    PorvelObjectPool2(const PorvelObjectPool2&) = delete;
    PorvelObjectPool2& operator=(const PorvelObjectPool2&) = delete;

    void setDefaultParent(Ref<Node> parent) { mDefaultTransform = std::move(parent); }
    /// The copies stay in the scene.
    void clear() { mPoolList.clear(); }
    /// Throws when the template's name already has a sub-pool.
    void addNewPool(const Ref<Node>& prefab, const Ref<Node>& parent, int maxCount);
    bool hasPool(const Ref<Node>& prefab) const { return mPoolList.contains(prefab->name); }
    void changeParent(const Ref<Node>& prefab, const Ref<Node>& newParent, bool changeOrigin);

    /// The copy carries a DeactivateSelf4Pool, which brings it back some time after it is shown.
    Ref<Node> getObject(const Ref<Node>& prefab, Vec3 position, std::optional<Vec3> rotation, bool markAsActive);
    Ref<Node> getObject(const Ref<Node>& prefab, Vec3 position, bool markAsActive);

    void deactiveObject(const Ref<Node>& object);
    void deactiveAllObject(const Ref<Node>& object) { deactiveAllObject_withEachDeactiveCall(object, {}); }
    void deactiveAllObject_withEachDeactiveCall(const Ref<Node>& object, const PorvelObjectSubPool2::Visitor& visit);
    void deactiveAllObjectInQuene();

    int activeObjectCount(const Ref<Node>& object) const;
    std::string debugMessage(const Ref<Node>& object) const;
    std::string debugMessage() const;

private:
    PorvelObjectSubPool2& subPoolOf(const Ref<Node>& prefab, const Ref<Node>& parentIfNew);

    OrderedMap<std::string, PorvelObjectSubPool2> mPoolList;
    Ref<Node> mDefaultTransform;
    /// Owns nothing: it lets a copy that outlives the pool notice.
    std::shared_ptr<PorvelObjectPool2> m_self{this, [](PorvelObjectPool2*) {}};
};

class DeactivateSelf4Pool : public Component {
public:
    /// Seconds from being shown to going back; 0 or less keeps it out until it is returned by hand.
    float deactivateTime = 2;
    std::weak_ptr<PorvelObjectPool2> objectPool;

    void deactive();
    Routine deactivate(float seconds);

protected:
    void onEnable() override;
};
