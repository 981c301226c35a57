/*
 * Gives the desktop answers for the platform services and opens web addresses. The default
 * services log that they are unavailable and report so, either as the return value or through a
 * callback posted to the engine. `openAddress` checks an address first and then hands it to the
 * replaceable `browser` function.
 */
#include "engine/platform/services.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/net/url.h"
#include "engine/platform/display.h"

namespace engine {
namespace {

Availability unavailable(std::string_view serviceName) {
    logInfo("The {} service is unavailable on the desktop", serviceName);
    return Availability::Unavailable;
}

bool showInBrowser(const std::string& address) {
    // A run without a desktop window, such as a test, must not start programs.
    const char* driver = service<Display>().isOpen() ? SDL_GetCurrentVideoDriver() : nullptr;
    // The driver is null without an open window, which ends the test before a string is made from
    // it. SDL_OpenURL returns 0 on success.
    return driver && std::string_view(driver) != "offscreen" && SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace

Availability PushService::start(const std::string&, std::function<void()>) { return unavailable("push-notification"); }

Availability AttributionService::start(const std::string&, const std::string&) {
    return unavailable("install-attribution");
}

void CrashReporting::checkReadiness(std::function<void(Availability)> done) {
    // Posted, not called here, so `done` never runs inside the caller's own call.
    Engine::current().post([done = std::move(done)] { done(unavailable("crash-reporting")); });
}

void SignInService::signIn(std::function<void(const SignInResult&)> done) {
    unavailable("platform sign-in");
    // Only `error` is filled in; the empty id and token mark the failure.
    Engine::current().post([done = std::move(done)] { done({.error = "unavailable"}); });
}

PlatformServices::PlatformServices() : browser(showInBrowser) {}

PlatformServices& platformServices() { return service<PlatformServices>(); }

bool openAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        logWarning("Only http and https addresses are opened");
        return false;
    }
    const bool shown = platformServices().browser(address);
    // Logs the host alone, which keeps the path and query out of the log. Parsing relies on the
    // check above having passed.
    if (!shown) logWarning("No browser could be opened for {}", Url::parse(address)->host);
    return shown;
}

}  // namespace engine
