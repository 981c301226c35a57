#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace WorkbookToJson {

/// The file is broken, as opposed to one that is fine but beyond what the converter takes.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A little-endian number of `size` bytes; past the end of `data` the file is cut short.
inline uint64_t little(std::string_view data, size_t at, size_t size) {
    if (at > data.size() || data.size() - at < size) throw Damage("its content is cut short");
    uint64_t value = 0;
    for (size_t byte = size; byte-- > 0;) value = value << 8 | uint8_t(data[at + byte]);
    return value;
}

inline uint8_t u8(std::string_view data, size_t at) { return uint8_t(little(data, at, 1)); }
inline uint16_t u16(std::string_view data, size_t at) { return uint16_t(little(data, at, 2)); }
inline uint32_t u32(std::string_view data, size_t at) { return uint32_t(little(data, at, 4)); }
inline double f64(std::string_view data, size_t at) { return std::bit_cast<double>(little(data, at, 8)); }

/// What follows the first `at` bytes.
inline std::string_view after(std::string_view data, size_t at) {
    if (at > data.size()) throw Damage("its content is cut short");
    return data.substr(at);
}

}  // namespace WorkbookToJson
