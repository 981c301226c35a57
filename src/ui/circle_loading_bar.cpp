/*
 * Turns and resizes the busy ring while its component is enabled, and lets callers show or hide it
 * through the static `show`. `Init` has to fetch the image before `changeSize` uses it.
 */
#include "ui/circle_loading_bar.h"

#include "engine/widgets/image.h"
#include "ui/busy_displays.h"

REGISTER_COMPONENT(UI_CircleLoading_Bar, SingletonBase, circleParent, rtCircleLooping, rotateSpeed, openSpeed,
                   closeSpeed);

void UI_CircleLoading_Bar::show(bool show) {
    // `available()` is asked first, so `inst()` is not reached without an instance.
    if (!available() || !inst()->circleParent) return Debug::Log("에러: UI_CircleLoading_Bar.inst 가 null");
    inst()->circleParent->setActive(show);
}

void UI_CircleLoading_Bar::Init() {
    imageComp = rtCircleLooping->get<Image>();
    be_long = true;
}

void UI_CircleLoading_Bar::manual_update() {
    if (!activeCheck) return;
    const float angle = rtCircleLooping->localRotation().z - rotateSpeed * deltaTime();
    rtCircleLooping->setLocalRotation({0, 0, std::fmod(angle, 360.0f)});
    changeSize();
}

void UI_CircleLoading_Bar::changeSize() { stepLoadingArc(*imageComp, be_long, openSpeed, closeSpeed); }
