#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

/// From back to front.
enum class SortingLayer { Background, Default, UI, Popup, Overlay };

/// By the enumerator's name; anything else throws.
SortingLayer parseSortingLayer(std::string_view name);

/// What a node inherits from the canvases, fade groups and masks above it.
struct DrawState {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
    /// Breaks ties of layer and order, farthest first; after that the tree's order holds.
    float depth = 0;
    /// Of the canvas, if there is one.
    Affine worldToScreen;
    /// In screen pixels.
    Rect clip;
    float alpha = 1;
    /// A part whose subtree is drawn apart, as one picture, and then laid at `alpha` into the picture around it (or
    /// onto the screen).
    struct PictureLevel {
        const Component* source = nullptr;
        float alpha = 1;
    };
    static constexpr int MaxPictureDepth = 4;
    /// Outermost first. A fade deeper than this dims its parts one by one.
    std::array<PictureLevel, MaxPictureDepth> pictures{};
    int pictureDepth = 0;
    /// The innermost of those pictures, or none, and the opacity that it is laid at on the screen, all the pictures
    /// around it included; `alpha` is then the share within it.
    const Component* picture = nullptr;
    float pictureAlpha = 1;
    bool inCanvas = false;
    bool takesTaps = true, interactable = true;

    /// From the world to the screen: through the canvas, or else the camera that sees the node's layer.
    Affine projectionFor(const Node& node) const;
    /// Narrows the clip to a rectangle in the node's space.
    void clipTo(const Node& node, const Rect& local);
    /// Dims what follows. As one picture, the subtree is drawn apart and laid down at that opacity (into the picture
    /// around it, if any), so that what its parts cover never shows through them.
    void fade(const Component& source, float share, bool asOnePicture);
    /// The opacity that the player sees of what is drawn with this state, before the drawable's own colour.
    float seenAlpha() const { return alpha * pictureAlpha; }
};

/// A component that the drawing walk meets.
class DrawPart : public Component {
public:
    /// Changes the state of its own node's drawables and of everything below.
    virtual void inherit(DrawState&) {}
};

/// A part that may have a place of its own in the drawing order. Without one, it keeps that of the canvas above it.
class SortedPart : public DrawPart {
public:
    SortingLayer sortingLayer() const { return m_layer.value_or(SortingLayer::Default); }
    void setSortingLayer(SortingLayer layer) { m_layer = layer; }
    void setSortingLayer(std::string_view name) { m_layer = parseSortingLayer(name); }
    int sortingOrder() const { return m_order.value_or(0); }
    void setSortingOrder(int order) { m_order = order; }

    /// An override calls its base's.
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    bool hasOwnSorting() const { return m_layer || m_order; }
    void applySorting(DrawState& state) const;

private:
    std::optional<SortingLayer> m_layer;
    std::optional<int> m_order;
};

struct MeshContext {
    /// From the mesh's space to screen pixels.
    Affine toScreen;
};

/// Anything that puts quads on the screen, while it is enabled and its node is active.
class Drawable : public SortedPart {
public:
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void setAlpha(float alpha) { m_color.a = alpha; }

    /// Multiplies the colour. Kept apart from it for pressed and disabled looks.
    Color tint = colors::White;

    /// Fills an empty mesh, in the node's own space. Runs for each drawn frame.
    virtual void buildMesh(Mesh& mesh, const MeshContext& context) = 0;
    /// What multiplies the finished mesh, together with `tint`.
    virtual Color meshColor() const { return m_color; }
    /// Adjusts the inherited state for this drawable alone, and gives the placement of its mesh on the screen.
    virtual Affine place(DrawState& state) const;
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    /// For a mesh in world units, which need no canvas.
    Affine placeInWorld(DrawState& state) const;

private:
    Color m_color = colors::White;
};

/// Changes the quads of the drawables on its node, for instance to shade them. Does nothing while disabled.
class MeshModifier : public DrawPart {
public:
    virtual void modifyMesh(Mesh& mesh) = 0;
};

/// A drawable whose mesh is in world units. Inside a canvas, a unit is drawn as 100 design pixels.
class Renderer : public Drawable {
public:
    Affine place(DrawState& state) const override { return placeInWorld(state); }
    /// Whether any of it lies on the screen now.
    bool isVisible();
};

}  // namespace engine
