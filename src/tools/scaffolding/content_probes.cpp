/*
 * Lets a tester download the asset bundles and load single pictures and sounds from them, at once
 * or asynchronously. The handlers pass a name and the chosen way to showPicture or playSound, and
 * both go through loadAndUse, which hands the loaded asset to a callback. Callbacks hold a Ref to
 * their target and test it on arrival, since an answer may come after the target is gone. The
 * registrations at the end list the fields and handlers by name.
 */
#include "tools/scaffolding/content_probes.h"

#include "content/assetbundle_mgr.h"
#include "content/bundle_names.h"
#include "content/maintenance.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"

namespace {

namespace AB_NAME = ab::Const::AB_NAME;

/// `heading` starts the log lines.
template <class T>
void loadAndUse(const std::string& heading, const char* bundle, const std::string& name, bool async,
                std::function<void(std::shared_ptr<T>)> use) {
    // Without `async`, `use` runs before this returns. Otherwise it runs later, so the lambda
    // copies `heading` and `use`, whose originals are gone by then.
    Debug::Log(heading);
    if (!async) return use(assetbundleMgr::inst()->LoadFrom<T>(bundle, name));
    assetbundleMgr::inst()->LoadFileAsync<T>(bundle, name, [=](std::shared_ptr<T> asset) {
        Debug::Log(heading, " 성공");
        use(std::move(asset));
    });
}

template <class View>
void showPicture(const std::string& name, bool async, Ref<View> view) {
    // Points to a string literal, so callbacks may keep the bare pointer.
    const char* heading = async ? "테스트: 텍스쳐 비동기 로딩:" : "테스트: 텍스쳐 동기 로딩:";
    loadAndUse<Sprite>(heading, AB_NAME::TEXTURE, name, async, [view](SpritePtr sprite) {
        if (view) view->setSprite(std::move(sprite));
    });
}

void playSound(const std::string& name, bool async, Ref<AudioSource> source) {
    const char* heading = async ? "테스트: 사운드 비동기 로딩:" : "테스트: 사운드 동기 로딩:";
    loadAndUse<AudioClip>(heading, AB_NAME::SOUND, name, async, [=](AudioClipPtr clip) {
        Debug::Log(heading, " 플레이");
        // Tested when the clip arrives, not when it was asked for.
        if (!source) return;
        source->clip = std::move(clip);
        source->play();
    });
}

}  // namespace

void loading_scene::onClick_StartDownload() {
    // A missing address only warns; the download is started all the same.
    if (allData::inst().assetBundleDownloadUrlBase.empty()) Debug::LogWarning("** 번들매:다운로드 URL 없음 **");
    // Captures a Ref in place of a bare `this`, so that a download ending after the scene is gone
    // does nothing.
    assetbundleMgr::inst()->start_AssetBundle_Downloading([screen = Ref(this)] {
        if (screen) screen->onComplete_AssetBundleDownload();
    });
}

void loading_scene::onClick_LoadAsset_1() {
    // Loads synchronously, so the sprite is at hand for both the renderer and the image.
    const SpritePtr sprite = assetbundleMgr::inst()->LoadFrom<Sprite>(AB_NAME::TEXTURE, "bibblet");
    testSprRen->setSprite(sprite);
    testImage->setSprite(sprite);
}

void loading_scene::onEndEdit_SpriteInputBox() {
    if (inputSprite->text().empty()) return Debug::Log("inputSprite.text 비었음");
    // The toggle is read at each edit, so a change counts from the next name on.
    showPicture(inputSprite->text(), toggleSprite->isOn(), testSprRen);
}

void loading_scene::onEndEdit_SoundInputBox() {
    if (inputSound->text().empty()) return Debug::Log("inputSound.text 비었음");
    playSound(inputSound->text(), toggleSound->isOn(), get<AudioSource>());
}

void bundle_load_test::onClick_ShowImage() { showPicture(spriteName, asyncLoad_Image, testImage1); }

void bundle_load_test::onClick_PlaySound() { playSound(soundName, asyncLoad_Sound, get<AudioSource>()); }

// The engine keeps the checker, whose answers may arrive after this component is gone.
void TestMaintenance::onStart() { service<Maintenance>().ServerCheck(); }

// onComplete_AssetBundleDownload is not listed, as it is called from code when the download ends.
REGISTER_COMPONENT(loading_scene, Component, testSprRen, testSprRen2, testPrefab, testImage, test_ui_object,
                   toggleSound, inputSound, toggleSprite, inputSprite, onClick_StartDownload, onClick_LoadAsset_1,
                   onEndEdit_SpriteInputBox, onEndEdit_SoundInputBox);
// No handler here uses these two fields.
OPTIONAL_FIELDS(loading_scene, testSprRen2, testPrefab);
REGISTER_COMPONENT(bundle_load_test, Component, testImage1, testImage2, spriteName, soundName, gameobjectName,
                   sceneName, asyncLoad_Image, asyncLoad_Sound, onClick_ShowImage, onClick_PlaySound,
                   onClick_LoadScene);
OPTIONAL_FIELDS(bundle_load_test, testImage2);
REGISTER_COMPONENT(TestMaintenance, Component);
