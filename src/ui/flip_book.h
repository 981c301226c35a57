#pragma once

#include "app/prelude.h"

namespace engine {
class Drawable;
}

/// Shows a list of sprites one after the other. It is playing exactly while it is enabled.
class FlipBook : public Component {
public:
    /// Frames a second. A negative rate plays backwards; 0 holds the current frame.
    int framerate = 24;
    bool loop = false, autoPlay = false, ignoreTimeScale = false;
    std::vector<SpritePtr> frames;

    /// Resumes, or restarts a single run that has ended. No action keeps the one given before.
    void Play(Action callMeWhenFinish = {});
    void Pause() { setEnabled(false); }
    void ResetToBeginning();
    void UpdateSprite();

    bool isPlaying() const { return enabled(); }
    int framesPerSecond() const { return framerate; }
    void setFramesPerSecond(int rate) { framerate = rate; }
    /// `value` wrapped into 0 to `max` - 1; 0 for an empty range.
    static int RepeatIndex(int value, int max);

protected:
    /// Empty when the node has none.
    virtual Ref<Drawable> picture() = 0;
    virtual void showFrame(const SpritePtr& frame) = 0;
    virtual const char* missingPictureWarning() const = 0;
    virtual bool shownBeforePlaying() const { return false; }
    virtual bool shownAfterPlaying() const { return false; }

    void onCreate() override { showPicture(shownBeforePlaying()); }
    void onStart() override;
    void onUpdate() override;

private:
    double now() const;
    int frameCount() const { return int(frames.size()); }
    int firstIndex() const { return framerate < 0 ? frameCount() - 1 : 0; }
    int nextIndex() const { return mIndex + (framerate > 0 ? 1 : -1); }
    bool atEnd() const { return !loop && (nextIndex() < 0 || nextIndex() >= frameCount()); }
    void showPicture(bool shown);
    void onEndOfSingleAnimation();

    int mIndex = 0;
    /// When the next frame is due.
    double mUpdate = 0;
    Action callWhenFinish;
};

/// For a sprite in the world.
class Porvel2DSpriteAnimation : public FlipBook {
public:
    Porvel2DSpriteAnimation() { ignoreTimeScale = true; }

protected:
    Ref<Drawable> picture() override;
    void showFrame(const SpritePtr& frame) override;
    const char* missingPictureWarning() const override { return "SpriteRenderer or UI2DSprite need."; }
};

/// For an image on a canvas.
class PorvelUIImageAnim : public FlipBook {
public:
    /// Whether the image is shown before playing starts, and after a single run.
    bool uiImageFirstStatus = false, uiImageEndStatus = false;
    /// Unless set, the one on this node.
    Ref<Image> mUIImage;

protected:
    Ref<Drawable> picture() override;
    void showFrame(const SpritePtr& frame) override;
    const char* missingPictureWarning() const override { return "engine::Image."; }
    bool shownBeforePlaying() const override { return uiImageFirstStatus; }
    bool shownAfterPlaying() const override { return uiImageEndStatus; }
};

/// Cycles an image through sprites, counting drawn frames instead of seconds.
class spriteRender : public Component {
public:
    std::vector<SpritePtr> m_textrueKinds;
    Ref<Image> m_UIImage;
    int whatFrameRender = 4;

protected:
    void onUpdate() override;

private:
    int m_framesWaited = 0;
    size_t m_nextSprite = 0;
};
