/*
 * Derives a renderer's drawing order from its node's height or from another sprite's order.
 * SortingFollower finds the renderer, decides when to write and asks its subclass for the number.
 * The particle component stands apart: it writes layer and order whenever it starts or is enabled.
 */
#include "ui/sorting_helpers.h"

#include "engine/core/numbers.h"
#include "engine/render/sprite_renderer.h"

REGISTER_COMPONENT(SortingFollower, Component, isMovable);
REGISTER_COMPONENT(DynamicSpriteSortingOrder, SortingFollower, yPositionMultiple);
REGISTER_COMPONENT(RendererDynamicSortingLayer, SortingFollower, yPositionMultiplyValue, sortingLayer);
REGISTER_COMPONENT(FitSpriteSortingOrderToParent, SortingFollower, parentSpriteRenderer, offsetSortingOrder);
REGISTER_COMPONENT(ChangeParticleSortingLayer, Component, sortingOrder, useYBasedOrder, renderer);
OPTIONAL_FIELDS(ChangeParticleSortingLayer, renderer);

// With a factor of -10, a height of 2.5 gives -25 and a height of 1 gives -10.
int SortingFollower::orderByHeight(float factor) const { return toInt(node()->worldPosition().y * factor); }

void SortingFollower::onStart() {
    m_renderer = get<Renderer>();
    m_renderer->setSortingOrder(wantedOrder());
}

void SortingFollower::onLateUpdate() {
    if (!m_renderer) return;
    const bool visible = m_renderer->isVisible();
    // An unmovable one is written only in the frame in which it comes into view.
    if (visible && (isMovable || !m_wasVisible)) m_renderer->setSortingOrder(wantedOrder());
    m_wasVisible = visible;
}

Ref<SpriteRenderer> DynamicSpriteSortingOrder::spriteRenderer() const { return get<SpriteRenderer>(); }

// Reads the parent's order afresh, so a movable follower keeps up when that order changes.
int FitSpriteSortingOrderToParent::wantedOrder() const {
    return parentSpriteRenderer->sortingOrder() + offsetSortingOrder;
}

void ChangeParticleSortingLayer::onCreate() {
    if (!renderer) renderer = node()->getInChildren<Renderer>();
}

void ChangeParticleSortingLayer::apply() const {
    const float y = node()->worldPosition().y;
    renderer->setSortingLayer("Popup");
    // With the default settings, a height of 1.5 gives 200 - 150 = 50.
    renderer->setSortingOrder(sortingOrder + toInt(useYBasedOrder ? y * -100 : y));
}
