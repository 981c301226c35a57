/*
 * Answers the game's HTTP and socket traffic and offers the same routes to callers in the process.
 * A request passes through handle(), which checks the caller, parses the parameters and applies
 * faults, to serve(), which picks a file or a route, and on to run(), which gives the route a
 * Call. Routes that use accounts run in one store transaction under `mutex`; the received requests
 * have a lock of their own. Failures travel as exceptions until guarded() turns them into
 * responses, while Server::command() lets them through.
 */
#include "devserver/server.h"

#include <fmt/ranges.h>

#include <deque>
#include <mutex>
#include <set>

#include "devserver/new_account.h"
#include "devserver/routes.h"
#include "devserver/static_files.h"
#include "devserver/text.h"

namespace devserver {
namespace {

constexpr size_t rememberedRequests = 5000;

// The values are texts, and a key without "=" gets an empty one. Only the first "=" divides, and a
// repeated key keeps its last value: "/x?a=1&a=b=c&d" gives "b=c" for a and "" for d. A plus sign
// stays a plus sign.
json::object parseQuery(std::string_view target) {
    json::object query;
    size_t mark = target.find('?');
    if (mark == target.npos) return query;
    for (std::string_view pair : split(target.substr(mark + 1), "&")) {
        size_t equals = pair.find('=');
        query[percentDecode(pair.substr(0, equals))] =
            equals == pair.npos ? "" : percentDecode(pair.substr(equals + 1));
    }
    return query;
}

/// A key that the query gives more than once, if any.
std::optional<std::string> repeatedKey(std::string_view target) {
    size_t mark = target.find('?');
    if (mark == target.npos) return std::nullopt;
    std::set<std::string> seen;
    for (std::string_view pair : split(target.substr(mark + 1), "&")) {
        // Keys are compared decoded, so "a=1&%61=2" repeats a.
        std::string key = percentDecode(pair.substr(0, pair.find('=')));
        if (!seen.insert(key).second) return key;
    }
    return std::nullopt;
}

json::object parseBody(std::string_view body) {
    json::error_code error;
    json::value parsed = json::parse(body, error);
    if (error || !parsed.is_object()) refuse(Code::Malformed, "The body is not a JSON object");
    return std::move(parsed.get_object());
}

std::string wholePathOf(std::string_view target) {
    if (!target.starts_with('/')) refuse(Code::Malformed, "The address must start with a slash");
    // The query is cut off before decoding, so an escaped question mark (%3F) stays part of the
    // path.
    return percentDecode(target.substr(0, target.find('?')));
}

// The slash belongs to the test, so with the prefix "/v1" the path "/v1/login" becomes "/login"
// while "/v1x" stays whole.
std::string shortPath(const std::string& wholePath) {
    bool isApi = wholePath.starts_with(std::string(apiPrefix) + "/");
    return isApi ? wholePath.substr(apiPrefix.size()) : wholePath;
}

const Route& routeFor(const std::string& wholePath) {
    auto found = Routes::all().routes.find(wholePath);
    if (found != Routes::all().routes.end()) return found->second;
    if (wholePath.starts_with(operatorPrefix)) {
        refuse(Code::NotFound, "There is no command \"{}\"; the commands are {}",
               wholePath.substr(operatorPrefix.size()), fmt::join(commandNames(), ", "));
    }
    refuse(Code::NotFound, "Unknown path");
}

}  // namespace

// Goes up from the resolved executable: /opt/game/bin/server gives /opt/game/share/content.
std::filesystem::path packedContent() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "share" / "content";
}

// Holds the state behind Server. Work on accounts goes through transact(); HTTP requests enter at
// quick() or handle(), sockets at upgrade(). `mutex` is recursive because Server's methods lock it
// and then call transact(), which locks it again.
class Server::Impl {
public:
    explicit Impl(Options given)
        : options(std::move(given)),
          world{Master(options.content / "DB.sqlite"),
                Store(options.accounts),
                std::mt19937_64(options.seed.value_or(std::random_device()())),
                {},
                0,
                options.content} {
        std::scoped_lock lock(mutex, recordsMutex);  // no request is handled before the origin is known
        // Callbacks may come as soon as the listener exists: quick() then waits on recordsMutex
        // and upgrade() on mutex, until port and origin are set.
        listener.emplace(
            options.port,
            HttpListener::Handlers{std::bind_front(&Impl::quick, this), std::bind_front(&Impl::handle, this),
                                   std::bind_front(&Impl::upgrade, this)},
            options.limits);
        port = listener->port();
        origin = fmt::format("http://127.0.0.1:{}", port);
    }

