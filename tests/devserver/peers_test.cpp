/*
 * Drives a server that runs inside the test process into its limits. The peer tests lower one
 * limit in Options, open raw connections that stall or don't read, and check that the server drops
 * them while others are still served. The database tests put the accounts in a temporary folder
 * and then lock the file from a second connection, make its disk full or delete it. There the
 * server must refuse with a 503 that names the cause, and carry on with what doesn't need the
 * accounts.
 */
#include <sqlite3.h>

#include <fstream>
#include <future>
#include <thread>

#include "devserver/database.h"
#include "tests/devserver/fixture.h"

// Slow, stuck and greedy peers, and an accounts database that others hold, fill or delete. The routes "/test/shout"
// and "/test/buy" are declared in http_test.cpp.
namespace devserver {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Clock = std::chrono::steady_clock;

constexpr const char* largeBundle = "/content/bundles/sprites";

// The first two numbers of statm are the total and the resident size in pages: 1000 resident pages
// of 4096 bytes give 4000. The server shares this process, so its buffers are included.
int64_t residentKilobytes() {
    int64_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The last line break is the blank line that ends the headers. Requests meant to stay unfinished
// are written without it.
std::string getRequest(int port, std::string_view path) {
    return fmt::format("GET {} HTTP/1.1\r\n{}\r\n", path, hostLine(port));
}

/// Waits up to ten seconds for the server to have received so many requests for the path.
void awaitRequests(const Server& server, std::string_view path, size_t count) {
    // Polls, because the server counts requests on its own time. The check after the loop also
    // fails if more requests came than expected.
    for (auto start = Clock::now(); server.requests(path).size() < count && Clock::now() - start < 10s;) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.requests(path).size(), count) << path;
}

TEST(SlowPeers, ARequestThatNeverEndsIsClosedInTime) {
    Options options = testOptions();
    options.limits.readRequest = 200ms;
    Server server(options);
    // Without the blank line after the headers the server keeps waiting for the rest, until
    // readRequest runs out.
    RawConnection stuck(server.port(), "GET /content/DB.sqlite HTTP/1.1\r\n" + hostLine(server.port()));
    const auto start = Clock::now();
    EXPECT_EQ(stuck.readUntil("\r\n\r\n"), "");
    EXPECT_LT(Clock::now() - start, 5s) << "closed by the deadline, not by the test's patience";
}

TEST(SlowPeers, AtTheLimitTheConnectionIdleLongestMakesRoom) {
    Options options = testOptions();
    options.limits.connections = 4;
    Server server(options);
    std::vector<std::unique_ptr<RawConnection>> stuck;
    for (int i = 0; i < 4; ++i) {
        stuck.push_back(std::make_unique<RawConnection>(server.port(), "GET / HTTP/1.1\r\n"));
        // The pauses give the connections clearly different ages, so that stuck[0] is the one idle
        // longest.
        std::this_thread::sleep_for(5ms);
    }
    // This is the fifth connection where four are allowed, so it is served only if a stuck one is
    // closed for it.
    EXPECT_EQ(fetch(server.port(), {"GET", "/content/DB.sqlite"}).status, 200);
    const auto start = Clock::now();
    EXPECT_EQ(stuck[0]->readUntil("\r\n"), "");
    EXPECT_LT(Clock::now() - start, 5s);
    for (size_t i = 1; i < stuck.size(); ++i) EXPECT_TRUE(stuck[i]->isOpen()) << i;

    // A burst arrives faster than connections begin to be served.
    for (int i = 0; i < 40; ++i) stuck.push_back(std::make_unique<RawConnection>(server.port(), "GET / HTTP/1.1\r\n"));
    EXPECT_EQ(fetch(server.port(), {"GET", "/content/DB.sqlite"}).status, 200);
    // stuck[4] is the first of the burst. Far more than four connections came after it, so its
    // place must have been given up.
    EXPECT_FALSE(stuck[4]->isOpen());
}

TEST(SlowPeers, ReadersOfADownloadHoldAPieceEachAndAStuckOneIsDropped) {
    Options options = testOptions();
    options.limits.writePiece = 500ms;
    Server server(options);
    // substr(9) cuts off "/content/" and leaves "bundles/sprites". With its leading slash the path
    // would be absolute and replace options.content instead of extending it.
    const uintmax_t size = std::filesystem::file_size(options.content / std::string(largeBundle).substr(9));
    constexpr size_t readers = 30;
    const int64_t before = residentKilobytes();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (size_t i = 0; i < readers; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port(), getRequest(server.port(), largeBundle), 4096));
    }
    // Memory is measured only once all 30 downloads have been asked for; the pause after it gives
    // the server time to load what it is going to hold.
    awaitRequests(server, largeBundle, readers);
    std::this_thread::sleep_for(100ms);
    // The limit comes to about 3,300 kilobytes for each of the 30 readers. A server that kept a
    // whole copy for each would grow by 30 times the file size.
    EXPECT_LT(residentKilobytes() - before, 100'000) << readers << " readers of " << size << " bytes";

    // Three times writePiece, so the server has given up on the readers by now. What readAll still
    // gets was sent before that, and must fall short of the file.
    std::this_thread::sleep_for(1500ms);
    EXPECT_LT(slow[0]->readAll(), size) << "dropped once a piece was not taken in time";
}

