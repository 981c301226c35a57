#pragma once

namespace engine {

/// Content with a natural size in design pixels. It calls `markLayoutDirty` on its node when that size changes.
class PreferredSize {
public:
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight(float width) const = 0;

protected:
    ~PreferredSize() = default;
};

}  // namespace engine
