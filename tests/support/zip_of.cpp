/*
 * Has libzip write the entries to a file in a temporary folder, then returns that file's bytes.
 */
#include "tests/support/zip_of.h"

#include <zip.h>

#include "engine/platform/files.h"

using namespace engine;

std::string zipOf(const std::map<std::string, std::string>& entries) {
    const TemporaryFolder folder;
    const auto path = folder.path() / "made.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, bytes] : entries) {
        // libzip does not copy the bytes; the final 0 leaves them owned by the map, which must
        // outlive zip_close.
        const auto index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // The file is written only here, so it must come before the read.
    zip_close(archive);
    return readFile(path).value();
}
