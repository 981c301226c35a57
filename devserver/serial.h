/*
 * Turns values into JSON and back by choosing, at compile time, one branch for the kind of type:
 * scalar, described struct, map or sequence. Both directions recurse through members and elements,
 * so a nested struct needs only its own Boost.Describe description. Reading adds a case for
 * fixed-size arrays. A JSON value of the wrong kind throws, and what was read before that stays in
 * the target.
 */
#pragma once

#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <boost/mp11.hpp>

#include <string>
#include <tuple>
#include <type_traits>

// JSON for described structs and their containers. A member that the text lacks keeps its default, so a struct may
// gain members while stored accounts stay readable.
namespace devserver {

namespace json = boost::json;

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

// Tested before the container branches, since a std::string could be walked as a sequence of
// characters too.
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

template <class T>
concept Map = requires { typename T::mapped_type; };

// Members inherited from a base are left out, because mod_inherited is not asked for.
template <class T>
using Members = boost::describe::describe_members<T, boost::describe::mod_public>;

template <class T>
json::value toJson(const T& value) {
    if constexpr (Scalar<T>) {
        return json::value(value);
    } else if constexpr (Described<T>) {
        json::object members;
        boost::mp11::mp_for_each<Members<T>>(
            [&](auto member) { members[member.name] = toJson(value.*member.pointer); });
        return members;
    } else if constexpr (Map<T>) {
        json::object entries;
        for (const auto& [key, entry] : value) {
            // JSON keys are text, so the key 7 is written as "7" and read back with std::stoll.
            if constexpr (std::is_integral_v<typename T::key_type>) {
                entries[std::to_string(key)] = toJson(entry);
            } else {
                entries[key] = toJson(entry);
            }
        }
        return entries;
    } else {
        json::array elements;
        for (const auto& element : value) elements.push_back(toJson(element));
        return elements;
    }
}

template <class T>
void fromJson(const json::value& source, T& value) {
    if constexpr (Scalar<T>) {
        value = json::value_to<T>(source);
    } else if constexpr (Described<T>) {
        boost::mp11::mp_for_each<Members<T>>([&](auto member) {
            if (auto* found = source.as_object().if_contains(member.name)) fromJson(*found, value.*member.pointer);
        });
    } else if constexpr (Map<T>) {
        value.clear();
        for (const auto& entry : source.as_object()) {
            if constexpr (std::is_integral_v<typename T::key_type>) {
                fromJson(entry.value(), value[typename T::key_type(std::stoll(entry.key_c_str()))]);
            } else {
                fromJson(entry.value(), value[entry.key_c_str()]);
            }
        }
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
        const json::array& elements = source.as_array();
        // The array keeps its size: [4, 5] read into three zeros gives 4, 5, 0, and a fourth
        // element would be ignored.
        for (size_t i = 0; i < value.size() && i < elements.size(); ++i) fromJson(elements[i], value[i]);
    } else {
        value.clear();
        for (const json::value& element : source.as_array()) {
            // Starts from the defaults, for members that the element lacks. Inserting at the end
            // suits vectors and sets alike; for a set the position is only a hint.
            typename T::value_type read{};
            fromJson(element, read);
            value.insert(value.end(), std::move(read));
        }
    }
}

}  // namespace devserver
