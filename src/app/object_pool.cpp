/*
 * Lends out copies of templates and takes them back for reuse instead of creating and destroying
 * them. The pool finds a sub-pool by node name, so a copy must keep its name while it is out. Each
 * sub-pool moves copies between a queue of ready ones and a list of those in use. A lent copy also
 * gets a component that starts a timer when enabled and hands the copy back through a weak link to
 * the pool.
 */
#include "app/object_pool.h"

namespace {

constexpr size_t RefillThreshold = 4;
constexpr int ImplicitPoolSize = 10;

}  // namespace

PorvelObjectSubPool2::PorvelObjectSubPool2(const Ref<Node>& parent, const Ref<Node>& prefab, int maxCount) {
    init(parent, prefab, maxCount);
}

// Clears the bookkeeping only: nothing here destroys or hides copies from an earlier set-up.
void PorvelObjectSubPool2::init(const Ref<Node>& parent, const Ref<Node>& prefab, int maxCount) {
    mFirstQueue.clear();
    mSecondList.clear();
    maxNumber = maxCount;
    mTargetPrefab = prefab;
    mParentObj = mDefaultParentObj = parent;
    makeCopies(maxNumber);
}

void PorvelObjectSubPool2::makeCopies(int count) {
    for (int made = 0; made < count; ++made) {
        const Ref<Node> copy = instantiate(mTargetPrefab, mParentObj);
        copy->name = mTargetPrefab->name;
        copy->setActive(false);
        mFirstQueue.push_back(copy);
    }
}

void PorvelObjectSubPool2::changeParent(const Ref<Node>& newParent, bool changeOrigin) {
    mParentObj = newParent;
    if (changeOrigin) mDefaultParentObj = newParent;
}

void PorvelObjectSubPool2::refillIfNeed() {
    // The count given at creation is not a cap, as half of it is added whenever four or fewer are
    // ready. With 10 copies, six requests leave 4; the seventh adds 5, lends one and leaves 8.
    if (mFirstQueue.size() <= RefillThreshold) makeCopies(maxNumber / 2);
}

Ref<Node> PorvelObjectSubPool2::getObject(Vec3 position, std::optional<Vec3> rotation, bool markAsActive) {
    refillIfNeed();
    if (mFirstQueue.empty()) return {};
    const Ref<Node> copy = mFirstQueue.front();
    mFirstQueue.pop_front();
    mSecondList.push_back(copy);
    copy->setWorldPosition(position);
    if (rotation) copy->setLocalRotation(*rotation);
    // Comes last, so components that wake up find the position and rotation already set.
    copy->setActive(markAsActive);
    return copy;
}

// Expects a copy that is currently out. The queue is not checked for duplicates, so a copy
// returned twice would be queued twice.
void PorvelObjectSubPool2::deactiveObject(const Ref<Node>& object) {
    object->setActive(false);
    if (mDefaultParentObj != mParentObj) object->setParent(mDefaultParentObj, true);
    mFirstQueue.push_back(object);
    std::erase(mSecondList, object);
}

void PorvelObjectSubPool2::deactiveAll_withEachDeactiveCall(const Visitor& visit) {
    // The list is emptied before the walk, so a visitor that requests more copies does not alter
    // what is being walked.
    for (const Ref<Node>& copy : std::exchange(mSecondList, {})) {
        if (!copy) continue;
        // The visitor sees the copy before it is hidden.
        if (visit) visit(copy);
        copy->setActive(false);
        mFirstQueue.push_back(copy);
    }
}

// After the seven requests traced at refillIfNeed this reads "Ready: 8, Out:7".
std::string PorvelObjectSubPool2::debugMessage() const {
    return fmt::format("Ready: {0}, Out:{1}", mFirstQueue.size(), mSecondList.size());
}

void PorvelObjectPool2::addNewPool(const Ref<Node>& prefab, const Ref<Node>& parent, int maxCount) {
    // An empty template is ignored quietly, whereas a duplicate name throws.
    if (!prefab) return;
    if (hasPool(prefab)) throw std::invalid_argument(prefab->name + " already has a pool");
    mPoolList.add(prefab->name, {parent, prefab, maxCount});
}

// The template must not be empty, since its name is read first. Two templates with the same name
// share the sub-pool of whichever came first.
PorvelObjectSubPool2& PorvelObjectPool2::subPoolOf(const Ref<Node>& prefab, const Ref<Node>& parentIfNew) {
    if (!hasPool(prefab)) addNewPool(prefab, parentIfNew, ImplicitPoolSize);
    return mPoolList.at(prefab->name);
}

void PorvelObjectPool2::changeParent(const Ref<Node>& prefab, const Ref<Node>& newParent, bool changeOrigin) {
    // A template without a sub-pool gets one here, with its copies made under the new parent.
    subPoolOf(prefab, newParent).changeParent(newParent, changeOrigin);
}

Ref<Node> PorvelObjectPool2::getObject(const Ref<Node>& prefab, Vec3 position, std::optional<Vec3> rotation,
                                       bool markAsActive) {
    const Ref<Node> copy = subPoolOf(prefab, mDefaultTransform).getObject(position, rotation, markAsActive);
    // Added when a copy is first lent and found again on later loans.
    if (copy) copy->getOrAdd<DeactivateSelf4Pool>()->objectPool = m_self;
    return copy;
}

Ref<Node> PorvelObjectPool2::getObject(const Ref<Node>& prefab, Vec3 position, bool markAsActive) {
    return getObject(prefab, position, std::nullopt, markAsActive);
}

void PorvelObjectPool2::deactiveObject(const Ref<Node>& object) {
    // An object whose name has no sub-pool is left as it is, still active.
    if (auto* pool = mPoolList.find(object->name)) pool->deactiveObject(object);
}

void PorvelObjectPool2::deactiveAllObject_withEachDeactiveCall(const Ref<Node>& object,
                                                               const PorvelObjectSubPool2::Visitor& visit) {
    if (auto* pool = mPoolList.find(object->name)) pool->deactiveAll_withEachDeactiveCall(visit);
}

void PorvelObjectPool2::deactiveAllObjectInQuene() {
    for (auto& [name, pool] : mPoolList) pool.deactiveAll();
}

int PorvelObjectPool2::activeObjectCount(const Ref<Node>& object) const {
    const auto* pool = mPoolList.find(object->name);
    return pool ? pool->activeObjectCount() : 0;
}

std::string PorvelObjectPool2::debugMessage(const Ref<Node>& object) const {
    const auto* pool = mPoolList.find(object->name);
    return pool ? pool->debugMessage() : "";
}

std::string PorvelObjectPool2::debugMessage() const {
    std::string report = "ObjectPool Data:\n";
    for (const auto& [name, pool] : mPoolList) report += "[" + name + "]" + pool.debugMessage() + "\n";
    return report;
}

REGISTER_COMPONENT(DeactivateSelf4Pool, Component, deactivateTime, deactive);

void DeactivateSelf4Pool::onEnable() {
    // Runs on each enabling, so a reused copy gets a fresh timer, and a copy lent inactive is not
    // timed until it is shown.
    if (deactivateTime > 0) startRoutine(deactivate(deactivateTime));
}

Routine DeactivateSelf4Pool::deactivate(float seconds) {
    co_await waitSeconds(seconds);
    deactive();
}

void DeactivateSelf4Pool::deactive() {
    // Once the pool is gone the link no longer locks, and the copy simply stays where it is.
    if (const auto pool = objectPool.lock()) pool->deactiveObject(node());
}
