/*
 * Feeds bytes from a producer thread into a request's stream while DownloadThreadHttp, on the
 * test's own thread, drains it into a folder. The cases then check the files left on disk, for
 * plain downloads and for unpacked archives, and which inputs are refused.
 */
#include "content/streamed_download.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <thread>

#include "engine/platform/files.h"

namespace {

namespace fs = std::filesystem;
using namespace StreamedDownload;

struct Streamed : testing::Test {
    /// Each entry holds its own name.
    std::string archiveOf(std::initializer_list<std::string_view> names) const {
        const fs::path file = folder.path() / "made.zip";
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        // The sources do not own their buffers, so the names must live until zip_close writes the
        // archive. A name also serves as a C string and must end in a zero byte, as literals do.
        for (const std::string_view name : names)
            zip_file_add(archive, name.data(), zip_source_buffer(archive, name.data(), name.size(), 0), 0);
        zip_close(archive);
        return readFile(file).value();
    }

    void receive(RequestState& state, const std::string& bytes) const {
        state.basePath = target;
        // A jthread joins when it goes out of scope, also when DownloadThreadHttp throws, so the
        // producer cannot outlive bytes or state.
        const std::jthread producer([&] {
            for (size_t position = 0; position < bytes.size(); position += 15'000) {
                state.jhStream.WriteStream(bytes, position, 0);
                // The last chunk may ask for more than is left: of 1,000,000 bytes, 66 chunks take
                // 990,000 and the 67th finds 10,000. The empty write before it must not count as
                // the end.
                state.jhStream.WriteStream(bytes, position, 15'000);
            }
            state.jhStream.CloseStream();
        });
        DownloadThreadHttp(state);
    }

    TemporaryFolder folder;
    fs::path target = folder.path() / "bundles";
};

TEST_F(Streamed, StoresChunksFromAnotherThreadAndOverwritesOnlyWhenAsked) {
    RequestState first{.Uri = "https://host.example/a/data.pack?v=1"};
    receive(first, std::string(1'000'000, 'a'));
    EXPECT_EQ(first.byteDownloaded, 1'000'000);
    EXPECT_EQ(GetFileHash(target / "data.pack"), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_TRUE(fs::exists(target / ".nomedia"));

    RequestState refused{.Uri = first.Uri}, allowed{.Uri = first.Uri, .Overwrite = true};
    EXPECT_THROW(receive(refused, "new"), FileDownloadException);
    receive(allowed, "new");
    EXPECT_EQ(readFile(target / "data.pack"), "new");

    RequestState escaping{.Uri = "https://host.example/..%2Fx"};
    EXPECT_THROW(receive(escaping, "x"), FileDownloadException);
}

TEST_F(Streamed, UnpacksEveryEntryIntoTheOneFolder) {
    // x/a and /tmp/a both land on a and the later one wins, so the sizes are 6 + 4 + 4 = 14 and a
    // is listed once.
    RequestState state{.byteExpected = 14, .Overwrite = true, .FileDownloadType = FileDownloader::DownloadType::UNZIP};
    receive(state, archiveOf({"x/a", "../b", "..\\c", "/tmp/a"}));
    EXPECT_THAT(state.fileCreated, testing::ElementsAre(target / "a", target / "b", target / "c"));
    EXPECT_EQ(readFile(target / "b"), "../b");
    EXPECT_FALSE(fs::exists(folder.path() / "b"));
    EXPECT_TRUE(IsFilesizeOK(state));
    state.byteExpected = 15;
    EXPECT_FALSE(IsFilesizeOK(state));

    RequestState climbing{.Overwrite = true, .FileDownloadType = FileDownloader::DownloadType::UNZIP};
    EXPECT_THROW(receive(climbing, archiveOf({"a/.."})), FileDownloadException);
}

TEST_F(Streamed, RefusesAnUnknownCompressionMethod) {
    // With a single entry, its header starts at offset 0.
    std::string archive = archiveOf({"a"});
    archive[8] = archive[archive.find("PK\1\2") + 10] = 77;  // The method, in the entry's header and in the directory.
    RequestState state{.FileDownloadType = FileDownloader::DownloadType::UNZIP};
    EXPECT_THAT([&] { receive(state, archive); },
                testing::ThrowsMessage<std::runtime_error>("Not supported compression method."));
}

}  // namespace