TEST(SlowPeers, AChatPeerThatNeverReadsIsDroppedOnceItsQueueIsFull) {
    Options options = testOptions();
    options.limits.queuedBytes = 64 * 1024;
    Server server(options);
    RawConnection idle(server.port(), upgradeRequest(server.port(), server.createAccount("Idle", aren)), 4096);
    EXPECT_THAT(idle.readUntil("\r\n\r\n"), HasSubstr("101"));
    RawConnection talker(server.port(), upgradeRequest(server.port(), server.createAccount("Talker", aren)));
    talker.readUntil("\r\n\r\n");
    // The server's queue fills only after the socket buffers on the way to the idle peer are full.
    // So the messages add up to 6,750,000 bytes, about a hundred times the 65,536 of the queue.
    constexpr size_t messages = 450, length = 15000;
    // The "!" occurs nowhere else in the message, so readReply can tell by it where a message
    // ends.
    const std::string message = std::string(length, 'x') + "!";
    for (size_t i = 0; i < messages; ++i) {
        talker.write(frame(message));
        // Reading each message back before sending the next keeps the talker's own queue from
        // filling.
        ASSERT_TRUE(talker.readReply("!").ends_with("!")) << "the talker, who reads, stays";
    }
    const auto start = Clock::now();
    // A peer that was never dropped would get at least this many bytes.
    EXPECT_LT(idle.readAll(), messages * length);
    EXPECT_LT(Clock::now() - start, 5s) << "its connection was closed";
}

// What another program that holds the database (a database browser, a backup) holds up.
TEST(HeldDatabase, HoldsUpNoDownloadAndIsRefusedInWordsAndInTime) {
    TemporaryFolder folder;
    Options options = testOptions();
    options.accounts = folder.path / "accounts.sqlite";
    Server server(options);
    const std::string id = server.createAccount("Tester", aren);
    const std::string heartbeat = fmt::format(R"({{"id":"{}","server_num":1}})", id);

    Database other(options.accounts, Database::Access::ReadWrite);
    // Takes SQLite's write lock at once instead of at the first write, and keeps it until the
    // rollback. The update writes within that transaction without changing a value.
    other.rows("begin immediate");
    other.rows("update clock set seconds = seconds");
    // The heartbeat needs the accounts database and blocks until the server gives up waiting, so
    // it runs on a thread of its own. The pause below lets it get that far, so the downloads are
    // tried while it waits.
    auto waiting = std::async(std::launch::async,
                              [&] { return fetch(server.port(), {"POST", "/v1/auth/heartbeat", {}, heartbeat}); });
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    EXPECT_EQ(fetch(server.port(), {"GET", "/content/DB.sqlite"}).status, 200);
    EXPECT_EQ(fetch(server.port(), {"GET", "/jsons/maintenance/16/maintenance.json"}).status, 200);
    EXPECT_EQ(fetch(server.port(), {"GET", "/v1/api/resource/help?param=10"}).status, 200);
    EXPECT_LT(Clock::now() - start, 1s);

    const HttpResponse refused = waiting.get();
    EXPECT_EQ(refused.status, 503);
    EXPECT_THAT(refused.body, HasSubstr("Another program holds the accounts database accounts.sqlite: nothing was "
                                        "changed; try again once it lets go"));
    // The clock started 200 ms after the heartbeat was sent, so the refusal has about 4.2 seconds
    // in all.
    EXPECT_LT(Clock::now() - start, 4s);
    other.rows("rollback");
    // The very request that was refused succeeds once the lock is gone.
    EXPECT_EQ(fetch(server.port(), {"POST", "/v1/auth/heartbeat", {}, heartbeat}).status, 200);
}

