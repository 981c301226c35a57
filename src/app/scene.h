#pragma once

#include "app/prelude.h"

namespace qel {

/// The root component of a scene. A root that overrides one of the steps calls the base's too.
class Scene : public Component {
public:
    /// In the layout: m_type="GAMEMAIN".
    SceneType m_type = SceneType::LOADING;
    std::string m_name;
    /// Shown and hidden with the root; may be empty.
    Ref<Node> m_uiRoot;

    virtual void Close() {}
    virtual void Open() {}

protected:
    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qel
