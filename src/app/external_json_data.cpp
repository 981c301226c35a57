#include "app/external_json_data.h"

#include "app/debug.h"
#include "engine/core/format.h"

using namespace engine;

namespace qel {
namespace {

using Collections::SerializableDictionary;
using Value = ExternalJsonData::Value;

std::optional<std::string> plainText(const Json& json) {
    if (json.isString()) return json.asString();
    if (json.isNumber()) return toText(json.asFloat());
    if (json.isBool()) return toText(json.asBool());
    return std::nullopt;
}

ExternalJsonData::ValueUnitDt readRow(const Json& object) {
    ExternalJsonData::ValueUnitDt row;
    for (const auto& [column, value] : object.members()) {
        if (const auto text = plainText(value)) {
            row[column] = *text;
        } else if (value.isObject()) {
            auto& nested = row[column].emplace<TextDictionary>();
            for (const auto& [name, inner] : value.members()) nested[name] = inner.dump();
        }
    }
    return row;
}

JsonValue store(const std::string& text) { return JsonValue(std::string_view(text)); }
JsonValue store(const Value& value);

template <class Entry>
JsonValue store(SerializableDictionary<std::string, Entry> dictionary) {
    dictionary.beforeStore();
    JsonArray keys, values;
    for (const std::string& key : dictionary.keys) keys.push_back(store(key));
    for (const Entry& value : dictionary.values) values.push_back(store(value));
    return JsonObject{{"keys", keys}, {"values", values}};
}

JsonValue store(const Value& value) {
    return std::visit([](const auto& held) { return store(held); }, value);
}

void restore(const Json& json, std::string& text) { text = json.asString(); }
void restore(const Json& json, Value& value);

template <class Entry>
void restore(const Json& json, SerializableDictionary<std::string, Entry>& dictionary) {
    if (!json.isObject()) return;
    dictionary.keys.clear();
    dictionary.values.clear();
    for (const Json& key : json["keys"].items()) restore(key, dictionary.keys.emplace_back());
    for (const Json& value : json["values"].items()) restore(value, dictionary.values.emplace_back());
    dictionary.afterRestore();
}

void restore(const Json& json, Value& value) {
    if (json.isObject()) return restore(json, value.emplace<TextDictionary>());
    value = json.asString();
}

}  // namespace

void ExternalJsonData::AddData(const std::string& fileName_, const Json& jsonData_) {
    if (m_JsonFile.contains(fileName_)) return Debug::LogError("ExternalJsonData - AddData already contain", fileName_);
    IdUnitDt& table = m_JsonFile[fileName_];
    for (const auto& [name, member] : jsonData_.members()) {
        if (member.isObject()) {
            table[name] = readRow(member);
        } else if (name == ReservedName::version && member.isString()) {
            m_JsonFileVersion[fileName_] = member.asString();
        }
    }
}

JsonObject ExternalJsonData::storedFields() const {
    return {{"m_JsonFile", store(m_JsonFile)}, {"m_JsonFileVersion", store(m_JsonFileVersion)}};
}

void ExternalJsonData::overwriteFrom(const Json& json) {
    restore(json["m_JsonFile"], m_JsonFile);
    restore(json["m_JsonFileVersion"], m_JsonFileVersion);
}

std::optional<TextDictionary> Extension::JsonTreeExtensions::ToSerializableDictionary(const Json& json) {
    if (!json.isObject()) return std::nullopt;
    TextDictionary dictionary;
    for (const auto& [name, value] : json.members()) {
        if (const auto text = plainText(value)) dictionary[name] = *text;
    }
    return dictionary;
}

}  // namespace qel
