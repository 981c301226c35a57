#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace engine {

/// Reads a zip archive. Every failure throws an error that names the archive.
class ZipArchive {
public:
    explicit ZipArchive(const std::filesystem::path& path);
    ZipArchive(std::string name, std::string bytes);

    /// The file entries, in the archive's order. These names come from outside: never use one as a path.
    std::vector<std::string> entries() const;
    /// False for an entry whose compression method is not supported.
    bool canUnpack(const std::string& entry) const;
    /// Checks the entry's checksum.
    std::string read(const std::string& entry) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    void open(const std::filesystem::path& path);

    std::string m_name;
    std::unique_ptr<const std::string> m_bytes;
    std::unique_ptr<zip, Closer> m_archive;
};

}  // namespace engine
