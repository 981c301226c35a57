/*
 * Places, scales and toggles nodes, and sizes cameras, to match other nodes, a camera's view or
 * the screen. The pivots work out a target point and then set their node against it, sharing the
 * chosen side through PivotBase. Those with an update flag repeat their work in onLateUpdate while
 * it is on, and otherwise wait for a call. The safe area is applied on creation and again on each
 * Refresh that finds it changed.
 */
#include "ui/placement_helpers.h"

#include "app/app_tools.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

REGISTER_COMPONENT(TimedAction, Component, timing);
REGISTER_COMPONENT(ObjectActivator, TimedAction, toShow, toHide, whenActive);
OPTIONAL_FIELDS(ObjectActivator, toShow, toHide);
REGISTER_COMPONENT(PivotBase, Component, horzPivot, vertPivot, alawaysUpdate, updatePosition);
REGISTER_COMPONENT(ObjectPivot, PivotBase, parentObj);
REGISTER_COMPONENT(ObjectPivotBetween2Camera, PivotBase, cameraFrom, cameraTo, pivotObject, syncWithZAxis);
REGISTER_COMPONENT(ObjectPivotWithCamera, PivotBase, targetCam);
OPTIONAL_FIELDS(ObjectPivotWithCamera, targetCam);
REGISTER_COMPONENT(Position2DTo3D, Component, camera3D, camera2D, pivot2DObj, alawaysUpdate, updatePosition);
REGISTER_COMPONENT(SyncTransform, Component, syncPosition, syncScale, origin);
REGISTER_COMPONENT(FitObjectToCamera, Component, targetCamera, updateEveryFrame, includeZSize, updateTransform);
REGISTER_COMPONENT(ScaleWidth2DCamera, Component, baseBy, targetWidth, targetHeight, pixelsToUnits, updateAuto);
REGISTER_COMPONENT(ApplySafeAreaOnCanvas, Component, Refresh);

void ObjectActivator::onCreate() {
    // Both lists are emptied into one, the nodes to show first. A node named in both therefore
    // ends up hidden.
    for (const Ref<Node>& target : std::exchange(toShow, {})) targetObjects.push_back({true, target});
    for (const Ref<Node>& target : std::exchange(toHide, {})) targetObjects.push_back({false, target});
    // Runs last, so the targets are already collected if the base class acts at once.
    TimedAction::onCreate();
}

void ObjectActivator::whenActive() {
    for (const auto& [active, target] : targetObjects) {
        if (target) target->setActive(active);
    }
}

void ObjectActivator::copyFrom(const Component& source, const CloneMap& copies) {
    // Once the source has been created its toShow and toHide are empty, so the targets have to be
    // carried over from here. The cast is unchecked: `source` must be an ObjectActivator.
    for (const auto& [active, target] : static_cast<const ObjectActivator&>(source).targetObjects) {
        targetObjects.push_back({active, copies(target)});
    }
}

void PivotBase::onLateUpdate() {
    if (alawaysUpdate) updatePosition();
}

// Gives -1, 0 or 1 for each axis: right and top is {1, 1}, and an axis with neither side chosen is
// 0.
Vec2 PivotBase::side() const {
    return {float(horzPivot == PivotHorz::Right) - float(horzPivot == PivotHorz::Left),
            float(vertPivot == PivotVert::Top) - float(vertPivot == PivotVert::Bottom)};
}

void PivotBase::putEdgeOn(Vec3 point) const {
    // Takes the local scale as the node's size. A node 4 wide with its right side on x = 10 is
    // centred at 8.
    node()->setWorldPosition(point - side() * node()->localScale().xy() / 2);
}

void ObjectPivot::updatePosition() {
    if (parentObj) putEdgeOn(parentObj->worldPosition());
}

void ObjectPivotBetween2Camera::updatePosition() {
    if (!pivotObject) return;
    // The point keeps its place within the view: what is at the centre for one camera lands at the
    // centre for the other.
    Vec3 point = cameraTo->viewportToWorld(cameraFrom->worldToViewport(pivotObject->worldPosition()));
    if (!syncWithZAxis) point.z = node()->worldPosition().z;
    putEdgeOn(point);
}

