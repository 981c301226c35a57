#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/ordered_map.h"

/// Inside a struct, after its fields: maps the listed public fields (at most 52) to the JSON members of their names.
///
///     struct Reward {
///         int item_id = 0;
///         std::vector<int> counts;
///         RECORD(Reward, item_id, counts)
///     };
///
/// A field is a number, flag, enumeration, string, record or Json, or an optional, shared_ptr, vector, array or map
/// (with text or integer keys) of those. An optional tells an absent member from an empty one.
#define RECORD(Type, ...) BOOST_DESCRIBE_CLASS(Type, (), (__VA_ARGS__), (), ())
/// The same for a record that also has the fields of its base.
#define DERIVED_RECORD(Type, Base, ...) BOOST_DESCRIBE_CLASS(Type, (Base), (__VA_ARGS__), (), ())

namespace engine {

/// Overwrites what the JSON has. Unknown members are ignored; a field whose member is absent or of an unusable kind
/// keeps its value, and so does a null, except that it empties an optional or a pointer.
template <class T>
void readJson(const Json& json, T& target);

template <class T>
JsonValue toJson(const T& source);

template <class T>
T fromJson(const Json& json) {
    T result{};
    readJson(json, result);
    return result;
}

/// Throws JsonError when the text is not JSON.
template <class T>
T parseRecord(std::string_view text, std::string_view source = "JSON") {
    return fromJson<T>(Json::parse(text, source));
}

namespace detail {

template <class T>
concept Nullable = requires(T value) { value.reset(), *value; };
template <class T>
concept Keyed = requires { typename T::mapped_type; };
template <class T>
concept Listed = requires(T list) { list.begin(); };

// The raw descriptor lists are expanded as packs, which compiles several times faster than filtering and visiting them.
template <class T>
using BasesOf = boost::describe::detail::_describe_bases<T>;
template <class T>
using FieldsOf = boost::describe::detail::_describe_public_members<T>;

template <class T, template <class...> class List, class... Bases, class... Fields>
void readFields([[maybe_unused]] const Json& json, [[maybe_unused]] T& record, List<Bases...>, List<Fields...>) {
    (readJson(json, static_cast<typename Bases::type&>(record)), ...);
    (readJson(json[Fields::name], record.*Fields::pointer), ...);
}

template <class T, template <class...> class List, class... Bases, class... Fields>
JsonObject writeFields([[maybe_unused]] const T& record, List<Bases...>, List<Fields...>) {
    JsonObject object;
    ((object = toJson(static_cast<const typename Bases::type&>(record)).as_object()), ...);
    ((object[Fields::name] = toJson(record.*Fields::pointer)), ...);
    return object;
}

template <Nullable T>
void readNullable(const Json& json, T& target) {
    using Value = std::remove_cvref_t<decltype(*target)>;
    if (!json) return target.reset();
    if constexpr (requires { target.emplace(); }) {
        if (!target) target = Value();
    } else {
        if (!target) target = std::make_shared<Value>();
    }
    readJson(json, *target);
}

template <Keyed T>
void readMap(const Json& json, T& target) {
    if (!json.isObject() && !json.isArray()) return;  // Servers write an empty map as [].
    target.clear();
    for (const auto& [key, member] : json.members()) {
        if constexpr (std::is_same_v<typename T::key_type, std::string>) {
            readJson(member, target[key]);
        } else if (const auto number = tryParseLong(key)) {
            readJson(member, target[typename T::key_type(*number)]);
        }
    }
}

template <Listed T>
void readList(const Json& json, T& target) {
    if (!json.isArray()) return;
    if constexpr (requires { target.clear(); }) {
        target.clear();
        for (size_t i = 0; i < json.size(); ++i) target.push_back(fromJson<typename T::value_type>(json[i]));
    } else {
        for (size_t i = 0; i < target.size(); ++i) readJson(json[i], target[i]);
    }
}

}  // namespace detail

template <class T>
void readJson(const Json& json, T& target) {
    if (!json.exists()) return;
    if constexpr (std::is_same_v<T, Json>) {
        target = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        target = json.asBool(target);
    } else if constexpr (std::is_integral_v<T>) {
        if (const auto whole = json.tryLong()) target = truncateTo<T>(*whole);
    } else if constexpr (std::is_enum_v<T>) {
        target = T(json.asInt(int(target)));
    } else if constexpr (std::is_floating_point_v<T>) {
        target = T(json.asDouble(target));
    } else if constexpr (std::is_same_v<T, std::string>) {
        target = json.asString(target);
    } else if constexpr (detail::Nullable<T>) {
        detail::readNullable(json, target);
    } else if constexpr (detail::Keyed<T>) {
        detail::readMap(json, target);
    } else if constexpr (detail::Listed<T>) {
        detail::readList(json, target);
    } else {
        detail::readFields(json, target, detail::BasesOf<T>(), detail::FieldsOf<T>());
    }
}

template <class T>
JsonValue toJson(const T& source) {
    if constexpr (std::is_same_v<T, Json>) {
        return source.raw();
    } else if constexpr (std::is_same_v<T, float>) {
        return parseDouble(toText(source));  // 0.1f is written as 0.1, not as the double next to it.
    } else if constexpr (std::is_enum_v<T>) {
        return std::int64_t(source);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return source;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(std::string_view(source));
    } else if constexpr (detail::Nullable<T>) {
        return source ? toJson(*source) : JsonValue();
    } else if constexpr (detail::Keyed<T>) {
        JsonObject object;
        for (const auto& [key, value] : source) object[toText(key)] = toJson(value);
        return object;
    } else if constexpr (detail::Listed<T>) {
        JsonArray array;
        for (const typename T::value_type& item : source) array.push_back(toJson(item));
        return array;
    } else {
        return detail::writeFields(source, detail::BasesOf<T>(), detail::FieldsOf<T>());
    }
}

}  // namespace engine
