#pragma once

// Components that keep their node, or its picture, moving.

#include "app/prelude.h"
#include "engine/core/random.h"

/// Trails another node, easing in and out. A locked axis keeps the value that it had at the start.
class SmoothFollower : public Component {
public:
    Ref<Node> followObject;
    /// Roughly the seconds it takes to catch up.
    float followTime = 1;
    bool followOn = true;

protected:
    /// The point with the locked axes put back.
    virtual Vec3 checkLockAxis(Vec3 point) const = 0;
    Vec3 locked(Vec3 point, bool x, bool y, bool z) const;
    void jumpTo(Vec3 point);

    void onStart() override;
    void onUpdate() override;

private:
    Vec3 cachedPosition, myPosition, dampVelocity = Vec3::all(1);
};

class SimpleFollowObject : public SmoothFollower {
public:
    enum class Style { AlwaysFollow, FollowAtLongDistance };

    Style movStyle = Style::FollowAtLongDistance;
    bool lockX = false, lockY = false, lockZ = true;
    std::function<void(bool)> onStopped;

    void setAxisLock(bool x, bool y, bool z) { std::tie(lockX, lockY, lockZ) = std::tie(x, y, z); }
    void setPosition(Vec3 position);
    bool isFar() const;
    void moveToFollowObject() { jumpTo(checkLockAxis(followObject->worldPosition())); }
    Vec3 checkLockAxis(Vec3 point) const override { return locked(point, lockX, lockY, lockZ); }
};

class PorvelFollowObjectCamera : public SmoothFollower {
public:
    bool xOff = false, yOff = false, zOff = true;

    void setAxisLock(bool x, bool y, bool z) { std::tie(xOff, yOff, zOff) = std::tie(x, y, z); }
    void setPosition(Vec3 position);

protected:
    Vec3 checkLockAxis(Vec3 point) const override { return locked(point, xOff, yOff, zOff); }
};

class SimpleRandomShake : public Component {
public:
    float raidus = 0.5f;
    /// It shakes along the axes that are not 0 here.
    Vec3 activeAxis;
    bool autoStart = true;

protected:
    void onStart() override { cachedPosition = node()->worldPosition(); }
    void onLateUpdate() override;

private:
    Vec3 pointInUnitSphere();

    Vec3 cachedPosition;
    Random m_random;
};

class ParticleRotateThis : public Component {
public:
    /// Degrees a second.
    float rotationSpeedX = 90, rotationSpeedY = 0, rotationSpeedZ = 0;
    /// Off, it turns the same way on the screen even below a mirrored parent.
    bool local = true;

protected:
    void onUpdate() override;
};

/// Scrolls the picture of the sprite renderer on its node.
class ScrollingUVs : public Component {
public:
    /// Shares of the picture a second.
    Vec2 uvAnimationRate{0, 0.01f};

protected:
    void onUpdate() override;

private:
    Vec2 uvOffset;
};
