#pragma once

#include "app/singleton.h"

/// The busy spinner: one switch for all requests, not a count.
class UI_CircleLoading_Bar : public Singleton<UI_CircleLoading_Bar> {
public:
    Ref<Node> circleParent, rtCircleLooping;
    /// Degrees a second.
    float rotateSpeed = 200;
    /// Fill a frame.
    float openSpeed = 0.005f, closeSpeed = 0.01f;

    static void show(bool show);

    void Init() override;
    void manual_update();
    void changeSize();

protected:
    void onEnable() override { activeCheck = true; }
    void onDisable() override { activeCheck = false; }
    void onStart() override { Init(); }
    void onUpdate() override { manual_update(); }

private:
    Ref<Image> imageComp;
    bool be_long = true, activeCheck = false;
};