void ObjectPivotWithCamera::onCreate() {
    // A node without a parent takes the main camera, even over one that was set. Below a parent,
    // targetCam has to be set, or updatePosition does nothing.
    if (!node()->parent()) targetCam = Camera::main();
}

void ObjectPivotWithCamera::updatePosition() {
    if (!targetCam) return;
    const Vec3 position = node()->worldPosition();
    const Rect view = AppTools::viewAt(*targetCam, (position - targetCam->node()->worldPosition()).length());
    const Vec2 toward = side();
    // Turns -1 to 1 into shares of the view from 0 to 1, so left is 0 and right is 1. Unlike in
    // putEdgeOn, the node's size plays no part: its origin lies on the edge.
    const Vec2 edge = view.at((toward + Vec2{1, 1}) / 2);
    // An axis with no side chosen goes to the world's 0.
    node()->setWorldPosition({toward.x == 0 ? 0 : edge.x, toward.y == 0 ? 0 : edge.y, position.z});
}

void Position2DTo3D::onLateUpdate() {
    if (alawaysUpdate) updatePosition();
}

void Position2DTo3D::updatePosition() {
    if (!camera2D || !camera3D || !pivot2DObj || !target3DObj) return;
    target3DObj->setWorldPosition(AppTools::changePosition2DTo3D(*camera2D, *pivot2DObj, *camera3D, *target3DObj));
}

void SyncTransform::onLateUpdate() {
    if (!origin) return;
    if (syncPosition) node()->setWorldPosition(origin->worldPosition());
    // The position is copied in world terms but the scale in local ones, so the sizes agree only
    // if the parents are scaled alike.
    if (syncScale) node()->setLocalScale(origin->localScale());
}

void FitObjectToCamera::onLateUpdate() {
    if (updateEveryFrame) updateTransform();
}

void FitObjectToCamera::updateTransform() {
    if (!targetCamera) return;
    const Vec3 eye = targetCamera->node()->worldPosition();
    const float z = node()->worldPosition().z, thickness = node()->localScale().z;
    // The camera is taken to look towards greater z, so a node behind it is left alone.
    if (eye.z > z) return;
    node()->setWorldPosition({eye.xy(), z});
    // Measures to the near face instead of the centre when thickness counts. With the eye at -10,
    // the node at 0 and a thickness of 2, the distance is 9, and the near face fills the view.
    const float distance = z - eye.z - (includeZSize ? thickness / 2 : 0);
    node()->setLocalScale({AppTools::viewAt(*targetCamera, distance).size(), thickness});
}

void ScaleWidth2DCamera::updateAuto() {
    baseBy == BaseByWidthOrHeight::Width ? updateOrthoByWidth() : updateOrthoByHeight();
}

void ScaleWidth2DCamera::fitPixels(int pixels) const {
    const Vec2 screen = service<Screen>().size;
    // orthographicSize is half the visible height, while `pixels` runs across the width. On a 1000
    // by 2000 screen, 500 pixels at 100 to the unit give 5: a view 10 units high and 5 wide.
    get<Camera>()->orthographicSize = float(pixels) / screen.x * screen.y / float(pixelsToUnits) * 0.5f;
}

void ApplySafeAreaOnCanvas::onCreate() {
    // Must precede Refresh, which sets the anchors through Panel.
    Panel = node();
    Refresh();
}

Rect ApplySafeAreaOnCanvas::GetSafeArea() const { return service<Screen>().safeArea(); }

void ApplySafeAreaOnCanvas::Refresh() {
    // An unchanged area is skipped, so repeated calls neither set the anchors again nor fill the
    // log.
    if (const Rect area = GetSafeArea(); area != LastSafeArea) ApplySafeArea(area);
}

void ApplySafeAreaOnCanvas::ApplySafeArea(Rect area) {
    LastSafeArea = area;
    const Vec2 screen = service<Screen>().size;
    // Anchors are shares of the screen. On 1000 by 2000, an area from y = 100 to 1900 over the
    // full width gives (0, 0.05) and (1, 0.95).
    const auto share = [&](Vec2 point) { return Vec2{point.x / screen.x, point.y / screen.y}; };
    Panel->setAnchors(share(area.min()), share(area.max()));
    Debug::LogFormat("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                     node()->name, area.x, area.y, area.width, area.height, screen.x, screen.y);
}