    // A frozen time of 1000 with the clock moved by 3600 gives 4600. The offset is atomic, so
    // reading it needs no lock.
    int64_t now() const { return options.frozenTime.value_or(std::time(nullptr)) + world.store.clockOffset(); }

    /// One transaction with its own call.
    void transact(const std::function<void(Call&)>& action) {
        std::scoped_lock lock(mutex);
        world.store.transact([&] {
            Call call(world, now(), origin);
            action(call);
            // Finished inside the transaction, so that a failure here undoes the action's writes
            // as well.
            call.finish();
        });
    }

    // The response is built inside the transaction but returned only after the commit. If the
    // commit fails, its exception replaces the response, so no caller hears of a success that was
    // not kept. Routes without accounts get a Call with no lock, no transaction and no finish().
    HttpResponse run(const std::string& wholePath, const json::object& params, bool isQuery,
                     std::optional<int64_t> pvpPower = std::nullopt) {
        const Route& route = routeFor(wholePath);
        HttpResponse response;
        const auto answer = [&](Call& call) {
            call.path = shortPath(wholePath);
            const bool isCommand = wholePath.starts_with(operatorPrefix);
            call.params = isCommand ? checkCommandKeys(wholePath.substr(operatorPrefix.size()), params, isQuery)
                                    : checkKeys(route.keys, params, isQuery);
            if (route.namesAccount) call.open(call.text("id"));
            if (route.namesAccount && pvpPower) call.account().pvpPower = *pvpPower;
            response = route.answer(call);
            call.report(call.path);
        };
        if (route.usesAccounts) {
            transact(answer);
        } else {
            Call call(world, now(), origin);
            answer(call);
        }
        return response;
    }

    /// Turns any failure into its answer.
    HttpResponse guarded(const std::function<HttpResponse()>& answer) const {
        // StoreTrouble is a Refusal, so it must be caught first to reach the log; other refusals
        // are answered without a line there.
        try {
            return answer();
        } catch (const StoreTrouble& trouble) {
            log(fmt::format("zorvek-server: {}", trouble.what()));
            return refusalResponse(trouble);
        } catch (const Refusal& refusal) {
            return refusalResponse(refusal);
        } catch (const std::exception& error) {
            log(fmt::format("zorvek-server: {}", error.what()));
            return refusalResponse({Code::Failed, error.what()});
        }
    }

    // Lines are written one at a time. The callback runs with the lock held, so it must not lead
    // to another log() call, which would block on this mutex.
    void log(const std::string& line) const {
        std::scoped_lock lock(logMutex);
        if (options.log) return options.log(line);
        fmt::print(stderr, "{}\n", line);
    }

    // Stays before `world`, whose construction reads the content folder, the accounts path and the
    // seed from it.
    Options options;
    World world;
    int port = 0;
    std::string origin;
    std::map<std::string, std::list<Peer>> peers;  // by path, used on the listener's second thread only
    /// Held for what reads or changes the accounts, and so for the time that they wait for the database.
    std::recursive_mutex mutex;
    std::deque<ReceivedRequest> received;
    mutable std::mutex recordsMutex;  // for `received`; taken after `mutex`, never before it
    mutable std::mutex logMutex;
    std::optional<HttpListener> listener;  // last, so that its threads end first

private:
    /// A web page that the player opens elsewhere can reach the loopback address as well, so a request must name this
    /// server as its host (a name of another site that points here is refused) and come from no other site's page:
    /// browsers send the page's Origin with all but plain reads, and say where any request comes from in
    /// Sec-Fetch-Site, a picture's too. The game sends neither; the server's own pages send this server's.
    void checkCaller(const HttpRequest& request) const {
        auto host = request.headers.find("host");
        if (host == request.headers.end()) refuse(Code::Malformed, "The request names no Host");
        // The port counts: for port 8740, "LocalHost:8740" passes and plain "localhost" does not.
        const std::array ownHosts{fmt::format("127.0.0.1:{}", port), fmt::format("localhost:{}", port)};
        if (std::ranges::find(ownHosts, lowerCase(host->second)) == ownHosts.end()) {
            refuse(Code::Forbidden, "This server answers to {} or {} only", ownHosts[0], ownHosts[1]);
        }
        // A missing Origin passes. One that is sent must match exactly, so the "null" that
        // browsers send for sandboxed pages is refused.
        auto sentOrigin = request.headers.find("origin");
        if (sentOrigin != request.headers.end() && sentOrigin->second != "http://" + ownHosts[0] &&
            sentOrigin->second != "http://" + ownHosts[1]) {
            refuse(Code::Forbidden, "This server takes no request from a page of another site");
        }
        // "same-site" is refused too: a page on another port of localhost counts as that.
        auto site = request.headers.find("sec-fetch-site");
        if (site != request.headers.end() && site->second != "same-origin" && site->second != "none") {
            refuse(Code::Forbidden, "This server takes no request from a page of another site");
        }
    }

