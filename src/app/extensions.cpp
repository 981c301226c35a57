#include "app/extensions.h"

#include "app/debug.h"

#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace qel::Extension {
namespace {

float powerOfTen(int digits) { return digits > 0 ? std::pow(10.0f, float(digits)) : 1.0f; }

/// A virus scanner or an indexer may hold a file for a moment.
void removeWithRetry(const fs::path& path) {
    std::error_code failure;
    fs::remove_all(path, failure);
    if (failure) fs::remove_all(path);
}

}  // namespace

float FloatExtensions::toFloor(float value, int digits) {
    const float scale = powerOfTen(digits);
    return std::floor(value * scale) / scale;
}

float FloatExtensions::toRound(float value, int digits) {
    const float scale = powerOfTen(digits);
    return std::nearbyint(value * scale) / scale;
}

inline namespace VectorExtensions {

Vec2 toFloor(Vec2 vector, int digits) {
    return {FloatExtensions::toFloor(vector.x, digits), FloatExtensions::toFloor(vector.y, digits)};
}

Vec3 toFloor(Vec3 vector, int digits) {
    return {toFloor(vector.xy(), digits), FloatExtensions::toFloor(vector.z, digits)};
}

Vec2 toRound(Vec2 vector, int digits) {
    return {FloatExtensions::toRound(vector.x, digits), FloatExtensions::toRound(vector.y, digits)};
}

Vec3 toRound(Vec3 vector, int digits) {
    return {toRound(vector.xy(), digits), FloatExtensions::toRound(vector.z, digits)};
}

Vec2 toDirection(Vec2 vector) {
    const float length = vector.length();
    return length > 0.00001f ? vector / length : Vec2{};
}

}  // namespace VectorExtensions

std::string IntExtensions::toHexString(int32_t value) { return fmt::format("{0:X}", static_cast<uint32_t>(value)); }

double UlongExtensions::ByteToSizeUnits(uint64_t bytes, SizeUnits unit, int digits) {
    if (digits < 0 || digits > 15) throw std::invalid_argument("rounding digits must be 0 to 15");
    const double scale = std::pow(10.0, digits);
    return std::nearbyint(double(bytes) / std::pow(1024.0, int(unit)) * scale) / scale;
}

double DateTimeExtensions::toUtcTotalMillisec(std::chrono::system_clock::time_point time) {
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

std::string StringExtensions::GetBundleName(std::string_view text) {
    return std::string(text.substr(0, text.find('.')));
}

std::string StringExtensions::GetBundleVariants(std::string_view text) {
    const size_t dot = text.find('.');
    return dot == std::string_view::npos ? "" : GetBundleName(text.substr(dot + 1));
}

std::string UriExtensions::Append(std::string uri, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
        uri.erase(uri.find_last_not_of('/') + 1);
        part.remove_prefix(std::min(part.find_first_not_of('/'), part.size()));
        uri = fmt::format("{0}/{1}", uri, part);
    }
    return uri;
}

void DirectoryEx::DeleteDirectory(const fs::path& path, bool includeItself) {
    if (!fs::is_directory(path)) return Debug::Log("[번들] 삭제할 폴더가 없어서 삭제 작업 취소: 경로: ", path.string());
    if (includeItself) return removeWithRetry(path);
    for (const auto& entry : std::vector(fs::directory_iterator(path), {})) {
        if (entry.is_directory()) removeWithRetry(entry.path());
    }
}

void DirectoryEx::DirectoryCopy(const fs::path& source, const fs::path& destination, bool copySubDirs) {
    if (!fs::is_directory(source)) {
        throw std::runtime_error("Source directory does not exist or could not be found: " + source.string());
    }
    // Listed first, so that a destination inside the source is not copied into itself.
    const std::vector entries(fs::directory_iterator(source), {});
    fs::create_directories(destination);
    for (const auto& entry : entries) {
        const fs::path target = destination / entry.path().filename();
        if (!entry.is_directory()) {
            fs::copy_file(entry.path(), target);
        } else if (copySubDirs) {
            DirectoryCopy(entry.path(), target, true);
        }
    }
}

}  // namespace qel::Extension
