#pragma once

// Components that switch, place or size their node against other nodes, a camera or the screen.

#include "app/prelude.h"

/// Runs `act` at one chosen moment of the component's life.
class TimedAction : public Component {
public:
    enum class When { Manual, Created, Start, Enabled, Disabled };
    BOOST_DESCRIBE_NESTED_ENUM(When, Manual, Created, Start, Enabled, Disabled)

    When timing = When::Manual;

protected:
    virtual void act() = 0;

    void onCreate() override { reached(When::Created); }
    void onStart() override { reached(When::Start); }
    void onEnable() override { reached(When::Enabled); }
    void onDisable() override { reached(When::Disabled); }

private:
    void reached(When moment) {
        if (moment == timing) act();
    }
};

struct OATargetObject {
    bool active = false;
    Ref<Node> target;
};

class ObjectActivator : public TimedAction {
public:
    std::vector<OATargetObject> targetObjects;
    /// How a layout fills `targetObjects`: those to show come first.
    std::vector<Ref<Node>> toShow, toHide;

    void whenActive();
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    void onCreate() override;
    void act() override { whenActive(); }
};

/// Keeps one edge of its node, as wide as its scale, on some point.
class PivotBase : public Component {
public:
    enum class PivotHorz { Center, Left, Right };
    enum class PivotVert { Center, Top, Bottom };
    BOOST_DESCRIBE_NESTED_ENUM(PivotHorz, Center, Left, Right)
    BOOST_DESCRIBE_NESTED_ENUM(PivotVert, Center, Top, Bottom)

    PivotHorz horzPivot = PivotHorz::Center;
    PivotVert vertPivot = PivotVert::Center;
    bool alawaysUpdate = true;

    virtual void updatePosition() = 0;

protected:
    void onLateUpdate() override;
    /// Per axis: -1 for the left or bottom edge, 1 for the right or top edge, 0 for the centre.
    Vec2 side() const;
    void putEdgeOn(Vec3 point) const;
};

class ObjectPivot : public PivotBase {
public:
    Ref<Node> parentObj;

    void updatePosition() override;
};

/// Stands, for one camera, where another camera sees `pivotObject`.
class ObjectPivotBetween2Camera : public PivotBase {
public:
    Ref<Camera> cameraFrom, cameraTo;
    Ref<Node> pivotObject;
    bool syncWithZAxis = false;

    void updatePosition() override;
};

/// Stands on an edge of the camera's view.
class ObjectPivotWithCamera : public PivotBase {
public:
    Ref<Camera> targetCam;

    void updatePosition() override;

protected:
    void onCreate() override;
};

class Position2DTo3D : public Component {
public:
    Ref<Camera> camera3D, camera2D;
    Ref<Node> pivot2DObj, target3DObj;
    bool alawaysUpdate = true;

    void updatePosition();

protected:
    void onCreate() override { target3DObj = node(); }
    void onLateUpdate() override;
};

class SyncTransform : public Component {
public:
    bool syncPosition = true, syncScale = false;
    Ref<Node> origin;

protected:
    void onLateUpdate() override;
};

/// Scales a node of unit size so that it fills the camera's view.
class FitObjectToCamera : public Component {
public:
    Ref<Camera> targetCamera;
    bool updateEveryFrame = false, includeZSize = true;

    void updateTransform();

protected:
    void onStart() override { updateTransform(); }
    void onLateUpdate() override;
};

/// On a camera: sizes its view from a number of pixels.
class ScaleWidth2DCamera : public Component {
public:
    enum class BaseByWidthOrHeight { Width, Height };
    BOOST_DESCRIBE_NESTED_ENUM(BaseByWidthOrHeight, Width, Height)

    BaseByWidthOrHeight baseBy = BaseByWidthOrHeight::Width;
    int targetWidth = 640, targetHeight = 1136, pixelsToUnits = 100;

    void updateAuto();
    void updateOrthoByWidth() { fitPixels(targetWidth); }
    void updateOrthoByHeight() { fitPixels(targetHeight); }

protected:
    void onStart() override { updateAuto(); }

private:
    void fitPixels(int pixels) const;
};

/// Anchors its node to the part of the screen that nothing covers.
class ApplySafeAreaOnCanvas : public Component {
public:
    void Refresh();
    Rect GetSafeArea() const;
    void ApplySafeArea(Rect area);

protected:
    void onCreate() override;
    void onUpdate() override { Refresh(); }

private:
    Ref<Node> Panel;
    Rect LastSafeArea;
};
