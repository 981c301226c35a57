#include "engine/core/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/numbers.h"

namespace engine {
namespace {

std::string_view textOf(const JsonValue& value) { return value.get_string(); }

void write(const JsonValue& value, std::string& text) {
    std::string_view separator;
    if (const auto* object = value.if_object()) {
        text += '{';
        for (const auto& [key, member] : *object) {
            text.append(std::exchange(separator, ",")).append(boost::json::serialize(key)).append(":");
            write(member, text);
        }
        text += '}';
    } else if (const auto* array = value.if_array()) {
        text += '[';
        for (const auto& item : *array) write(item, text.append(std::exchange(separator, ",")));
        text += ']';
    } else if (const auto* real = value.if_double()) {
        text += std::isfinite(*real) ? toText(*real) : "null";
    } else {
        text += boost::json::serialize(value);
    }
}

}  // namespace

Json::Json(JsonValue value) : m_value(std::make_shared<const JsonValue>(std::move(value))) {}

Json Json::parse(std::string_view text, std::string_view source) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());

    boost::json::parser parser({}, {.max_depth = 64, .allow_comments = true, .allow_trailing_commas = true});
    boost::json::error_code error;
    const size_t parsed = parser.write(text.data(), text.size(), error);
    if (!error) return Json(parser.release());
    const auto line = std::ranges::count(text.substr(0, parsed), '\n') + 1;
    throw JsonError(fmt::format("{}:{}: {}", source, line, error.message()));
}

Json Json::tryParse(std::string_view text) {
    try {
        return parse(text);
    } catch (const JsonError&) {
        return {};
    }
}

Json Json::below(const JsonValue* value) const {
    Json result;
    if (value) result.m_value = {m_value, value};
    return result;
}

Json Json::operator[](std::string_view key) const {
    return below(isObject() ? raw().get_object().if_contains(key) : nullptr);
}

Json Json::item(size_t index) const { return below(isArray() ? raw().get_array().if_contains(index) : nullptr); }

Json Json::at(std::string_view key) const {
    auto member = (*this)[key];
    if (!member) throw JsonError(fmt::format("the JSON member \"{}\" is missing", key));
    return member;
}

size_t Json::size() const {
    if (isArray()) return raw().get_array().size();
    return isObject() ? raw().get_object().size() : 0;
}

std::vector<Json> Json::items() const {
    std::vector<Json> result;
    if (isArray()) {
        for (const auto& value : raw().get_array()) result.push_back(below(&value));
    }
    for (auto& member : members()) result.push_back(std::move(member.second));
    return result;
}

std::vector<std::pair<std::string, Json>> Json::members() const {
    std::vector<std::pair<std::string, Json>> result;
    if (!isObject()) return result;
    for (const auto& member : raw().get_object()) result.emplace_back(member.key(), below(&member.value()));
    return result;
}

std::optional<std::int64_t> Json::tryLong() const {
    if (const auto* whole = raw().if_int64()) return *whole;
    if (isString()) return tryParseWholePart(textOf(raw()));
    if (const auto real = tryDouble()) return toLong(*real);
    return std::nullopt;
}

std::optional<double> Json::tryDouble() const {
    if (isNumber()) return raw().to_number<double>();
    if (isString()) return tryParseDouble(textOf(raw()));
    if (isBool()) return raw().get_bool() ? 1 : 0;
    return std::nullopt;
}

std::optional<bool> Json::tryBool() const {
    if (const auto number = tryDouble()) return *number != 0;
    return isString() ? tryParseBool(textOf(raw())) : std::nullopt;
}

std::optional<std::string> Json::tryString() const {
    if (isString()) return std::string(textOf(raw()));
    if (isNumber() || isBool()) return dump();
    return std::nullopt;
}

int Json::asInt(int fallback) const { return toInt(asLong(fallback)); }

std::string Json::dump() const { return jsonText(raw()); }

const JsonValue& Json::raw() const {
    static const JsonValue null;
    return m_value ? *m_value : null;
}

std::string jsonText(const JsonValue& value) {
    std::string text;
    write(value, text);
    return text;
}

}  // namespace engine
