#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class Availability { Available, Unavailable };

// The services that a phone's platform offers. These classes are their desktop form, which says that the service is
// unavailable; a port or a test derives from one and puts it into `platformServices()`. Callbacks arrive on the main
// thread, in a later frame.

class PushService {
public:
    virtual ~PushService() = default;
    /// Notifications are also shown as such while the application is in front.
    virtual Availability start(const std::string& applicationId, std::function<void()> onOpened);
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual Availability start(const std::string& developerKey, const std::string& callbackName);
};

class CrashReporting {
public:
    virtual ~CrashReporting() = default;
    virtual void checkReadiness(std::function<void(Availability)> done);

    bool debugLog = false;
};

struct SignInResult {
    /// Both are empty when the sign-in failed. The token is a secret: never log it.
    std::string userId, identityToken;
    std::string error;
};

class SignInService {
public:
    virtual ~SignInService() = default;
    virtual void signIn(std::function<void(const SignInResult&)> done);
};

struct PlatformServices {
    PlatformServices();

    std::unique_ptr<PushService> push = std::make_unique<PushService>();
    std::unique_ptr<AttributionService> attribution = std::make_unique<AttributionService>();
    std::unique_ptr<CrashReporting> crashReporting = std::make_unique<CrashReporting>();
    std::unique_ptr<SignInService> signIn = std::make_unique<SignInService>();
    /// Shows a checked address outside the application and tells whether it could.
    std::function<bool(const std::string&)> browser;
};

PlatformServices& platformServices();

/// Opens an http or https address in the desktop's browser. Anything else is refused with a warning.
bool openAddress(const std::string& address);

}  // namespace engine
