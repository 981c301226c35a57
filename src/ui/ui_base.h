#pragma once

#include "app/prelude.h"

/// The base of screens, popups, rows and cells. It is open exactly when its node is active.
class UI_base : public Component {
public:
    /// For a screen that animates one of its children.
    Ref<Node> tweenTarget;
    std::string tweenTargetName;

    virtual void Open() { setActive(true); }
    virtual void Close() { setActive(false); }
    virtual void OnClick_Open() { Open(); }
    virtual void OnClick_Close() { Close(); }
};
