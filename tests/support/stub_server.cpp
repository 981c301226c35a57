/*
 * Listens on a free loopback port and hands connections, one after another on its own thread, to a
 * script that reads the rest of the request and writes the answer. Plain and TLS connections share
 * one stream type, so scripts need not tell them apart. The page-serving form is just a ready-made
 * script. Destruction wakes the thread, waits for it and then closes the socket.
 */
#include "tests/support/stub_server.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/strings.h"

namespace {

template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

std::shared_ptr<SSL_CTX> selfSigned(const std::filesystem::path& certificateFile) {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    // Valid from a minute ago, so that small clock differences do no harm, for an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // Issuer equals subject, which makes it self-signed. Signing comes after the fields are set,
    // since the signature covers them.
    X509_set_issuer_name(certificate.get(), name);
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    PEM_write_bio_X509(Owned<BIO, BIO_free>(BIO_new_file(certificateFile.c_str(), "w")).get(), certificate.get());

    const std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    // The context takes its own references, so the local key and certificate may be released on
    // return.
    SSL_CTX_use_certificate(context.get(), certificate.get());
    SSL_CTX_use_PrivateKey(context.get(), key.get());
    return context;
}

}  // namespace

std::string StubServer::Peer::read(size_t count) {
    std::string bytes;
    // Stops early when the client closes or stays silent past the receive timeout.
    for (char byte = 0; bytes.size() < count && BIO_read(m_stream, &byte, 1) == 1;) bytes += byte;
    return bytes;
}

std::string StubServer::Peer::readHead() {
    std::string head;
    while (!head.ends_with("\r\n\r\n")) {
        // Reading single bytes stops exactly at the blank line and leaves a body for the script. A
        // head cut short counts as none.
        const auto byte = read(1);
        if (byte.empty()) return {};
        head += byte;
    }
    return head;
}

bool StubServer::Peer::write(std::string_view bytes) {
    return BIO_write(m_stream, bytes.data(), int(bytes.size())) == int(bytes.size());
}

void StubServer::Peer::answer(int status, std::string_view body, std::string_view headerLines) {
    // Each of the headerLines must end in "\r\n", as the blank line after them is added here.
    write(fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(), headerLines, body));
}

StubServer::StubServer(Script script, const std::filesystem::path& certificateFile)
    : m_listener(socket(AF_INET, SOCK_STREAM, 0)) {
    // Writing to a client that has gone then fails in write() instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The port stays 0, so the system picks a free one, and getsockname() reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr{htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_listener, generic, size) != 0 || listen(m_listener, 8) != 0) throw std::runtime_error("no free port");
    getsockname(m_listener, generic, &size);
    m_port = ntohs(address.sin_port);

    const auto tls = certificateFile.empty() ? nullptr : selfSigned(certificateFile);
    m_thread = std::thread([this, script = std::move(script), tls] {
        for (int client = 0; (client = accept(m_listener, nullptr, nullptr)) >= 0;) {
            const timeval patience{.tv_sec = 10};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            BIO* plain = BIO_new_socket(client, BIO_CLOSE);
            // Freeing the chain also closes the client's socket. The TLS handshake runs within the
            // first read, so a client that refuses the certificate yields no head and is not
            // counted.
            const Owned<BIO, BIO_free_all> stream(tls ? BIO_push(BIO_new_ssl(tls.get(), 0), plain) : plain);
            Peer peer(stream.get());
            if (const auto head = peer.readHead(); !head.empty()) {
                ++m_requests;
                script(peer, head);
            }
        }
    });
}

StubServer::StubServer(std::map<std::string, std::string> pages)
    : StubServer([pages = std::move(pages)](Peer& peer, const std::string& head) {
          // "GET /a HTTP/1.1" gives "/a"; a query string is part of the key. A page "-> /b"
          // redirects to "/b".
          const auto page = pages.find(engine::split(head, ' ').at(1));
          if (page == pages.end()) return peer.answer(404, "gone");
          if (!page->second.starts_with("-> ")) return peer.answer(200, page->second);
          peer.answer(302, "", "Location: " + page->second.substr(3) + "\r\n");
      }) {}

StubServer::~StubServer() {
    // Shutting down makes the waiting accept() fail, which ends the loop. Closing waits for the
    // join, so the thread cannot meet a reused descriptor.
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
}

std::string StubServer::url(std::string_view path, std::string_view origin) const {
    return fmt::format("{}:{}{}", origin, m_port, path);
}
