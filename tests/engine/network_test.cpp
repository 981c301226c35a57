#include <gmock/gmock.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <future>

#include "engine/core/engine.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/net/web_socket.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "tests/support/stub_server.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Peer = StubServer::Peer;

struct Http : testing::Test {
    Engine engine;
};

TEST(Url, ResolvesLinksAndEncodesValues) {
    const std::pair<const char*, const char*> links[] = {{"c.html?x=1", "http://h/a/c.html?x=1"},
                                                         {"../d", "http://h/d"},
                                                         {"?n=2", "http://h/a/b.html?n=2"},
                                                         {"//other/e", "http://other/e"},
                                                         {"", "http://h/a/b.html?n=1"},
                                                         {"mailto:me@h", "mailto:me@h"},
                                                         {" \tx y\n?a b ", "http://h/a/x%20y?a%20b"}};
    for (const auto& [link, expected] : links) EXPECT_EQ(resolveUrl("http://h/a/b.html?n=1", link), expected);
    EXPECT_EQ(urlEncode("a&b =猫~"), "a%26b%20%3D%E7%8C%AB~");
    EXPECT_EQ(urlDecode("a%26%00"), "a&\0"s);
}

TEST_F(Http, PostsAndCompletesOnceAtTheStartOfAFrame) {
    const StubServer server(
        [](Peer& peer, const auto& head) { peer.answer(500, head + peer.read(7), "X-Tag:  a b\r\n"); });
    std::vector<HttpResponse> answers;
    const auto call =
        sendHttp({.url = server.url("/v1/x?q=1"), .method = "POST", .headers{{"X-Power", "9"}}, .body = R"({"a":1})"},
                 [&](const auto& response) { answers.push_back(response); });
    ASSERT_TRUE(waitForHttp());
    EXPECT_FALSE(call.done());
    EXPECT_EQ(pendingHttpRequests(), 1u);

    engine.runFor(0.1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].state, HttpState::Finished);
    EXPECT_EQ(answers[0].error, "HTTP 500");
    EXPECT_EQ(answers[0].header("x-tag"), "a b");
    EXPECT_THAT(answers[0].body,
                AllOf(StartsWith("POST /v1/x?q=1 "), HasSubstr("X-Power: 9"), HasSubstr(R"({"a":1})")));
    EXPECT_EQ(pendingHttpRequests(), 0u);
}

TEST_F(Http, ARoutineAwaitsADownloadThatReportsItsProgress) {
    std::promise<void> goOn;
    const StubServer server([&](Peer& peer, const auto&) {
        peer.write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\na");
        goOn.get_future().wait();
        peer.write("b\0d"s);
    });
    const auto call = sendHttp({.url = server.url("/")});
    std::string body;
    startTask(routineOf([&]() -> Routine { body = (co_await call).body; }));
    for (int i = 0; i < 1000 && call.downloadedBytes() == 0; ++i) waitForHttp(0.01);
    EXPECT_EQ(call.progress(), 0.25f);
    EXPECT_FALSE(call.waitFor(0.01));

    goOn.set_value();
    EXPECT_TRUE(call.waitFor(10));
    EXPECT_EQ(call.response().body, "ab\0d"s) << "a wait that ends collects the answer before the frame";
    waitForHttp();
    engine.step();
    EXPECT_EQ(body, "ab\0d"s);
    EXPECT_EQ(call.progress(), 1);
}

TEST_F(Http, TimesOutOnEitherClockAndCanBeAborted) {
    const StubServer server([](Peer& peer, const auto&) { peer.waitUntilGone(); });
    EXPECT_EQ(sendHttp({.url = server.url("/"), .timeoutSeconds = 0.5}).wait().state, HttpState::TimedOut);

    std::vector<HttpState> ends;
    const auto note = [&](const HttpResponse& response) { ends.push_back(response.state); };
    sendHttp({.url = server.url("/"), .timeoutSeconds = 30}, note);
    sendHttp({.url = server.url("/")}, note).abort();
    engine.runFor(29);
    EXPECT_THAT(ends, ElementsAre(HttpState::Aborted));
    engine.runFor(2);
    EXPECT_THAT(ends, ElementsAre(HttpState::Aborted, HttpState::TimedOut));
}

