#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

struct bio_st;

/// A scripted server on a loopback port, one connection at a time.
class StubServer {
public:
    class Peer {
    public:
        explicit Peer(bio_st* stream) : m_stream(stream) {}

        /// Shorter when the client has gone.
        std::string read(size_t count);
        std::string readHead();
        /// Whether the client took them all.
        bool write(std::string_view bytes);
        void answer(int status, std::string_view body, std::string_view headerLines = {});
        void waitUntilGone() { read(SIZE_MAX); }

    private:
        bio_st* m_stream;
    };
    using Script = std::function<void(Peer&, const std::string& head)>;

    /// With `certificateFile` it speaks TLS as "localhost", and writes its self-signed certificate there.
    explicit StubServer(Script script, const std::filesystem::path& certificateFile = {});
    /// Serves these bodies by path; a body "-> /path" redirects.
    explicit StubServer(std::map<std::string, std::string> pages);
    ~StubServer();

    std::string url(std::string_view path, std::string_view origin = "http://127.0.0.1") const;
    int requestCount() const { return m_requests; }

private:
    int m_listener = -1, m_port = 0;
    std::atomic<int> m_requests = 0;
    std::thread m_thread;
};
