#pragma once

#include "engine/animation/tween.h"
#include "ui/ui_base.h"

namespace engine {
class Animator;
class FadeGroup;
}  // namespace engine

/// The animation that all popups share. Its target is the frame: an outermost canvas keeps its own scale.
namespace gameApi::ui {

struct ScalingParam {
    float dur;
    Vec3 v3from, v3to;
    float al_from, al_to;
    Ease easing;
};

constexpr ScalingParam Open_ScalingParam{0.2f, {0.6f, 0.6f, 1}, {1, 1, 1}, 0, 1, Ease::OutBack};
constexpr ScalingParam Close_ScalingParam{0.1f, {1, 1, 1}, {0.6f, 0.6f, 1}, 1, 0, Ease::InBack};

/// Without `alphaGroup_`, the target's own fade group is used if it has one.
Tween play_popup_showing_seq(bool isEnter_, const Ref<Node>& scaleTarget_, const Ref<FadeGroup>& alphaGroup_ = {},
                             Action callWhenFinish_ = {});
/// The shared closing of a popup, which takes no tap while it plays.
Tween play_popup_closing_seq(const Ref<Node>& scaleTarget_, const Ref<FadeGroup>& alphaGroup_, Action callWhenFinish_);
/// Starts nothing when no direct child has that name.
Tween play_popup_showing_seq(bool isEnter_, const Ref<Node>& tfmParent_, std::string_view targetObjName_,
                             const Ref<FadeGroup>& alphaGroup_ = {}, Action callWhenFinish_ = {});
/// A "(Clone)" in the child's name does not count.
Ref<Node> find_TargetChild_byName(const Ref<Node>& tfm_, std::string_view objectName_);
/// Either may be empty. Both are active afterwards.
Tween swap_two_object(const Ref<Node>& showTarget_, const Ref<Node>& hideTarget_, Action callWhenFinish_ = {});
/// For a node with an Image, which takes no taps while it comes in.
Tween play_image_showing_seq(const Ref<Node>& targetObj_, bool isEnter_, Action callWhenFinish_ = {});

}  // namespace gameApi::ui

/// An animated frame that a screen holds, and opens and closes with the popup sound.
class Popup_Base : public UI_base {
public:
    Ref<Animator> m_Animator;
    Ref<UI_base> m_Base;
    /// Plays the animator's "show" and "hide" in place of the shared animation.
    bool UseAnimator = false;

    void Set_Open();
    void Set_Close();
    void Init();
    void Close() override;

private:
    void cancelClosing();
    void fire(std::string_view trigger) const;

    Tween m_showing;
};

/// A throw-away confirm popup, made from "UI_Using_Canvas" for each use. Either button destroys it.
class UI_Using : public UI_base {
public:
    Ref<Node> m_Line;
    Ref<Text> m_Text_0, m_Text_1;
    Ref<Canvas> m_Using_Canvas;

    void SetCamera();
    /// "/n" breaks the line in the first text only. No action keeps the one given before.
    void SetData(std::string_view Text_0, const std::optional<std::string>& Text_1, Action action);

    void OnClcik_Btn();
    void Ok_Btn();
    void OnClick_Close() override;

private:
    void discard();

    Action m_Ok_CallBack;
};
