#pragma once

#include "app/prelude.h"

/// Fetches one bundle through the cache, on an object of its own that it removes afterwards.
class FileDownloader : public Component {
public:
    enum class DownloadType { DOWNLOAD, UNZIP };

    struct Events {
        /// The address, and the progress from 0 to 1.
        Event<const std::string&, float> OnDownloadProgressChanged;
        /// The error's text.
        Event<const std::string&> OnDownloadError;
        /// The address.
        Event<const std::string&> OnDownloadComplete, OnDownloadStart;
    };

    static constexpr int WebReqeustTimeout = 10000;
    static constexpr size_t BufferSize = 10240;

    static Events& events();
    /// `largestBody` as the cache takes it.
    static bool DownloadFile(const std::string& address, const std::string& bundleName, int64_t checksum,
                             std::uint64_t largestBody = 0);

    bool StartDownload(const std::string& address, const std::string& bundleName, int64_t checksum,
                       std::uint64_t largestBody = 0);

private:
    Routine Download_Start_WithCache(std::string bundleName);

    std::string m_strBundle_URL;
    int64_t m_lBundle_Crc = 0;
    std::uint64_t m_largestBody = 0;
};
