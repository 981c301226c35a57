#pragma once

// Try the content update by hand. The game never opens these; the test gallery does.

#include "app/prelude.h"

namespace engine {
class InputField;
class SpriteRenderer;
class Texture;
class Toggle;
}  // namespace engine

/// Downloads the bundles, then loads the pictures and sounds whose names are typed in.
class loading_scene : public Component {
public:
    Ref<SpriteRenderer> testSprRen, testSprRen2;
    Ref<Node> testPrefab;
    Ref<Image> testImage;
    /// The controls, hidden until the download has ended.
    Ref<Node> test_ui_object;
    SpritePtr testsprite;
    std::shared_ptr<Texture> testTexture;
    /// On loads asynchronously.
    Ref<Toggle> toggleSound, toggleSprite;
    Ref<InputField> inputSound, inputSprite;

    void onClick_StartDownload();
    void onComplete_AssetBundleDownload() { test_ui_object->setActive(true); }
    void onClick_LoadAsset_1();
    void onEndEdit_SpriteInputBox();
    void onEndEdit_SoundInputBox();

private:
    void onStart() override { test_ui_object->setActive(false); }
};

/// Loads the picture and the sound that its layout names.
class bundle_load_test : public Component {
public:
    Ref<Image> testImage1, testImage2;
    std::string spriteName, soundName, gameobjectName, sceneName;
    bool asyncLoad_Image = true, asyncLoad_Sound = true;

    void onClick_ShowImage();
    void onClick_PlaySound();
    void onClick_LoadScene() { Debug::Log("테스트: 씬 동기 로딩:"); }
};

/// Runs the maintenance and forced-update checks once.
class TestMaintenance : public Component {
    void onStart() override;
};
