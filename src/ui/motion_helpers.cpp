/*
 * Moves nodes, or the picture on them, a little each frame. The followers share one spring in
 * SmoothFollower, which keeps its own position and velocity and writes the node from them; the
 * derived classes decide which axes are locked. Followers and shakers record the node's world
 * position in onStart and rely on it afterwards.
 */
#include "ui/motion_helpers.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

REGISTER_COMPONENT(SmoothFollower, Component, followObject, followTime);
OPTIONAL_FIELDS(SmoothFollower, followObject);
REGISTER_COMPONENT(SimpleFollowObject, SmoothFollower, movStyle, lockX, lockY, lockZ, moveToFollowObject);
REGISTER_COMPONENT(PorvelFollowObjectCamera, SmoothFollower, xOff, yOff, zOff);
REGISTER_COMPONENT(SimpleRandomShake, Component, raidus, activeAxis, autoStart);
REGISTER_COMPONENT(ParticleRotateThis, Component, rotationSpeedX, rotationSpeedY, rotationSpeedZ, local);
REGISTER_COMPONENT(ScrollingUVs, Component, uvAnimationRate);

Vec3 SmoothFollower::locked(Vec3 point, bool x, bool y, bool z) const {
    return {x ? cachedPosition.x : point.x, y ? cachedPosition.y : point.y, z ? cachedPosition.z : point.z};
}

// Sets the spring's position along with the node's. If only the node moved, the next onUpdate
// would pull it back to the old path.
void SmoothFollower::jumpTo(Vec3 point) {
    myPosition = point;
    node()->setWorldPosition(point);
}

void SmoothFollower::onStart() { cachedPosition = myPosition = node()->worldPosition(); }

// One exact step of a critically damped spring, so that the path does not depend on the frame rate.
void SmoothFollower::onUpdate() {
    if (!followObject || !followOn) return;
    // The lower bound keeps a followTime of 0 from dividing by zero. With followTime 1 the
    // stiffness is 2, and a follower starting at rest has after one second (1 + 2) * e^-2, about
    // 41 percent, of its gap left.
    const float stiffness = 2 / std::max(followTime, 0.0001f), seconds = deltaTime();
    const float decay = std::exp(-stiffness * seconds);
    const Vec3 target = followObject->worldPosition();
    const Vec3 gap = myPosition - target;
    const Vec3 drift = (dampVelocity + gap * stiffness) * seconds;
    dampVelocity = (dampVelocity - drift * stiffness) * decay;
    jumpTo(checkLockAxis(target + (gap + drift) * decay));
}

void SimpleFollowObject::setPosition(Vec3 position) {
    jumpTo(position);
    Debug::Log("SimpleFollowObject.position: ", position);
}

bool SimpleFollowObject::isFar() const {
    // The distance counts all three axes, locked ones included.
    return (followObject->worldPosition() - node()->worldPosition()).length() >= 0.2f;
}

void PorvelFollowObjectCamera::setPosition(Vec3 position) {
    jumpTo(position);
    Debug::Log("PorvelFollowObjectCamera.position: ", position);
}

Vec3 SimpleRandomShake::pointInUnitSphere() {
    const auto draw = [this] { return m_random.range(-1.0f, 1.0f); };
    for (;;) {
        // Points are drawn from a cube and those outside the sphere thrown away, which spreads the
        // rest evenly. About half of the draws pass.
        if (const Vec3 point{draw(), draw(), draw()}; point.length() <= 1) return point;
    }
}

void SimpleRandomShake::onLateUpdate() {
    if (!autoStart) return;
    const Vec3 shake = pointInUnitSphere() * raidus;
    // The offset is added to the starting position, not the current one, so shakes do not add up
    // to a drift. An axis value only switches: 5 shakes no harder than 1.
    node()->setWorldPosition(cachedPosition + Vec3(activeAxis.x != 0 ? shake.x : 0, activeAxis.y != 0 ? shake.y : 0,
                                                   activeAxis.z != 0 ? shake.z : 0));
}

void ParticleRotateThis::onUpdate() {
    const Ref<Node> parent = node()->parent();
    // A negative determinant means that the parent's transform mirrors, which would reverse the
    // turn about z as seen on the screen.
    const bool reversed = !local && parent && parent->worldTransform().determinant() < 0;
    const Vec3 speed{rotationSpeedX, rotationSpeedY, reversed ? -rotationSpeedZ : rotationSpeedZ};
    const Vec3 turned = node()->localRotation() + speed * deltaTime();
    // Keeps the angles small however long it runs. fmod keeps the sign: 370 becomes 10, and -370
    // becomes -10.
    node()->setLocalRotation({std::fmod(turned.x, 360.0f), std::fmod(turned.y, 360.0f), std::fmod(turned.z, 360.0f)});
}

void ScrollingUVs::onUpdate() {
    // The offset advances even while the renderer is disabled, so the picture resumes where it
    // would have been.
    uvOffset += uvAnimationRate * deltaTime();
    if (const auto renderer = get<SpriteRenderer>(); renderer && renderer->enabled())
        renderer->textureOffset = uvOffset;
}
