/*
 * Fetches two small JSON answers one after the other and decides from them whether the start goes
 * on or the game closes. ServerCheck stops in an open maintenance window and otherwise hands over
 * to ForceUpdate, which ends in goOn or in stopWith. The answers are kept in members: the reading
 * methods fill them, and the deciding ones use them afterwards. The callbacks hold a bare `this`.
 */
#include "content/maintenance.h"

#include "content/retry_box.h"
#include "content/rl.h"
#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"
#include "net/api_request.h"
#include "ui/common_popup.h"

namespace {

/// Reads a number or a flag alike, whether or not the file quotes it.
std::string unquoted(const Json& file, std::string_view key) {
    // A JSON true and a quoted "true" both come out as the text true, which is what the flag
    // comparisons expect.
    const Json value = file.at(key);
    return replaceAll(value.isString() ? value.asString() : value.dump(), "\"", "");
}

// Plus signs become spaces before decoding, so an encoded plus survives: "a%2Bb+c" gives "a+b c".
std::string message(const Json& file, std::string_view key) {
    return urlDecode(replaceAll(unquoted(file, key), "+", " "));
}

/// Without trailing zeros, so that 1.2 and 1.2.0 compare equal. Throws when a component is no whole number.
std::vector<int> versionNumbers(std::string_view version) {
    std::vector<int> numbers;
    for (const std::string& component : split(version, '.')) numbers.push_back(parseInt(component));
    while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
    return numbers;
}

}  // namespace

std::string Maintenance::ANDROID_MARKET_URL() { return setting("android_market_url"); }

std::string Maintenance::IOS_MARKET_URL() { return setting("ios_market_url"); }

void Maintenance::ServerCheck() {
    const auto onAnswer = [this](const std::string& text) {
        if (!inMaintenance(text)) return ForceUpdate();
        stopWith(message_checkServer, {});
    };
    // A failed request counts as no maintenance, so the update check still runs.
    ApiRequest::CheckServer().Call(onAnswer, [this](HttpState, const std::string&) { ForceUpdate(); });
}

bool Maintenance::inMaintenance(const std::string& text) {
    try {
        readMaintenanceFile(Json::parse(text));
        // An empty bound means that no window is set, and must not reach parseLong.
        if (start_time.empty() || end_time.empty()) return false;
        const int64_t start = parseLong(start_time), end = parseLong(end_time);
        const int64_t now = toLong(frameClock().epochSeconds());
        // Both ends belong to the window: with 1000 to 2000, the seconds 1000 and 2000 stop the
        // player and 2001 does not.
        return start <= now && now <= end && android_checkServer == "true";
    } catch (const std::exception& error) {
        rl::warningformat("The maintenance file is unreadable, going on: {0}", error.what());
        return false;
    }
}

void Maintenance::readMaintenanceFile(const Json& file) {
    start_time = unquoted(file, "start_time");
    end_time = unquoted(file, "end_time");
    message_checkServer = message(file, "message");
    android_checkServer = unquoted(file, "android");
    ios_checkServer = unquoted(file, "ios");
    // The update text travels in this file, so ForceUpdate relies on the first check having read
    // it.
    message_forceUpdate = message(file, "message2");
}

void Maintenance::ForceUpdate() {
    const auto onAnswer = [this](const std::string& text) {
        rl::log("UPD: " + text);
        // The order matters: readUpdateFile fills the versions that mustUpdate compares.
        if (!readUpdateFile(Json::tryParse(text)) || !mustUpdate()) return goOn();
        stopWith(message_forceUpdate, [] { openAddress(ANDROID_MARKET_URL()); });
    };
    ApiRequest::CheckForceUpdate().Call(onAnswer, [this](HttpState, const std::string&) { goOn(); });
}

bool Maintenance::readUpdateFile(const Json& file) {
    if (!file.has("Android") || !file.has("iOS")) {
        rl::log("UPD: invalid json 1 - cont run");
        return false;
    }
    const auto infos = fromJson<UpdateInfos>(file);
    // The first entry of each list is read below, so neither list may be empty.
    if (infos.Android.empty() || infos.iOS.empty()) {
        rl::log("UPD: invalid json 2 - cont run");
        return false;
    }
    android_version = infos.Android[0].version;
    android_forceUpdate = infos.Android[0].force;
    ios_version = infos.iOS[0].version;
    ios_forceUpdate = infos.iOS[0].force;
    return true;
}

bool Maintenance::mustUpdate() const {
    try {
        // Compared number by number, so 1.9 is older than 1.10. An older version alone stops
        // nobody: the flag must be set too.
        return versionNumbers(installedVersion) < versionNumbers(android_version) && android_forceUpdate == "true";
    } catch (const std::invalid_argument&) {
        rl::log("UPD: json work failed - cont run");
        return false;
    }
}

void Maintenance::goOn() const {
    if (notify_Continue) notify_Continue();
}

void Maintenance::stopWith(const std::string& message, Action beforeQuit) {
    if (show_loadingBar) guard("show_loadingBar", [this] { show_loadingBar(false); });
    quitAfterBox(message, std::move(beforeQuit));
}
