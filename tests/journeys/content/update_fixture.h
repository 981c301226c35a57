/*
 * Lets a test decide what the content server offers and then steer the start up to the Play
 * button. Each test edits its own copy of the manifest, and publishNew() serves that whole copy
 * again, so changes add up.
 */
#pragma once

#include "app/startup/loading_scene.h"
#include "content/temp_string.h"
#include "tests/support/game/game_fixture.h"

class UpdateTest : public GameTest {
protected:
    static constexpr const char* manifestPath = "/content/bundles/asset_bundle_list.json";

    static std::string bundlePath(const std::string& name) { return "/content/bundles/" + name; }
    static JsonArray packedManifest() {
        return Json::parse(readFile(shareFolder() / "content/bundles/asset_bundle_list.json").value()).raw().as_array();
    }
    // The name must be in the manifest, as the search result is used directly. The reference
    // points into the array passed in, so edits stay there.
    static JsonObject& entry(JsonArray& manifest, const char* name) {
        return std::ranges::find_if(manifest, [&](const JsonValue& one) { return one.at("name") == name; })
            ->as_object();
    }

    /// For good.
    void serve(const std::string& path, const std::string& body) {
        // Earlier faults on this path go first, so the newest body is the one that is served.
        server.command("clear-faults", {{"path", path}});
        injectFault(path, "replace", {{"body", body}}, 0);
    }
    /// Gives a bundle a new checksum, and a size if one is named.
    void publishNew(const char* name, int crc, std::optional<int> size = {}) {
        entry(manifest, name)["crc"] = crc;
        if (size) entry(manifest, name)["size"] = *size;
        serve(manifestPath, jsonText(manifest));
    }

    /// The bundles that were asked for since the last call, in order.
    std::vector<std::string> downloads() {
        std::vector<std::string> names;
        // The manifest lies in the same folder as the bundles; the dot in its name keeps it out of
        // the list.
        for (const auto& request : server.requests())
            if (request.path.starts_with(bundlePath("")) && request.path.find('.') == std::string::npos)
                names.push_back(request.path.substr(bundlePath("").size()));
        server.forgetRequests();
        return names;
    }

    void waitForBox(const std::string& text) {
        ui.waitUntil(text, [&] { return support::Driver::showsText(text); });
        ui.settle();
    }
    void acceptDownload() {
        ui.waitFor(TempString::MSG_DOWNLOAD_START_BTN);
        ui.tapWithoutSettling(TempString::MSG_DOWNLOAD_START_BTN);
    }
    void waitForPlayButton() {
        ui.waitUntil("the Play button", [] { return LoadingScene::inst() && support::Driver::shows("OnClickPlay"); });
    }

    JsonArray manifest = packedManifest();
};
