#pragma once

// Stores a download that arrives in chunks, plainly or by unpacking it. The bundle update does not come this way.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <span>

#include "content/file_downloader.h"

/// Bytes that one thread queues and another reads, in order and once.
class JHStream {
public:
    void WriteStream(std::string_view buffer, size_t position, size_t length);
    /// No more chunks will come.
    void CloseStream();
    /// Waits for a chunk, and gives at most what is left of it. 0 at the end of a closed stream.
    size_t Read(std::span<char> buffer);

private:
    std::mutex l;
    std::condition_variable m_changed;
    std::deque<std::string> queue;
    bool isClosed = false;
    /// The unread tail of the last chunk; the reader's alone.
    std::string remains;
};

struct RequestState {
    std::exception_ptr internalException;
    std::atomic<int64_t> byteDownloaded = 0;
    int64_t byteTotal = 0, byteExpected = 0;
    float progressRate = 0;
    std::string Uri, Url, Path, basePath, FileName;
    bool Overwrite = false;
    FileDownloader::DownloadType FileDownloadType = FileDownloader::DownloadType::DOWNLOAD;
    std::vector<std::filesystem::path> fileCreated;
    float lastDownloadTime = 0;
    JHStream jhStream;
};

class FileDownloadException : public std::runtime_error {
public:
    enum class ExceptionType { FileAlreadyExists };

    explicit FileDownloadException(ExceptionType) : runtime_error("FileAlreadyExists") {}
    explicit FileDownloadException(const std::string& message) : runtime_error(message) {}

    std::shared_ptr<RequestState> State;
};

class FileDownloadWrongFileSizeException : public std::exception {};

namespace StreamedDownload {

/// MD5, as 32 lower-case hexadecimal digits. Throws when the file cannot be read.
std::string GetFileHash(const std::filesystem::path& path);
std::string GetStringHash(std::string_view text);

void _createAssetBundleFolder(const std::filesystem::path& path);
/// 0 for a missing file.
int64_t GetFilesize(const std::filesystem::path& path);
/// Whether the created files add up to the expected size, when one is expected.
bool IsFilesizeOK(const RequestState& state);

/// A new file directly inside `basePath`. Its writes throw when they fail.
std::ofstream GetFileStream(const std::filesystem::path& basePath, const std::string& fileName, bool overwrite);
void ReadFromStream(RequestState& state, JHStream& input, std::ostream& output);
/// Blocks until the state's stream is closed. An archive's files all land directly in `basePath`.
void DownloadThreadHttp(RequestState& state);

}  // namespace StreamedDownload
