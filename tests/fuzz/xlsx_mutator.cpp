// Changes an .xlsx input inside its archive: a byte changed in a compressed part mostly breaks the part's check sum,
// and the XML behind it, which is what the reader itself reads, would be reached only by luck.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

struct Part {
    std::string name, data;
};

/// Empty for an input that is no readable archive.
std::vector<Part> unpack(const uint8_t* data, size_t size) {
    zip_source_t* source = zip_source_buffer_create(data, size, 0, nullptr);
    if (!source) return {};
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (!archive) {
        zip_source_free(source);
        return {};
    }
    std::vector<Part> parts;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
        if (!file || zip_stat_index(archive, zip_uint64_t(index), 0, &stat) < 0 || stat.size > (1 << 24)) {
            if (file) zip_fclose(file);
            parts.clear();
            break;
        }
        Part part{stat.name, std::string(stat.size, '\0')};
        const zip_int64_t read = zip_fread(file, part.data.data(), part.data.size());
        zip_fclose(file);
        if (read != zip_int64_t(part.data.size())) {
            parts.clear();
            break;
        }
        parts.push_back(std::move(part));
    }
    zip_discard(archive);
    return parts;
}

/// Empty when the archive cannot be written.
std::string pack(const std::vector<Part>& parts) {
    zip_source_t* output = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_t* archive = output ? zip_open_from_source(output, ZIP_TRUNCATE, nullptr) : nullptr;
    if (!archive) {
        if (output) zip_source_free(output);
        return {};
    }
    zip_source_keep(output);  // to read it once the archive is written and closed
    bool added = true;
    for (const Part& part : parts) {
        zip_source_t* data = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
        const zip_int64_t index = data ? zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 && data) zip_source_free(data);
        // Stored, as compressing takes most of the time of a run; the seeds keep the reader's inflating covered.
        added = index >= 0 && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
        if (!added) break;
    }
    std::string packed;
    if (!added || zip_close(archive) < 0) {
        zip_discard(archive);
    } else if (zip_source_open(output) == 0) {
        std::string block(65536, '\0');
        for (zip_int64_t read; (read = zip_source_read(output, block.data(), block.size())) > 0;)
            packed.append(block, 0, size_t(read));
        zip_source_close(output);
    }
    zip_source_free(output);
    return packed;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    std::vector<Part> parts = unpack(data, size);
    // Now and then the archive itself, as the reader must refuse a broken one in words too.
    if (parts.empty() || random() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    Part& part = parts[random() % parts.size()];
    const size_t before = part.data.size();
    part.data.resize(std::max(before * 2, before + 256));
    part.data.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(part.data.data()), before, part.data.size()));
    const std::string packed = pack(parts);
    if (packed.empty() || packed.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::ranges::copy(packed, data);
    return packed.size();
}
