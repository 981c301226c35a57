/*
 * Opens a zip archive with libzip, from a file or from bytes in memory, and unpacks single entries
 * into strings. Both constructors end in one private method that builds a libzip source and opens
 * it read-only, and the const methods then query that one handle.
 */
#include "engine/assets/zip_archive.h"

#include <fmt/format.h>
#include <zip.h>

namespace engine {
namespace {

// 536870912 bytes. The size is taken from the archive's own directory, so the limit bounds the
// allocation in `read` before anything is unpacked.
constexpr zip_uint64_t LargestEntry = 512 << 20;

}  // namespace

// Frees the handle without writing anything back; unlike zip_close, it has no failure to report.
void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive(const std::filesystem::path& path) : m_name(path) { open(path); }

ZipArchive::ZipArchive(std::string name, std::string bytes)
    : m_name(std::move(name)), m_bytes(std::make_unique<std::string>(std::move(bytes))) {
    if (m_bytes->empty()) throw std::runtime_error(m_name + ": the archive is empty");
    open({});
}

void ZipArchive::open(const std::filesystem::path& path) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, void (*)(zip_error_t*)> errorOwner(&error, zip_error_fini);
    // The 0 leaves the buffer with `m_bytes`, which libzip reads in place. It has to outlive the
    // handle, and does: `m_archive` is declared later and so destroyed first. The -1 reads the
    // file to its end.
    zip_source_t* source = m_bytes ? zip_source_buffer_create(m_bytes->data(), m_bytes->size(), 0, &error)
                                   : zip_source_file_create(path.c_str(), 0, -1, &error);
    if (source) m_archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (m_archive) return;
    // Only a successful open takes over the source, so after a failed one it is still ours to
    // free. Null is accepted.
    zip_source_free(source);
    throw std::runtime_error(fmt::format("{}: {}", m_name, zip_error_strerror(&error)));
}

std::vector<std::string> ZipArchive::entries() const {
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(m_archive.get(), 0); ++i) {
        const char* name = zip_get_name(m_archive.get(), zip_uint64_t(i), 0);
        if (name && !std::string_view(name).ends_with('/')) names.emplace_back(name);
    }
    return names;
}

bool ZipArchive::canUnpack(const std::string& entry) const {
    zip_stat_t facts;
    return zip_stat(m_archive.get(), entry.c_str(), 0, &facts) == 0 &&
           zip_compression_method_supported(facts.comp_method, 0);
}

std::string ZipArchive::read(const std::string& entry) const {
    const auto failure = [&](const char* reason) {
        return std::runtime_error(fmt::format("{}: {}: {}", m_name, entry, reason));
    };
    zip_stat_t facts;
    if (zip_stat(m_archive.get(), entry.c_str(), 0, &facts) != 0) throw failure(zip_strerror(m_archive.get()));
    if (facts.size > LargestEntry) throw failure("the entry is too large");
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_archive.get(), facts.index, 0),
                                                                 zip_fclose);
    if (!file) throw failure(zip_strerror(m_archive.get()));

    std::string bytes(facts.size, '\0');
    char beyond = 0;  // The checksum is compared only by a read that meets the end.
    // For a 5-byte entry the first read must give 5 and the second 0; an error gives -1, and data
    // beyond the stated size gives 1.
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        throw failure("the entry is damaged");
    }
    return bytes;
}

}  // namespace engine
