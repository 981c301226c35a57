#pragma once

#include "engine/core/math.h"
#include "engine/core/strings.h"

#include <fmt/format.h>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qel::Extension {

inline namespace FloatExtensions {
float toFloor(float value, int digits);
/// Halves go to the even neighbour.
float toRound(float value, int digits);
inline float toAbs(float value) { return std::abs(value); }
}  // namespace FloatExtensions

inline namespace VectorExtensions {
constexpr engine::Vec2 toVector2(engine::Vec3 vector) { return vector.xy(); }
constexpr engine::Vec3 toVector3(engine::Vec2 vector, float z = 0) { return {vector, z}; }
constexpr engine::Vec2 Clone(engine::Vec2 vector) { return vector; }
constexpr engine::Vec3 Clone(engine::Vec3 vector) { return vector; }
engine::Vec2 toFloor(engine::Vec2 vector, int digits);
engine::Vec3 toFloor(engine::Vec3 vector, int digits);
engine::Vec2 toRound(engine::Vec2 vector, int digits);
engine::Vec3 toRound(engine::Vec3 vector, int digits);
/// The vector at length 1; (0, 0) for one too short to have a direction.
engine::Vec2 toDirection(engine::Vec2 vector);
}  // namespace VectorExtensions

inline namespace IntExtensions {
/// A negative value shows its two's complement.
std::string toHexString(int32_t value);
}  // namespace IntExtensions

inline namespace UlongExtensions {
/// A unit's number is its power of 1024.
enum class SizeUnits { Byte, KB, MB, GB, TB, PB, EB, ZB, YB };
/// Throws unless `digits` is 0 to 15.
double ByteToSizeUnits(uint64_t bytes, SizeUnits unit, int digits);
}  // namespace UlongExtensions

inline namespace DateTimeExtensions {
double toUtcTotalMillisec(std::chrono::system_clock::time_point time);
}  // namespace DateTimeExtensions

inline namespace StringBuilderEx {
template <class... Args>
std::string toStringAppendFormat(fmt::format_string<Args...> format, Args&&... args) {
    return fmt::format(format, std::forward<Args>(args)...);
}
}  // namespace StringBuilderEx

inline namespace StringExtensions {
/// "hero.hd.zip" has the name "hero" and the variant "hd".
std::string GetBundleName(std::string_view text);
std::string GetBundleVariants(std::string_view text);

/// The member of a described enumeration with this name, whatever its case. Throws when there is none.
template <class E>
E ToEnum(std::string_view text) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (!found && engine::equalsIgnoringCase(text, member.name)) found = member.value;
    });
    if (!found) throw std::invalid_argument(fmt::format("no member is named '{}'", text));
    return *found;
}
}  // namespace StringExtensions

inline namespace UriExtensions {
/// Joins the parts with exactly one "/" between them.
std::string Append(std::string uri, std::initializer_list<std::string_view> parts);
}  // namespace UriExtensions

inline namespace DirectoryEx {
/// Without `includeItself` only the subfolders go; the folder and the files directly in it stay.
void DeleteDirectory(const std::filesystem::path& path, bool includeItself);
/// Never overwrites: a file that is already there makes the copy throw.
void DirectoryCopy(const std::filesystem::path& source, const std::filesystem::path& destination, bool copySubDirs);
}  // namespace DirectoryEx

}  // namespace qel::Extension