    /// What reads no account: the files, the pages and the refusals of what the server does not answer.
    std::optional<HttpResponse> quick(const HttpRequest& request) {
        {
            // Waits for the constructor and lets go at once; a lock kept here would block
            // remember(), which handle() calls on this same thread.
            std::scoped_lock ready(recordsMutex);
        }
        if (readsAccounts(request)) return std::nullopt;
        return handle(request);
    }

    static bool readsAccounts(const HttpRequest& request) {
        try {
            auto route = Routes::all().routes.find(wholePathOf(request.target));
            return route != Routes::all().routes.end() && route->second.usesAccounts;
        } catch (const Refusal&) {
            // A broken address reads no account; handle() then meets the same refusal and answers
            // it.
            return false;
        }
    }

    // The inner guarded() hands faults.apply() a finished response even for a refused request; the
    // outer one answers what fails earlier, such as a wrong host or a broken body. The request is
    // remembered in both cases, with an empty path if checkCaller() turned it down.
    HttpResponse handle(const HttpRequest& request) {
        ReceivedRequest seen{request.method, "", request.target, {}, request.headers};
        HttpResponse response = guarded([&] {
            checkCaller(request);
            std::string wholePath = wholePathOf(request.target);
            seen.path = shortPath(wholePath);
            seen.params = request.body.empty() ? parseQuery(request.target) : parseBody(request.body);
            const auto answer = [&] { return guarded([&] { return serve(request, wholePath, seen); }); };
            // No fault may stand in the way of clearing the faults.
            if (wholePath.starts_with(operatorPrefix)) return answer();
            return world.faults.apply(seen.path, answer);
        });
        if (seen.path.starts_with(downloadPrefix)) response.bytesPerSecond = world.downloadBytesPerSecond.load();
        seen.status = response.status;
        remember(std::move(seen));
        return response;
    }

    // A registered route wins over a file of the same path. A GET of an unknown path looks for a
    // file, and other methods get the refusal from routeFor().
    HttpResponse serve(const HttpRequest& request, const std::string& wholePath, const ReceivedRequest& seen) {
        if (request.method == "GET" && !Routes::all().routes.contains(wholePath)) {
            // The query is parsed anew, because seen.params holds the body's members when a body
            // was sent.
            return staticFile(options.content, wholePath, parseQuery(request.target));
        }
        const Route& route = routeFor(wholePath);
        if (request.method != route.method) refuse(Code::WrongMethod, "This path takes {}", route.method);
        // A web page open on this machine can reach the loopback address too, but it cannot hide where it came from.
        if (wholePath.starts_with(operatorPrefix) && request.headers.contains("origin")) {
            refuse(Code::Forbidden, "Operator commands do not come from web pages");
        }
        // For other routes a repeated key passes, and parseQuery() keeps its last value.
        if (auto key = repeatedKey(request.target); key && wholePath.starts_with(operatorPrefix)) {
            refuse(Code::Malformed, "The key \"{}\" is given twice, as in: {}", *key,
                   commandUsage(wholePath.substr(operatorPrefix.size())));
        }
        // A header that is not a whole integer counts as absent.
        auto power = request.headers.find("x-user-power");
        return run(wholePath, seen.params, request.body.empty(),
                   power != request.headers.end() ? parseInteger(power->second) : std::nullopt);
    }

    void remember(ReceivedRequest seen) {
        // The query and the body stay out of the log: they hold the account id.
        if (options.logRequests) {
            log(fmt::format("{} {} {}", seen.status, seen.method, seen.target.substr(0, seen.target.find('?'))));
        }
        std::scoped_lock lock(recordsMutex);
        received.push_back(std::move(seen));
        // The 5001st request pushes out the oldest.
        if (received.size() > rememberedRequests) received.pop_front();
    }

