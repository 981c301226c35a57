#pragma once

#include "app/constant.h"
#include "app/prelude.h"
#include "engine/core/record.h"

struct UpdateInfo {
    std::string version, force;
    RECORD(UpdateInfo, version, force)
};

struct UpdateInfos {
    std::vector<UpdateInfo> Android, iOS;
    RECORD(UpdateInfos, Android, iOS)
};

/// The two checks before anything else: a maintenance window and a forced update. A file that cannot be fetched or
/// read stops nobody. The caller keeps the object until the checks have ended.
class Maintenance {
public:
    /// The store pages: the settings "android_market_url" and "ios_market_url".
    static std::string ANDROID_MARKET_URL();
    static std::string IOS_MARKET_URL();

    /// Runs once, when both checks let the start go on.
    Action notify_Continue;
    std::function<void(bool)> show_loadingBar;
    std::string installedVersion = applicationVersion;

    void ServerCheck();
    void ForceUpdate();

private:
    bool inMaintenance(const std::string& text);
    void readMaintenanceFile(const Json& file);
    bool readUpdateFile(const Json& file);
    bool mustUpdate() const;
    void goOn() const;
    void stopWith(const std::string& message, Action beforeQuit);

    std::string start_time, end_time, message_checkServer, android_checkServer, ios_checkServer;
    std::string android_version, ios_version, message_forceUpdate, android_forceUpdate, ios_forceUpdate;
};
