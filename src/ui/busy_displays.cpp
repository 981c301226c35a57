/*
 * Drives small displays: a countdown number, a spinning ring, a text that types itself and a
 * sparkle under a lifted finger. The ring and the sparkle advance in `onUpdate`, while the text is
 * left to a looping tween that is started and killed as the component is switched on and off.
 */
#include "ui/busy_displays.h"

#include "engine/animation/tween.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input.h"
#include "engine/widgets/text.h"

REGISTER_COMPONENT(Waiting, UI_base, m_Count);
REGISTER_COMPONENT(ShowCircleLoadingDisplay, Component, rtCircleLooping, rotateSpeed, openSpeed, closeSpeed);
REGISTER_COMPONENT(UI_LoadingText, Component, loadText);
REGISTER_COMPONENT(ScreenHitDisplay, SingletonBase, particlePrefab, targetCanvas);

void Waiting::SetText(int count) { m_Count->setText(std::to_string(count)); }

void stepLoadingArc(Image& ring, bool& growing, float openSpeed, float closeSpeed) {
    const float fill = ring.fillAmount();
    // The frame that turns the direction leaves the fill alone. Growing by 0.005 from 0.2 takes
    // about 120 frames to reach 0.8, and shrinking by 0.01 takes about 60 to come back.
    if (growing ? fill >= 0.8f : fill < 0.2f) {
        growing = !growing;
    } else {
        ring.setFillAmount(growing ? fill + openSpeed : fill - closeSpeed);
    }
}

void ShowCircleLoadingDisplay::onStart() { imageComp = rtCircleLooping->get<Image>(); }

void ShowCircleLoadingDisplay::onUpdate() {
    const float turned = rtCircleLooping->localRotation().z + rotateSpeed * deltaTime();
    rtCircleLooping->setLocalRotation({0, 0, std::fmod(turned, 360.0f)});
    stepLoadingArc(*imageComp, be_long, openSpeed, closeSpeed);
}

void UI_LoadingText::onStart() {
    // Kept before the tween starts, as typing overwrites the label's own text.
    mText = loadText->text();
    isStarted = true;
    startTyping();
}

void UI_LoadingText::onEnable() {
    // Before `onStart` there is no text to type yet. The tween check prevents a second loop on the
    // same label.
    if (isStarted && !isTweening(loadText.get())) startTyping();
}

void UI_LoadingText::onDisable() {
    if (isStarted) killTweens(loadText.get());
}

void UI_LoadingText::startTyping() const {
    loadText->setText("");
    tweenText(loadText.get(), mText, 1, [label = loadText](const std::string& typed) {
        label->setText(typed);
    }).loops(Tween::Forever, LoopMode::PingPong);
}

void ScreenHitDisplay::Init() {
    // A repeated call keeps the existing pool.
    if (m_obj_pool) return;
    m_obj_pool.emplace(node()).addNewPool(particlePrefab, targetCanvas->node(), 10);
}

void ScreenHitDisplay::onStart() {
    savedTime = frameClock().time;
    Init();
}

void ScreenHitDisplay::onUpdate() {
    constexpr double LeastInterval = 0.2;
    const auto& touch = service<Input>().touch();
    // Lifts within 0.2 seconds of the last sparkle are dropped: after one at 5.0, a lift at 5.1
    // shows nothing.
    if (!touch || touch->phase != TouchPhase::Ended || frameClock().time - savedTime <= LeastInterval) return;
    if (!targetCanvas->camera()) {
        targetCanvas->setCamera(Camera::main());
        Debug::Log("캠: 터치 파티클용 캠이 메인캠으로 설정됨");
    }
    show(targetCanvas->camera()->screenToWorld(touch->position) + Vec3(0, 0, 1));
    savedTime = frameClock().time;
}

// `value()` throws when `Init` has not made the pool yet.
void ScreenHitDisplay::show(Vec3 position) { m_obj_pool.value().getObject(particlePrefab, position, true); }
