/*
 * Starts two platform services: attribution when Initialize_Attribution is called, push as soon as
 * its component starts.
 */
#include "app/startup/platform_sdks.h"

#include "app/game_global.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"

namespace qel::SDK {

REGISTER_COMPONENT(CAttribution, Component, m_CallbackName, m_Callback);
OPTIONAL_FIELDS(CAttribution, m_Callback);

void CAttribution::Initialize_Attribution() {
    Debug::Log("Attribution: start");
    // A name set on the component wins. The setting fills only an empty one, and then stays in the
    // field for later calls.
    if (m_CallbackName.empty()) m_CallbackName = setting("attribution_callback");
    platformServices().attribution->start(GameGlobal::attributionDevKey(), m_CallbackName);
    Debug::Log("Attribution: done");
}

}  // namespace qel::SDK

REGISTER_COMPONENT(PushServiceBase, Component);

void PushServiceBase::onStart() {
    platformServices().push->start(setting("push_service_app_id"), [] {});
}
