#pragma once

// Components that keep the drawing order of the renderer on their node.

#include "app/prelude.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

/// Sets the order at the start and on coming into view; a movable one also in every frame in which it is in view.
class SortingFollower : public Component {
public:
    bool isMovable = true;

protected:
    virtual int wantedOrder() const = 0;
    int orderByHeight(float factor) const;

    void onStart() override;
    void onLateUpdate() override;

private:
    Ref<Renderer> m_renderer;
    bool m_wasVisible = false;
};

/// With a negative factor, what stands lower is drawn in front.
class DynamicSpriteSortingOrder : public SortingFollower {
public:
    float yPositionMultiple = -10;

    Ref<SpriteRenderer> spriteRenderer() const;

protected:
    int wantedOrder() const override { return orderByHeight(yPositionMultiple); }
};

class RendererDynamicSortingLayer : public SortingFollower {
public:
    float yPositionMultiplyValue = -10;
    std::string sortingLayer;

protected:
    int wantedOrder() const override { return orderByHeight(yPositionMultiplyValue); }
};

class FitSpriteSortingOrderToParent : public SortingFollower {
public:
    Ref<SpriteRenderer> parentSpriteRenderer;
    int offsetSortingOrder = 1;

protected:
    int wantedOrder() const override;
};

/// Lifts an effect into the popups' layer each time it is shown.
class ChangeParticleSortingLayer : public Component {
public:
    int sortingOrder = 200;
    bool useYBasedOrder = true;
    /// Unless set, the first one on or below the node.
    Ref<Renderer> renderer;

protected:
    void onCreate() override;
    void onStart() override { apply(); }
    void onEnable() override { apply(); }

private:
    void apply() const;
};
