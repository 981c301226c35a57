/*
 * Helpers that read positions from parameter rows and work out scale, mirroring and health.
 */
#include "battle/view/staging.h"

#include "engine/core/engine.h"
#include "engine/render/screen.h"

float screenRatio() {
    const Vec2 screen = service<Screen>().size;
    return screen.y / screen.x;
}

// With a reference of 2, a ratio of 2.5 gives 2 - 1.25 = 0.75, and 1.5 gives 1.25, capped at 1.
float tallScreenScale(float referenceRatio) { return std::min(1.0f, 2 - screenRatio() / referenceRatio); }

float valueAt(const Row& parameters, int n) { return parameters[concat("parameter_value_", n)]; }

Vec2 pointAt(const Row& parameters, int n) { return {valueAt(parameters, n), valueAt(parameters, n + 1)}; }

void mirrorInWorld(const Ref<Node>& node, bool mirrored) {
    const Node* parent = node->parentNode();
    const bool parentMirrors = parent && parent->worldTransform().determinant() < 0;
    // A node under a mirrored parent that should look mirrored needs no turn of its own.
    node->setLocalRotation({0, mirrored == parentMirrors ? 0.0f : 180.0f, 0});
}

float healthShare(const Unit& unit) {
    // Avoids dividing by zero.
    if (unit.m_character_final_hp <= 0) return 0;
    return std::max(0.0f, float(unit.m_character_Current_hp) / float(unit.m_character_final_hp));
}