TEST_F(Http, FollowsOnlyWebAddressesAndRefusesCutAnswers) {
    const StubServer server({{"/old", "-> /new"}, {"/new", "here"}, {"/escape", "-> file:///etc/passwd"}});
    const StubServer cutOff(
        [](Peer& peer, const auto&) { peer.write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nab"); });
    EXPECT_EQ(sendHttp({.url = server.url("/old")}).wait().body, "here");
    for (const auto& url :
         {server.url("/escape"), "file:///etc/passwd"s, ""s, cutOff.url("/"), "http://127.0.0.1:1"s}) {
        const auto response = sendHttp({.url = url}).wait();
        EXPECT_EQ(response.state, HttpState::Error) << url;
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error, "");
    }
    EXPECT_TRUE(sendHttp({.url = server.url("/new"), .headers{{"A", "b\r\nC: d"}}}).wait().transportError());
}

TEST_F(Http, StopsReadingABodyAsSoonAsItPassesItsLimit) {
    std::atomic<size_t> written = 0;
    const auto flood = [&](std::string head, std::string chunk = std::string(4096, 'x')) {
        return [&written, head, chunk](Peer& peer, const auto&) {
            peer.write(head);
            while (written < (64u << 20) && peer.write(chunk)) written += chunk.size();
        };
    };
    const StubServer endless(flood("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n"));
    const StubServer unnamed(flood("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"));
    const StubServer chunked(
        flood("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "1000\r\n" + std::string(4096, 'x') + "\r\n"));
    for (const auto& url : {endless.url("/"), unnamed.url("/"), chunked.url("/")}) {
        written = 0;
        const auto response = sendHttp({.url = url, .largestBody = 1 << 20}).wait();
        EXPECT_EQ(response.state, HttpState::Error) << url;
        EXPECT_EQ(response.error, "the answer is larger than 1048576 bytes") << url;
        EXPECT_EQ(response.body, "");
        EXPECT_LT(written, 16u << 20) << "read on after the limit: " << url;
    }
    const StubServer exact([](Peer& peer, const auto&) { peer.answer(200, std::string(1 << 20, 'x')); });
    EXPECT_EQ(sendHttp({.url = exact.url("/"), .largestBody = 1 << 20}).wait().body.size(), 1u << 20);
}

/// Reads a posted body, so that closing leaves nothing unread.
void readBody(Peer& peer, const std::string& head) {
    const size_t length = head.find("Content-Length: ");
    if (length != head.npos)
        peer.read(tryParseInt(head.substr(length + 16, head.find('\r', length) - length - 16)).value());
}

TEST_F(Http, OnceAChainHasReachedHttpsNoLaterHopLeavesIt) {
    const auto certificate = profileFolder() / "ca.pem";
    const StubServer plain([](Peer& peer, const auto&) { peer.answer(200, "in the clear"); });
    // "/down/307" redirects with that status to the plain server, "/again/307" first to "/down/307" on itself;
    // "/upper/307" names the plain server in capitals, and "/twice/307" names it first of two, which is followed.
    const StubServer secure(
        [&](Peer& peer, const std::string& head) {
            readBody(peer, head);
            const std::string path = split(head, ' ').at(1), clear = plain.url("/");
            const auto statusAfter = [&](std::string_view prefix) {
                return path.starts_with(prefix) ? tryParseInt(path.substr(prefix.size())).value_or(0) : 0;
            };
            if (const int status = statusAfter("/down/")) return peer.answer(status, "", "Location: " + clear + "\r\n");
            if (const int status = statusAfter("/upper/")) {
                return peer.answer(status, "", "Location: " + toUpper(clear) + "\r\n");
            }
            if (const int status = statusAfter("/twice/")) {
                return peer.answer(status, "", "Location: " + clear + "\r\nLocation: /safe\r\n");
            }
            if (statusAfter("/again/")) return peer.answer(307, "", "Location: /down/" + path.substr(7) + "\r\n");
            peer.answer(200, "secret");
        },
        certificate);
    const StubServer upward([&](Peer& peer, const std::string& head) {
        readBody(peer, head);
        peer.answer(302, "", "Location: " + secure.url(split(head, ' ').at(1), "https://localhost") + "\r\n");
    });
    setSetting("ca_file", certificate.string());
    for (const char* method : {"GET", "POST"}) {
        EXPECT_EQ(sendHttp({.url = upward.url("/safe"), .method = method, .body = "a"}).wait().body, "secret");
        for (const std::string status : {"301", "302", "303", "307", "308"}) {
            for (const char* kind : {"/down/", "/again/", "/upper/", "/twice/"}) {
                for (const auto& url : {secure.url(kind + status, "https://localhost"), upward.url(kind + status)}) {
                    const auto response = sendHttp({.url = url, .method = method, .body = "session=1"}).wait();
                    EXPECT_EQ(response.state, HttpState::Error) << method << " " << url;
                    EXPECT_EQ(response.error, "a redirect from https to another scheme was refused")
                        << method << " " << url;
                    EXPECT_EQ(response.body, "");
                }
            }
        }
    }
    EXPECT_EQ(plain.requestCount(), 0);
    EXPECT_TRUE(sendHttp({.url = secure.url("/down/307", "https://localhost"), .followRedirects = false}).wait().ok());
    EXPECT_TRUE(mayRedirect("http://a/", "https://b/") && mayRedirect("http://a/", "http://b/"));
    EXPECT_FALSE(mayRedirect("HTTPS://a/", "http://a/") || mayRedirect("http://a/", "javascript:x()"));
}

TEST_F(Http, VerifiesTheCertificateAndItsName) {
    const auto certificate = profileFolder() / "ca.pem";
    const StubServer server([](Peer& peer, const auto&) { peer.answer(200, "secret"); }, certificate);
    EXPECT_TRUE(sendHttp({.url = server.url("/", "https://localhost")}).wait().transportError());
    setSetting("ca_file", certificate.string());
    EXPECT_TRUE(sendHttp({.url = server.url("/", "https://127.0.0.1")}).wait().transportError());
    EXPECT_EQ(sendHttp({.url = server.url("/", "https://localhost")}).wait().body, "secret");
}

enum Opcode { TextFrame = 1, CloseFrame = 8, PingFrame = 9 };

void acceptUpgrade(Peer& peer, const std::string& head) {
    const auto key = head.substr(head.find("Sec-WebSocket-Key: ") + 19, 24) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::array<unsigned char, 32> digest{}, encoded{};
    SHA1(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest.data());
    EVP_EncodeBlock(encoded.data(), digest.data(), SHA_DIGEST_LENGTH);
    peer.write("HTTP/1.1 101 X\r\nUpgrade: websocket\r\nConnection: upgrade\r\nSec-WebSocket-Accept: "s +
               reinterpret_cast<const char*>(encoded.data()) + "\r\n\r\n");
}

void writeFrame(Peer& peer, int opcode, const std::string& payload) {
    peer.write(std::string{char(0x80 | opcode), char(payload.size())} + payload);
}

/// Greets with the requested path and echoes texts. It answers no ping, but tells of it; "bye" makes it close.
void echo(Peer& peer, const std::string& head) {
    acceptUpgrade(peer, head);
    writeFrame(peer, TextFrame, split(head, ' ').at(1));
    for (std::string start; (start = peer.read(6)).size() == 6;) {
        auto payload = peer.read(start[1] & 0x7F);
        for (size_t i = 0; i < payload.size(); ++i) payload[i] = char(payload[i] ^ start[2 + i % 4]);
        const int opcode = start[0] & 0x0F;
        if (opcode == CloseFrame) return writeFrame(peer, CloseFrame, payload);
        if (payload == "bye") {
            writeFrame(peer, CloseFrame, "\x03\xE9going");
            peer.read(8);
            return;
        }
        writeFrame(peer, TextFrame, opcode == PingFrame ? "pinged" : payload);
    }
}

struct Chat : testing::Test {
    Engine engine;
    std::unique_ptr<WebSocket> socket;
    std::vector<std::string> events;

    void connect(const std::string& address, double pingSeconds = 15) {
        events.clear();
        socket = std::make_unique<WebSocket>(address);
        socket->pingSeconds = pingSeconds;
        socket->opened.add([this] { events.emplace_back("open"); });
        socket->received.add([this](const auto& text) { events.push_back(text); });
        socket->closed.add([this](int code, const auto& why) { end(fmt::format("closed {} {}", code, why)); });
        socket->failed.add([this](const auto&, int status) { end(fmt::format("failed {}", status)); });
        socket->open();
    }
    void end(std::string event) {
        events.push_back(std::move(event));
        socket.reset();
    }
    const std::vector<std::string>& await(size_t count = SIZE_MAX) {
        while (events.size() < count && socket && socket->waitForEvent()) engine.step();
        return events;
    }
};

TEST_F(Chat, ExchangesTextsInOrderUntilEitherSideCloses) {
    const StubServer server(echo);
    connect(server.url("/chat?name=%E7%8C%AB", "ws://127.0.0.1"));
    EXPECT_FALSE(socket->send("too early"));
    await(2);
    for (const auto* text : {"one", "猫", "bye"}) EXPECT_TRUE(socket->send(text));
    EXPECT_THAT(await(), ElementsAre("open", "/chat?name=%E7%8C%AB", "one", "猫", "closed 1001 going"));

    connect(server.url("", "ws://127.0.0.1"));
    await(2);
    socket->close();
    EXPECT_FALSE(socket->send("too late"));
    EXPECT_THAT(await(), ElementsAre("open", "/", "closed 1000 "));
}

TEST_F(Chat, PingsAndGivesUpOnASilentServer) {
    const StubServer server(echo);
    connect(server.url("/", "ws://127.0.0.1"), 0.3);
    EXPECT_THAT(await(3), ElementsAre("open", "/", "pinged"));
    socket.reset();

    const StubServer silent([](Peer& peer, const auto& head) { acceptUpgrade(peer, head), peer.waitUntilGone(); });
    connect(silent.url("/", "ws://127.0.0.1"), 0.05);
    EXPECT_THAT(await(), ElementsAre("open", "failed 0"));
}

TEST_F(Chat, ReportsWhyItCannotConnect) {
    const StubServer refusing([](Peer& peer, const auto&) { peer.answer(403, "no"); });
    connect(refusing.url("/", "ws://127.0.0.1"));
    EXPECT_THAT(await(), ElementsAre("failed 403"));
    for (const auto& address : {refusing.url("/"), "ws://127.0.0.1:1/"s, ""s}) {
        connect(address);
        EXPECT_THAT(await(), ElementsAre("failed 0")) << address;
    }
}

TEST_F(Chat, VerifiesTheCertificateAndItsName) {
    const auto certificate = profileFolder() / "ca.pem";
    const StubServer server(echo, certificate);
    connect(server.url("/", "wss://localhost"));
    EXPECT_THAT(await(), ElementsAre("failed 0"));
    setSetting("ca_file", certificate.string());
    connect(server.url("/", "wss://127.0.0.1"));
    EXPECT_THAT(await(), ElementsAre("failed 0"));
    connect(server.url("/", "wss://localhost"));
    EXPECT_THAT(await(2), ElementsAre("open", "/"));
    socket.reset();
}

TEST_F(Chat, TunnelsThroughTheConfiguredProxy) {
    const StubServer proxy([](Peer& peer, const std::string& head) {
        EXPECT_THAT(head, AllOf(StartsWith("CONNECT chat.invalid:80 "), HasSubstr("Basic bWU6cEBzcw==")));
        peer.write("HTTP/1.1 200 OK\r\n\r\n");
        echo(peer, peer.readHead());
    });
    setSetting("http_proxy", proxy.url("", "http://me:p%40ss@127.0.0.1"));
    connect("ws://chat.invalid/prod");
    EXPECT_THAT(await(2), ElementsAre("open", "/prod"));
    socket.reset();
}

}  // namespace
}  // namespace engine