    // Caller, path, keys and account are checked before the peer joins its room, so a refused
    // socket leaves no entry behind.
    ReceiveText upgrade(const HttpRequest& request, SendText send) {
        std::scoped_lock lock(mutex);
        checkCaller(request);
        std::string path = wholePathOf(request.target);
        if (!Routes::all().sockets.contains(path)) refuse(Code::NotFound, "Unknown path");
        json::object query = parseQuery(request.target);
        json::object params = checkKeys(Routes::all().sockets.at(path).keys, query, true);
        if (!world.store.find(params.at("user_id").as_string()))
            refuse(Code::UnknownAccount, "There is no such account");
        remember({request.method, path, request.target, query, request.headers, 101});

        std::list<Peer>& room = peers[path];
        auto peer = room.insert(room.end(), {std::move(params), std::move(send)});
        // The pointer is null, yet its deleter runs once the last copy of the returned function is
        // gone, and takes the peer out of the room. List iterators and map references stay valid
        // while other peers come and go. `peers` must outlive those functions, since the deleter
        // reaches into it.
        std::shared_ptr<void> presence(nullptr, [&room, peer](void*) { room.erase(peer); });
        return [this, path, peer, presence](const std::string& message) { receive(path, *peer, message); };
    }

    /// A message that is refused is dropped, and its socket stays open.
    void receive(const std::string& path, const Peer& sender, const std::string& message) {
        std::scoped_lock lock(mutex);
        try {
            transact([&](Call& call) {
                call.path = path;
                call.params = sender.params;
                call.open(call.text("user_id"));
                // The room handed over includes the sender, and a throw from here undoes the
                // transaction.
                Routes::all().sockets.at(path).receive(call, message, peers[path]);
                call.report(path);
            });
        } catch (const std::exception& error) {
            log(fmt::format("zorvek-server: dropped a message on {}: {}", path, error.what()));
        }
    }
};

Server::Server(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {}
Server::~Server() = default;

int Server::port() const { return m_impl->port; }
std::string Server::origin() const { return m_impl->origin; }

// Not guarded, so a refusal reaches the caller as an exception.
json::object Server::command(const std::string& name, json::object params) {
    std::scoped_lock lock(m_impl->mutex);
    return parseBody(m_impl->run(std::string(operatorPrefix) + name, params, false).body).at("data").as_object();
}

// Failures come back as an envelope, as they do over HTTP. The call does not pass through
// handle(), so no faults are applied and requests() does not list it.
json::object Server::request(const std::string& path, json::object params) {
    std::scoped_lock lock(m_impl->mutex);
    HttpResponse response = m_impl->guarded([&] {
        std::string wholePath = std::string(apiPrefix) + path;
        // emplace() leaves a server_num that the caller gave as it is.
        params.emplace("server_num", 1);
        if (routeFor(wholePath).namesAccount && !params.contains("id")) {
            if (auto latest = m_impl->world.store.latest()) params["id"] = latest->info.user_id;
        }
        return m_impl->run(wholePath, params, false);
    });
    return parseBody(response.body);
}

std::string Server::createAccount(const std::string& nickname, int characterId) {
    std::scoped_lock lock(m_impl->mutex);
    std::string id;
    m_impl->transact([&](Call& call) {
        devserver::createAccount(call, nickname, characterId);
        id = call.info().user_id;
    });
    return id;
}

std::string Server::sampleIdentity(const std::string& name) {
    std::scoped_lock lock(m_impl->mutex);
    std::string openId;
    m_impl->transact([&](Call& call) { openId = call.world.store.sampleIdentity(name); });
    return openId;
}

// Reads outside transact(), so the store begins no transaction. An unknown id is refused, and so
// is an empty one when no account is stored.
Account Server::account(const std::string& id) const {
    std::scoped_lock lock(m_impl->mutex);
    auto found = id.empty() ? m_impl->world.store.latest() : m_impl->world.store.find(id);
    if (!found) refuse(Code::UnknownAccount, "There is no such account");
    return std::move(*found);
}

// Finding the account and changing it share one transaction: when `change` throws, nothing is
// kept.
void Server::edit(const std::function<void(Call&)>& change, const std::string& id) {
    std::scoped_lock lock(m_impl->mutex);
    m_impl->transact([&](Call& call) {
        openForOperator(call, id);
        change(call);
    });
}

// Copies under recordsMutex alone, so it need not wait for a request that holds the accounts. The
// path must match exactly, in its short form.
std::vector<ReceivedRequest> Server::requests(std::string_view path) const {
    std::scoped_lock lock(m_impl->recordsMutex);
    std::vector<ReceivedRequest> matching;
    for (const ReceivedRequest& request : m_impl->received) {
        if (path.empty() || request.path == path) matching.push_back(request);
    }
    return matching;
}

void Server::forgetRequests() {
    std::scoped_lock lock(m_impl->recordsMutex);
    m_impl->received.clear();
}

}  // namespace devserver
