#pragma once

#include "app/object_pool.h"
#include "app/singleton.h"
#include "ui/ui_base.h"

/// The countdown to the next battle.
class Waiting : public UI_base {
public:
    Ref<Text> m_Count;

    void SetText(int count);
};

/// One frame of a loading ring's arc, which grows to 0.8 of the ring and shrinks back to 0.2.
void stepLoadingArc(Image& ring, bool& growing, float openSpeed, float closeSpeed);

/// A ring that spins while its arc grows and shrinks.
class ShowCircleLoadingDisplay : public Component {
public:
    /// Its node has the ring's image, with a radial fill.
    Ref<Node> rtCircleLooping;
    /// Degrees a second.
    float rotateSpeed = 200;
    /// Fill a frame, not a second.
    float openSpeed = 0.005f, closeSpeed = 0.01f;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    Ref<Image> imageComp;
    bool be_long = true;
};

/// A text that types and untypes itself for as long as it is shown.
class UI_LoadingText : public Component {
public:
    Ref<Text> loadText;

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    void startTyping() const;

    std::string mText;
    bool isStarted = false;
};

/// A sparkle wherever a finger is lifted.
class ScreenHitDisplay : public Singleton<ScreenHitDisplay> {
public:
    Ref<Node> particlePrefab;
    Ref<Canvas> targetCanvas;

    /// At a world position.
    void show(Vec3 position);

protected:
    void Init() override;
    void onStart() override;
    void onUpdate() override;

private:
    std::optional<PorvelObjectPool2> m_obj_pool;
    double savedTime = 0;
};
