/*
 * Finds the front collider whose node rectangle holds a world point, by walking the whole tree.
 */
#include "engine/widgets/collider.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace engine {

REGISTER_COMPONENT(Collider, Component);

Ref<Collider> raycast(Vec2 worldPoint) {
    Ref<Collider> nearest;
    for (const Ref<Collider>& collider : Engine::current().tree().getAllInChildren<Collider>()) {
        const Node& node = *collider->node();
        if (!collider->isRunning() || node.worldTransform().determinant() == 0) continue;
        if (!node.rect().contains(node.toLocal(worldPoint))) continue;
        // Smaller z is nearer; at equal z the <= lets the later collider in the list win.
        if (!nearest || node.worldPosition().z <= nearest->node()->worldPosition().z) nearest = collider;
    }
    return nearest;
}

}  // namespace engine
