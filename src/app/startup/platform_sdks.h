#pragma once

#include "app/prelude.h"

namespace qel::SDK {

/// Starts the install-attribution service.
class CAttribution : public Component {
public:
    /// The object that receives the service's callbacks; without one, the setting "attribution_callback".
    std::string m_CallbackName;
    Ref<Node> m_Callback;

    void Initialize_Attribution();
    void Tracking() { Debug::Log("Tracking!!!!"); }
};

}  // namespace qel::SDK

/// In a scene, starts the push service under an application id of its own.
class PushServiceBase : public Component {
protected:
    void onStart() override;
};