/// A file system whose disk can be made full: while `full`, every write fails as one to a full disk does.
class FillingDisk {
public:
    FillingDisk() {
        m_real = sqlite3_vfs_find(nullptr);
        // Starts as a copy, so whatever isn't replaced here, such as deleting files, goes straight
        // to the real functions.
        m_vfs = *m_real;
        m_vfs.zName = "filling-disk";
        // SQLite allocates this many bytes for each file it opens: a File, followed by the space
        // the real VFS wants. With 16 bytes for File and 120 for the real one, that is 136.
        m_vfs.szOsFile = int(sizeof(File)) + m_real->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FillingDisk() {
        sqlite3_vfs_unregister(&m_vfs);
        // After the default is unregistered SQLite picks some other VFS, so the real one is made
        // the default again explicitly.
        sqlite3_vfs_register(m_real, 1);
    }

    bool full = false;

private:
    // base must stay the first member, because SQLite hands out sqlite3_file pointers that are
    // cast back to File. The real file lies directly behind, in the extra space asked for in
    // szOsFile.
    struct File {
        sqlite3_file base;
        FillingDisk* disk;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* opened, int flags, int* outFlags) {
        auto* disk = static_cast<FillingDisk*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(opened);
        file->disk = disk;
        // SQLite closes a file only if pMethods is set, so it stays null until the real open has
        // succeeded.
        file->base.pMethods = nullptr;
        // The real xOpen is given m_real and not vfs, whose pAppData now points to this object.
        const int result = disk->m_real->xOpen(disk->m_real, name, file->real(), flags, outFlags);
        if (result != SQLITE_OK || !file->real()->pMethods) return result;
        // The copy keeps iVersion, by which SQLite knows which of the later methods it may call.
        // All files share this one table, while each call goes through the methods of its own real
        // file.
        disk->m_methods = *file->real()->pMethods;
        disk->forward();
        file->base.pMethods = &disk->m_methods;
        return result;
    }

    /// Each method passes the call on to the real file; a write fails while the disk is full.
    void forward() {
        m_methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        m_methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), b, n, o);
        };
        m_methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            // Only writes fail. Reads, locks and syncs still work, so the server can read the
            // account while the disk is full.
            if (reinterpret_cast<File*>(f)->disk->full) return SQLITE_FULL;
            return real(f)->pMethods->xWrite(real(f), b, n, o);
        };
        m_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        m_methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return real(f)->pMethods->xFileSize(real(f), n);
        };
        m_methods.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        m_methods.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        m_methods.xCheckReservedLock = [](sqlite3_file* f, int* held) {
            return real(f)->pMethods->xCheckReservedLock(real(f), held);
        };
        m_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m_methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        m_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** mapped) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, mapped);
        };
        m_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m_methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m_methods.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
        m_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return real(f)->pMethods->xFetch(real(f), o, n, p);
        };
        m_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), o, p);
        };
    }

    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs{};
    sqlite3_io_methods m_methods{};
};

// The order of the members matters. The disk is registered before the server opens its database,
// and on destruction the server goes first, while the log, the folder and the disk it uses still
// exist.
struct TroubledDatabase : testing::Test {
    HttpResponse buy(int count) {
        return fetch(
            server.port(),
            {"POST", "/v1/test/buy", {}, fmt::format(R"({{"id":"{}","server_num":1,"count":{}}})", id, count)});
    }
    // The consumable that buy adds to: buy(1) and then buy(2) leave 3.
    int64_t tickets() { return server.account(id).consumables[50]; }

    FillingDisk disk;
    TemporaryFolder folder;
    std::vector<std::string> logged;
    // The lambda is called on the spot, so the options can be filled in before the server is built
    // from them.
    Server server{[&] {
        Options options = testOptions();
        options.accounts = folder.path / "accounts.sqlite";
        options.log = [this](const std::string& line) { logged.push_back(line); };
        return options;
    }()};
    std::string id = server.createAccount("Tester", aren);
};

TEST_F(TroubledDatabase, AFullDiskIsNamedKeepsTheAccountAndTheServerGoesOnOnceThereIsRoom) {
    ASSERT_EQ(buy(1).status, 200);
    disk.full = true;
    // Repeated, since a failed write must not leave the database in a state where the next attempt
    // fails in another way.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const HttpResponse refused = buy(2);
        EXPECT_EQ(refused.status, 503);
        EXPECT_THAT(refused.body,
                    HasSubstr("The disk that holds the accounts database accounts.sqlite is full: nothing "
                              "was changed; the server goes on once there is room"));
    }
    // Still 1 after three refused purchases of 2, so no part of them was kept.
    EXPECT_EQ(tickets(), 1);
    disk.full = false;
    EXPECT_EQ(buy(2).status, 200);
    EXPECT_EQ(tickets(), 3);
    EXPECT_THAT(logged, testing::Contains(HasSubstr("is full")));
}

TEST_F(TroubledDatabase, AFileDeletedWhileTheServerRunsIsSaidAndNothingIsTakenThatWouldBeLost) {
    ASSERT_EQ(buy(1).status, 200);
    // The endings cover the database and the write-ahead log files SQLite keeps beside it; remove
    // accepts one that isn't there. On Linux the server could go on writing to the deleted file it
    // holds open, and those changes would vanish when it closes.
    for (const char* ending : {"", "-wal", "-shm"})
        std::filesystem::remove(folder.path / (std::string("accounts.sqlite") + ending));
    const HttpResponse refused = buy(1);
    EXPECT_EQ(refused.status, 503);
    EXPECT_THAT(refused.body, HasSubstr("accounts.sqlite was deleted or replaced while the server ran: nothing was "
                                        "changed, as it would be lost; start the server again to make a new one"));
    EXPECT_THAT(logged, testing::Contains(HasSubstr("was deleted or replaced")));
    EXPECT_EQ(fetch(server.port(), {"GET", "/content/DB.sqlite"}).status, 200) << "the rest goes on";
}

}  // namespace
}  // namespace devserver
