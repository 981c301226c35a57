#include "app/client.h"

#include "engine/core/numbers.h"
#include "engine/core/scenes.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "ui/dev_overlay.h"

void startClient(const ClientOptions& options) {
    if (!options.settings.empty()) loadSettings(options.settings);
    if (!options.profile.empty()) openProfile(options.profile);
    service<Scenes>().loadNow("start");
    if (options.gallery) service<Scenes>().loadNow("test_gallery");
    if (tryParseBool(setting("developer_overlay")).value_or(false)) ForDevManager::switchOn();
}
