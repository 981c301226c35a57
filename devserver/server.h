#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "devserver/call.h"
#include "devserver/http.h"

namespace devserver {

/// share/content beside the folder of the running program.
std::filesystem::path packedContent();

struct Options {
    int port = 0;  // 0 picks a free one
    std::filesystem::path content = packedContent();
    std::filesystem::path accounts;  // empty keeps them in memory
    std::optional<uint64_t> seed;
    std::optional<int64_t> frozenTime;  // the clock then moves by the operator's command only
    bool logRequests = false;
    Limits limits;
    /// Takes each line of the log; without it they go to the standard error.
    std::function<void(const std::string&)> log;
};

struct ReceivedRequest {
    std::string method;
    std::string path;                            // without "/v1"
    std::string target;                          // as sent, with its query
    json::object params;                         // the query's texts and the body's members, as sent
    std::map<std::string, std::string> headers;  // by lower-case name
    int status = 0;
};

/// The local game server. It serves from construction to destruction; its operations may be called from any thread.
/// Where they take an account id, an empty one means the account that was active last.
class Server {
public:
    explicit Server(Options options = {});
    ~Server();

    int port() const;
    /// "http://127.0.0.1:8740"
    std::string origin() const;

    /// Runs an operator command and gives its data; throws a Refusal when it is turned down.
    json::object command(const std::string& name, json::object params = {});
    /// Runs an endpoint without HTTP and gives the whole envelope. `id` and `server_num` are added when missing.
    json::object request(const std::string& path, json::object params = {});

    /// Makes a guest account and gives its user id.
    std::string createAccount(const std::string& nickname, int characterId);
    /// The sign-in id that the sign-in page gives the sample identity of this name ("Aster").
    std::string sampleIdentity(const std::string& name);
    /// A copy of what is stored.
    Account account(const std::string& id = "") const;
    /// Changes an account with the means that a route has.
    void edit(const std::function<void(Call&)>& change, const std::string& id = "");

    /// The latest few thousand requests that came over HTTP, oldest first; with a path, only those for it.
    std::vector<ReceivedRequest> requests(std::string_view path = "") const;
    void forgetRequests();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace devserver
