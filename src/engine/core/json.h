#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// For building JSON: JsonObject{{"id", id}, {"slots", toJson(slots)}, {"nickname", nullptr}}.
using JsonValue = boost::json::value;
using JsonObject = boost::json::object;
using JsonArray = boost::json::array;

class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// A place in a read-only JSON tree, cheap to copy; it keeps its tree alive. Members stay in the order of the text.
/// Looking below a place that does not exist gives another such place, so `json["data"]["slots"][0].asInt()` is safe.
class Json {
public:
    Json() = default;
    explicit Json(JsonValue value);

    /// Throws JsonError, naming `source` and the line.
    static Json parse(std::string_view text, std::string_view source = "JSON");
    /// Absent when the text is not JSON.
    static Json tryParse(std::string_view text);

    Json operator[](std::string_view key) const;
    Json operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    Json operator[](std::integral auto index) const { return item(size_t(index)); }
    /// Throws JsonError when the member is absent or null.
    Json at(std::string_view key) const;
    bool has(std::string_view key) const { return (*this)[key].exists(); }

    /// Also true of a null.
    bool exists() const { return m_value != nullptr; }
    /// Neither absent nor null. Use asBool() for the value of a flag.
    explicit operator bool() const { return !raw().is_null(); }
    bool isObject() const { return raw().is_object(); }
    bool isArray() const { return raw().is_array(); }
    bool isString() const { return raw().is_string(); }
    bool isNumber() const { return raw().is_number(); }
    bool isBool() const { return raw().is_bool(); }

    /// The number of items or members; 0 for anything else.
    size_t size() const;
    /// The items of an array, or the values of an object.
    std::vector<Json> items() const;
    std::vector<std::pair<std::string, Json>> members() const;

    // Numbers, flags and texts convert to one another; anything else, or a text that does not parse, gives nothing.
    std::optional<std::int64_t> tryLong() const;
    std::optional<double> tryDouble() const;
    std::optional<bool> tryBool() const;
    std::optional<std::string> tryString() const;

    int asInt(int fallback = 0) const;
    std::int64_t asLong(std::int64_t fallback = 0) const { return tryLong().value_or(fallback); }
    float asFloat(float fallback = 0) const { return float(asDouble(fallback)); }
    double asDouble(double fallback = 0) const { return tryDouble().value_or(fallback); }
    bool asBool(bool fallback = false) const { return tryBool().value_or(fallback); }
    std::string asString(std::string_view fallback = {}) const { return tryString().value_or(std::string(fallback)); }

    /// Compact JSON text; "null" when absent.
    std::string dump() const;
    const JsonValue& raw() const;
    bool operator==(const Json& other) const { return raw() == other.raw(); }

private:
    Json item(size_t index) const;
    Json below(const JsonValue* value) const;

    std::shared_ptr<const JsonValue> m_value;
};

/// Compact JSON text, with real numbers in their shortest form.
std::string jsonText(const JsonValue& value);

}  // namespace engine
