/*
 * Takes a download from the thread that receives it to the one that stores it, and puts it on
 * disk. `DownloadThreadHttp` goes by the state's type: a plain download is written to its file as
 * the chunks come, while an archive is first gathered whole in memory and then unpacked entry by
 * entry. Both drain the state's stream through `ReadFromStream`, which also counts the bytes, and
 * open their files through `GetFileStream`. The writing side has to close the stream, or the
 * reader goes on waiting.
 */
#include "content/streamed_download.h"

#include <fmt/ranges.h>
#include <openssl/evp.h>

#include "engine/assets/zip_archive.h"
#include "engine/net/url.h"
#include "engine/platform/files.h"

namespace fs = std::filesystem;

void JHStream::WriteStream(std::string_view buffer, size_t position, size_t length) {
    // `substr` shortens a length that runs past the end, but throws when the position itself lies
    // beyond it.
    const std::string_view slice = buffer.substr(position, length);
    // An empty chunk would read as the end of the stream.
    if (slice.empty()) return;
    const std::lock_guard lock(l);
    // The chunk is copied, so the caller may reuse its buffer at once.
    queue.emplace_back(slice);
    m_changed.notify_all();
}

void JHStream::CloseStream() {
    const std::lock_guard lock(l);
    isClosed = true;
    m_changed.notify_all();
}

size_t JHStream::Read(std::span<char> buffer) {
    if (remains.empty()) {
        std::unique_lock lock(l);
        m_changed.wait(lock, [this] { return isClosed || !queue.empty(); });
        // Chunks queued before the close are still handed out; the stream ends only once the queue
        // is empty too.
        if (queue.empty()) return 0;
        remains = std::move(queue.front());
        queue.pop_front();
    }
    // With 10 bytes left and a buffer of 4, three calls give 4, 4 and 2. An empty buffer would
    // give 0, which the caller takes for the end.
    const size_t count = remains.copy(buffer.data(), buffer.size());
    remains.erase(0, count);
    return count;
}

namespace StreamedDownload {
namespace {

// Without a separator, npos + 1 wraps to 0 and the whole text is kept.
std::string lastSegment(std::string_view path) { return std::string(path.substr(path.find_last_of("/\\") + 1)); }

void storePlain(RequestState& state) {
    // Decoding comes after the cut, so an encoded slash cannot move it.
    const std::string fileName = urlDecode(lastSegment(Url::parse(state.Uri).value_or(Url{}).path));
    std::ofstream file = GetFileStream(state.basePath, fileName, state.Overwrite);
    ReadFromStream(state, state.jhStream, file);
    file.close();
}

void unpack(RequestState& state) {
    std::ostringstream bytes;
    ReadFromStream(state, state.jhStream, bytes);
    const ZipArchive archive(state.Uri, std::move(bytes).str());
    for (const std::string& entry : archive.entries()) {
        if (!archive.canUnpack(entry)) throw std::runtime_error("Not supported compression method.");
        const std::string fileName = lastSegment(entry), content = archive.read(entry);
        std::ofstream file = GetFileStream(state.basePath, fileName, state.Overwrite);
        file << content;
        file.close();
        const fs::path path = fs::path(state.basePath) / fileName;
        // Entries lose their folders, so `a/x.png` and `b/x.png` end up as one file when
        // overwriting is on. Listing it once keeps `IsFilesizeOK` from adding its size twice.
        if (std::ranges::count(state.fileCreated, path) == 0) state.fileCreated.push_back(path);
    }
}

}  // namespace

std::string GetFileHash(const fs::path& path) {
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path.string());
    return GetStringHash(*bytes);
}

std::string GetStringHash(std::string_view text) {
    std::array<unsigned char, 16> digest{};
    if (!EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    // The format applies to each byte and keeps its leading zero: 10 becomes "0a".
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

void _createAssetBundleFolder(const fs::path& path) { fs::create_directories(path); }

int64_t GetFilesize(const fs::path& path) { return fs::exists(path) ? int64_t(fs::file_size(path)) : 0; }

bool IsFilesizeOK(const RequestState& state) {
    int64_t total = 0;
    for (const fs::path& path : state.fileCreated) total += GetFilesize(path);
    return state.byteExpected <= 0 || total == state.byteExpected;
}

std::ofstream GetFileStream(const fs::path& basePath, const std::string& fileName, bool overwrite) {
    if (fileName.empty()) throw std::runtime_error("No filename");
    if (!isPlainFileName(fileName)) throw FileDownloadException("Not a file name: " + fileName);
    _createAssetBundleFolder(basePath);
    // Keeps a phone's gallery from listing the folder's pictures.
    if (!fs::exists(basePath / ".nomedia")) writeFile(basePath / ".nomedia", "");
    const fs::path path = basePath / fileName;
    if (fs::exists(path) && !overwrite) throw FileDownloadException("");
    fs::remove(path);
    std::ofstream file(path, std::ios::binary);
    // This also throws at once when the open above has failed.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    return file;
}

void ReadFromStream(RequestState& state, JHStream& input, std::ostream& output) {
    std::array<char, FileDownloader::BufferSize> buffer;
    while (const size_t count = input.Read(buffer)) {
        output.write(buffer.data(), std::streamsize(count));
        state.byteDownloaded += int64_t(count);
    }
}

void DownloadThreadHttp(RequestState& state) {
    if (state.FileDownloadType == FileDownloader::DownloadType::UNZIP) return unpack(state);
    storePlain(state);
}

}  // namespace StreamedDownload
