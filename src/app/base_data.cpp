#include "app/base_data.h"

#include "app/app_tools.h"
#include "engine/core/engine.h"
#include "engine/net/http.h"

#include <fmt/chrono.h>

namespace qel {
namespace {

std::string localDateText() {
    return fmt::format("{:%F %T}", fmt::localtime(std::time_t(frameClock().epochSeconds())));
}

}  // namespace

Json readLocalJson(const std::filesystem::path& path) {
    const auto refuse = [&](std::string_view reason) {
        Debug::Log("Data Not Load : ", path.string(), reason);
        return Json();
    };
    if (!std::filesystem::exists(path)) return refuse(" - There is no SavedFile");
    const std::string text = AppTools::Load(path).value_or("");
    if (text.empty()) return refuse(" - SavedFile is Null");
    const Json json = Json::tryParse(text);
    return json.isObject() ? json : refuse(" - SavedFile is damaged");
}

void BaseData::SaveToLocal(const std::string& fileName) {
    if (beforeSavingAction) beforeSavingAction();
    dateLastSave = localDateText();
    JsonObject fields = storedFields();
    fields["dateLastSave"] = dateLastSave;
    fields["dateLastLoad"] = dateLastLoad;
    const std::filesystem::path path = rootLocalPath / fileName;
    const bool saved = AppTools::Save(path, jsonText(fields));
    Debug::Log(path.string());
    Debug::Log("** SaveToLocal -", fileName, " : ", saved, " **");
}

void BaseData::load(const Json& json) {
    overwriteFrom(json);
    dateLastSave = json["dateLastSave"].asString(dateLastSave);
    dateLastLoad = localDateText();
}

void BaseData::LoadFromLocal(const std::string& fileName) {
    const Json json = readLocalJson(rootLocalPath / fileName);
    if (!json) return;
    load(json);
    Debug::Log("** LoadFromLocal - ", fileName, " **");
}

Task<bool> BaseData::loadFrom(std::string uri) {
    const HttpResponse response = co_await sendHttp({.url = uri});
    if (response.ok()) load(Json::parse(response.body, uri));
    co_return response.ok();
}

Routine BaseData::LoadFromServer() {
    if (co_await loadFrom(serverURIPath)) co_return Debug::Log("** LoadFromServer - ", serverURIPath, " **");
    Debug::LogError("Failed LoadFromServer - occurs error during ", serverURIPath, "Request pending");
}

Routine BaseData::LoadFromServer(std::string uri) {
    if (!co_await loadFrom(uri)) Debug::LogError("LoadFromServer - occurs error during ", uri, "request");
}

}  // namespace qel
