#include "devserver/routes.h"

// What the client asks for before it logs in. To stage a maintenance window or a forced update, replace the file's
// answer with the `fault` command.
namespace devserver {
namespace {

HttpResponse resourceList(Call& call) {
    if (!call.has("app_version")) refuse(Code::NotFound, "The key \"app_version\" is missing");
    std::string bundles = call.origin + "/content/bundles/";
    json::object manifest{{"asset_bundle_list.json", bundles + "asset_bundle_list.json"}};
    json::object list{{"sqlite", call.origin + "/content/DB.sqlite"},
                      {"bundle", {{"android_base_url", bundles}, {"android", manifest}}}};
    return jsonResponse(json::serialize(list));
}

HttpResponse noMaintenance(Call&) {
    return jsonResponse(R"({"start_time":"","end_time":"","message":"","android":"false","ios":"false",)"
                        R"("message2":"Please+update+the+game."})");
}

HttpResponse noForcedUpdate(Call&) {
    return jsonResponse(R"({"Android":[{"version":"1.0.0","force":"false"}],)"
                        R"("iOS":[{"version":"1.0.0","force":"false"}]})");
}

const Routes routes{
    jsonPage("/v1/api/resource/list", {{"app_version", Text, Optional}}, resourceList),
    jsonPage("/jsons/maintenance/16/maintenance.json", {}, noMaintenance),
    jsonPage("/jsons/game_update/16/game_update.json", {}, noForcedUpdate),
    jsonPage("/content/bundles/lgo.txt", {}, [](Call&) { return jsonResponse("{}"); }),
};

}  // namespace
}  // namespace devserver
