#pragma once

#include "app/base_data.h"
#include "app/collections.h"

#include <optional>
#include <variant>

namespace qel {

using TextDictionary = Collections::SerializableDictionary<std::string, std::string>;

/// JSON tables by file name, row id and column name.
class ExternalJsonData : public BaseData {
public:
    struct ReservedName {
        static constexpr const char* version = "version";
    };
    /// A nested object becomes a map of its members as JSON text.
    using Value = std::variant<std::string, TextDictionary>;
    using ValueUnitDt = Collections::SerializableDictionary<std::string, Value>;
    using IdUnitDt = Collections::SerializableDictionary<std::string, ValueUnitDt>;
    using FileUnitDt = Collections::SerializableDictionary<std::string, IdUnitDt>;

    using BaseData::BaseData;

    /// A name that is already there keeps its first table.
    void AddData(const std::string& fileName_, const engine::Json& jsonData_);
    /// Throws for a name that was never added.
    const IdUnitDt& operator[](const std::string& fileName) const { return m_JsonFile.at(fileName); }
    const ValueUnitDt& JsonFileVersion() const { return m_JsonFileVersion; }

protected:
    engine::JsonObject storedFields() const override;
    void overwriteFrom(const engine::Json& json) override;

private:
    FileUnitDt m_JsonFile;
    ValueUnitDt m_JsonFileVersion;
};

namespace Extension {
inline namespace JsonTreeExtensions {

/// The texts, numbers and flags of an object, as text; nothing when the node is no object.
std::optional<TextDictionary> ToSerializableDictionary(const engine::Json& json);

}  // namespace JsonTreeExtensions
}  // namespace Extension

}  // namespace qel
