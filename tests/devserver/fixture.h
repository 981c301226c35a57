#pragma once

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>

#include "devserver/api.h"
#include "devserver/server.h"

namespace devserver {

constexpr int64_t noon = 20000 * secondsPerDay + secondsPerDay / 2;
constexpr int aren = 1001;

inline Options testOptions() { return {.seed = 1, .frozenTime = noon}; }

struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "zorvek-server-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

/// For what a well-behaved HTTP client would not send. A small receive buffer stands for a peer that reads slowly.
class RawConnection {
public:
    RawConnection(int port, std::string_view bytes, int receiveBuffer = 0) {
        sockaddr_in address{AF_INET, htons(uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
        timeval patience{10};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (receiveBuffer > 0) setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        write(bytes);
    }
    ~RawConnection() { close(m_socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void write(std::string_view bytes) { send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// Up to and including the ending, or else all until the connection closes.
    std::string readUntil(std::string_view ending) {
        std::string text;
        for (char c; !text.ends_with(ending) && recv(m_socket, &c, 1, 0) == 1;) text += c;
        return text;
    }
    /// As readUntil, but in bulk: for a peer that waits for each answer, so that nothing follows the ending.
    std::string readReply(std::string_view ending) {
        std::string text;
        std::array<char, 64 * 1024> chunk;
        for (ssize_t got; !text.ends_with(ending) && (got = recv(m_socket, chunk.data(), chunk.size(), 0)) > 0;) {
            text.append(chunk.data(), size_t(got));
        }
        return text;
    }
    /// Bytes until the connection closes, or its patience of ten seconds runs out.
    size_t readAll() {
        size_t total = 0;
        std::array<char, 64 * 1024> chunk;
        for (ssize_t got; (got = recv(m_socket, chunk.data(), chunk.size(), 0)) > 0;) total += size_t(got);
        return total;
    }
    /// Whether the server has not closed it, without waiting.
    bool isOpen() {
        char c;
        const ssize_t got = recv(m_socket, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        return got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }

private:
    int m_socket = socket(AF_INET, SOCK_STREAM, 0);
};

inline std::string hostLine(int port) { return fmt::format("Host: 127.0.0.1:{}\r\n", port); }

/// To the test route "/test/shout", with the header lines given, or else the host that the game names.
inline std::string upgradeRequest(int port, std::string_view userId, std::string headers = "") {
    if (headers.empty()) headers = hostLine(port);
    return fmt::format(
        "GET /test/shout?user_id={} HTTP/1.1\r\n{}Upgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n",
        userId, headers);
}

/// A text frame from a peer, under a mask of zeros.
inline std::string frame(std::string_view text) {
    std::string header{'\x81'};
    if (text.size() < 126) {
        header += char(0x80 | text.size());
    } else {
        header += {char(0x80 | 126), char(text.size() >> 8), char(text.size() & 0xff)};
    }
    return header.append(4, '\0').append(text);
}

/// A running server with one new account.
struct ServerTest : testing::Test {
    HttpResponse httpGet(std::string target) { return fetch(server.port(), {"GET", std::move(target)}); }
    HttpResponse httpPost(std::string target, std::string body) {
        return fetch(server.port(), {"POST", std::move(target), {}, std::move(body)});
    }

    json::object login(json::object identity) {
        for (const auto& [key, value] : json::object{{"platform", 0}, {"device_id", "desk"}, {"os", 1}, {"lang", 4}}) {
            identity.emplace(key, value);
        }
        return server.request("/auth/login", std::move(identity));
    }

    /// The code with which a change of the account ends.
    Code attempt(const std::function<void(Call&)>& change) {
        try {
            server.edit(change);
            return Code::Ok;
        } catch (const Refusal& refusal) {
            return refusal.code;
        }
    }

    Server server{testOptions()};
    std::string id = server.createAccount("Tester", aren);
};

}  // namespace devserver
