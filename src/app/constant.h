#pragma once

#include "engine/animation/easing.h"

#include <string>

struct Constant {
    struct Tween {
        static constexpr engine::Ease Basic_Easing = engine::Ease::OutBack;
        static constexpr engine::Ease Open_Easing = engine::Ease::OutBack;
        static constexpr engine::Ease Close_Easing = engine::Ease::InBack;
        static constexpr float Basic_Duration = 0.2f;
    };

    static constexpr const char* GAME_SERVER_PORT_SSL = "";
    static constexpr const char* GAME_SERVER_PORT_NONSSL = "";
    static constexpr const char* TABLE_SERVER_PORT_SSL = "10000";
    static constexpr const char* TABLE_SERVER_PORT_NONSSL = "10000";

    // From the settings file; without one, the local server on its usual port.
    /// Ends in the base path "/v1".
    static std::string GAME_SERVER_HOST_DEV();
    static std::string TABLE_SERVER_HOST_DEV();
    /// Of the maintenance and forced-update files.
    static std::string staticHost();
    /// Of the terms and the other pages under "/htmls".
    static std::string pageHost();

    // Empty until the start-up has asked for the resource list.
    static std::string& DBSQLITE_FILENAME();
    static std::string& DBSQLITE_DOWNLOAD_URL();
};

/// "major.minor.patch", as the forced-update check compares it.
inline constexpr const char* applicationVersion = "1.0.0";
