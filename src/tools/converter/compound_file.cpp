/*
 * Takes named streams out of a compound file by following chains of sector numbers. The
 * constructor reads the sector table first, since the chains that it joins next need it, then the
 * directory, whose first entry leads to the mini stream that holds small streams. stream() finds
 * an entry and joins its chain from the file or the mini stream. The object keeps only a view of
 * the file's bytes, so they must outlive it.
 */
#include "tools/converter/compound_file.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "tools/converter/bytes.h"

namespace WorkbookToJson {
namespace {

constexpr uint32_t LastSector = 0xFFFFFFFE;

std::vector<uint32_t> numbers(std::string_view data) {
    std::vector<uint32_t> values(data.size() / 4);
    for (size_t at = 0; at < values.size(); ++at) values[at] = u32(data, at * 4);
    return values;
}

/// The sectors from `start` on, joined; `sectors` counts them from its start. A chain longer than the sectors there
/// are runs in a loop.
std::string chain(uint32_t start, const std::vector<uint32_t>& next, size_t sectorSize, std::string_view sectors) {
    std::string data;
    const size_t most = sectors.size() / sectorSize + 1;
    for (uint32_t sector = start, steps = 0; sector != LastSector; sector = next[sector], ++steps) {
        // With 1024 bytes of 512-byte sectors `most` is 3, so a chain 0, 1, 0, 1 is stopped at its
        // fourth step. The first test also keeps next[sector] in range.
        if (sector >= next.size() || steps >= most) throw Damage("a chain of its sectors is broken");
        data += sectors.substr(std::min(sectors.size(), size_t(sector) * sectorSize), sectorSize);
    }
    return data;
}

std::string entryName(std::string_view entry) {
    // The length at 0x40 is in bytes and counts the closing zero: 18 for "Workbook" is 9 units, of
    // which the loop takes 8. The cap of 32 units is the 64 bytes of the name field.
    const size_t units = std::min<size_t>(u16(entry, 0x40) / 2, 32);
    std::string name;
    for (size_t unit = 0; unit + 1 < units; ++unit) name += char(u16(entry, unit * 2));
    return name;
}

}  // namespace

CompoundFile::CompoundFile(std::string_view data) : m_data(data) {
    if (!m_data.starts_with(CompoundSignature) || m_data.size() < 512) throw Damage("it is not in the .xls format");
    const uint16_t shift = u16(m_data, 0x1E);
    if (shift != 9 && shift != 12) throw Damage("its sectors have an unknown size");
    m_sectorSize = size_t(1) << shift;
    // The header fills the first sector, whatever its size.
    if (m_data.size() < m_sectorSize) throw Damage("its content is cut short");
    m_miniCutoff = u32(m_data, 0x38);
    readAllocation();
    m_directory = chain(u32(m_data, 0x30), m_allocation, m_sectorSize, wholeFile());
    m_miniStream = chain(u32(m_directory, 0x74), m_allocation, m_sectorSize, wholeFile());
    m_miniAllocation = numbers(chain(u32(m_data, 0x3C), m_allocation, m_sectorSize, wholeFile()));
}

std::optional<std::string> CompoundFile::stream(std::string_view name) const {
    for (size_t entry = 0; entry + 128 <= m_directory.size(); entry += 128) {
        const std::string_view record = std::string_view(m_directory).substr(entry, 128);
        if (u8(record, 0x42) != 2 || engine::toLower(entryName(record)) != engine::toLower(name)) continue;
        const uint32_t size = u32(record, 0x78);
        // With a cutoff of 4096, a stream of 1000 bytes comes from 16 mini sectors of 64 bytes,
        // 1024 in all, and resize cuts the last 24.
        std::string data = size < m_miniCutoff ? chain(u32(record, 0x74), m_miniAllocation, 64, m_miniStream)
                                               : chain(u32(record, 0x74), m_allocation, m_sectorSize, wholeFile());
        if (data.size() < size) throw Damage("its workbook stream is cut short");
        data.resize(size);
        return data;
    }
    return std::nullopt;
}

void CompoundFile::readAllocation() {
    std::vector<uint32_t> tableSectors = numbers(m_data.substr(0x4C, 109 * 4));
    // The last number of each extra sector leads to the next one: 512 bytes hold 128 numbers, 127
    // of them entries.
    const size_t perSector = m_sectorSize / 4 - 1, sectorCount = wholeFile().size() / m_sectorSize + 1;
    uint32_t sector = u32(m_data, 0x44);
    for (uint32_t count = u32(m_data, 0x48); count > 0 && sector < LastSector; --count) {
        if (tableSectors.size() > sectorCount * perSector) throw Damage("a chain of its sectors is broken");
        const std::vector<uint32_t> more =
            numbers(wholeFile().substr(std::min(wholeFile().size(), size_t(sector) * m_sectorSize), m_sectorSize));
        if (more.size() <= perSector) throw Damage("its sector table is cut short");
        tableSectors.insert(tableSectors.end(), more.begin(), more.begin() + long(perSector));
        sector = more[perSector];
    }
    const size_t tableCount = u32(m_data, 0x2C);
    if (tableCount > tableSectors.size() || tableCount > sectorCount) throw Damage("its sector table is cut short");
    std::string table;
    for (size_t index = 0; index < tableCount; ++index) {
        const size_t at = size_t(tableSectors[index]) * m_sectorSize;
        if (at >= wholeFile().size()) throw Damage("its sector table is cut short");
        table += wholeFile().substr(at, m_sectorSize);
    }
    // The index is a sector's number and the value is the next sector in its chain. With 512-byte
    // sectors, the entry of sector 130 is at index 2 of the second table sector.
    m_allocation = numbers(table);
}

}  // namespace WorkbookToJson
