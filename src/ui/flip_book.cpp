#include "ui/flip_book.h"

#include "app/art_registries.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/image.h"

REGISTER_COMPONENT(FlipBook, Component, framerate, loop, autoPlay, ignoreTimeScale, frames, Pause, ResetToBeginning);
REGISTER_COMPONENT(Porvel2DSpriteAnimation, FlipBook);
REGISTER_COMPONENT(PorvelUIImageAnim, FlipBook, uiImageFirstStatus, uiImageEndStatus, mUIImage);
OPTIONAL_FIELDS(PorvelUIImageAnim, mUIImage);
REGISTER_COMPONENT(spriteRender, Component, m_textrueKinds, m_UIImage, whatFrameRender);

int FlipBook::RepeatIndex(int value, int max) { return max < 1 ? 0 : (value % max + max) % max; }

double FlipBook::now() const { return ignoreTimeScale ? frameClock().realTime : frameClock().time; }

void FlipBook::showPicture(bool shown) {
    if (const Ref<Drawable> target = picture()) target->setEnabled(shown);
}

void FlipBook::Play(Action callMeWhenFinish) {
    if (frames.empty()) return;
    if (!isPlaying() && atEnd()) mIndex = firstIndex();
    if (callMeWhenFinish) callWhenFinish = std::move(callMeWhenFinish);
    setEnabled(true);
    showPicture(true);
    UpdateSprite();
}

void FlipBook::ResetToBeginning() {
    mIndex = firstIndex();
    UpdateSprite();
}

void FlipBook::UpdateSprite() {
    if (!picture()) {
        Debug::LogWarning(missingPictureWarning());
        return Pause();
    }
    if (framerate != 0) mUpdate = now() + std::abs(1.0 / framerate);
    if (!frames.empty()) showFrame(frames.at(size_t(mIndex)));
}

void FlipBook::onStart() {
    if (autoPlay) return Play();
    Pause();
    showPicture(shownBeforePlaying());
}

void FlipBook::onUpdate() {
    if (frames.empty()) return Pause();
    if (framerate == 0 || now() <= mUpdate) return;
    if (atEnd()) {
        Pause();
        return onEndOfSingleAnimation();
    }
    mIndex = RepeatIndex(nextIndex(), frameCount());
    UpdateSprite();
}

void FlipBook::onEndOfSingleAnimation() {
    if (const Action finish = std::exchange(callWhenFinish, {})) finish();
    showPicture(shownAfterPlaying());
}

Ref<Drawable> Porvel2DSpriteAnimation::picture() { return get<SpriteRenderer>(); }

void Porvel2DSpriteAnimation::showFrame(const SpritePtr& frame) { get<SpriteRenderer>()->setSprite(frame); }

Ref<Drawable> PorvelUIImageAnim::picture() {
    if (!mUIImage) mUIImage = get<Image>();
    return mUIImage;
}

void PorvelUIImageAnim::showFrame(const SpritePtr& frame) { mUIImage->setSprite(frame); }

void spriteRender::onUpdate() {
    if (++m_framesWaited < whatFrameRender) return;
    m_framesWaited = 0;
    if (m_UIImage && !m_textrueKinds.empty())
        m_UIImage->setSprite(m_textrueKinds[m_nextSprite++ % m_textrueKinds.size()]);
}
