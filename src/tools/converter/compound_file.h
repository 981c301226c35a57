#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WorkbookToJson {

/// How every compound file begins: .xls workbooks, and .xlsx ones encrypted with a password.
constexpr std::string_view CompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

/// The streams of a compound file, which holds them in chains of sectors like a small file system.
class CompoundFile {
public:
    /// Throws `Damage` for a file that is not one or whose tables are broken.
    explicit CompoundFile(std::string_view data);

    /// The stream of that name in the root folder, compared without case.
    std::optional<std::string> stream(std::string_view name) const;

private:
    std::string_view wholeFile() const { return m_data.substr(m_sectorSize); }
    void readAllocation();

    std::string_view m_data;
    size_t m_sectorSize = 512;
    uint32_t m_miniCutoff = 4096;
    std::vector<uint32_t> m_allocation, m_miniAllocation;
    std::string m_directory, m_miniStream;
};

}  // namespace WorkbookToJson
