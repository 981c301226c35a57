/*
 * Serves the game on this machine until a signal stops it or, when words follow the options, sends
 * them as one command to a server that already runs on the chosen port. Both ways start from the
 * same parsed options. Exceptions from either end in the handler of main, which prints the message
 * to stderr and returns 1.
 */
#include <CLI/CLI.hpp>

#include <csignal>

#include "devserver/routes.h"
#include "devserver/server.h"
#include "devserver/text.h"

namespace {

using namespace devserver;

constexpr int defaultPort = 8740;

std::string commandList() {
    std::string list = "Commands for a running server:\n";
    for (const std::string& name : commandNames()) list += "  " + commandUsage(name) + "\n";
    return list;
}

int sendCommand(int port, const std::vector<std::string>& words) {
    // The command and its keys travel in the query, and the body stays empty. The words "give id=5
    // n=2" become "give?id=5&n=2&" behind the prefix.
    std::string target = std::string(operatorPrefix) + percentEncode(words.front()) + "?";
    for (std::string_view word : words | std::views::drop(1)) {
        // Only the first equals sign splits, so "a=b=c" is key "a" with value "b=c".
        size_t equals = word.find('=');
        if (equals == word.npos) throw std::runtime_error(fmt::format("\"{}\" is not KEY=VALUE", word));
        target += percentEncode(word.substr(0, equals)) + "=" + percentEncode(word.substr(equals + 1)) + "&";
    }
    HttpResponse response = fetch(port, {"POST", target});
    json::error_code error;
    json::value answer = json::parse(response.body, error);
    // The order of the tests matters: as_object() throws on a value that is no object, and after a
    // parse error there is nothing to look into.
    if (error || !answer.is_object() || !answer.as_object().contains("message")) {
        throw std::runtime_error(
            fmt::format("What answers on port {} is not the local server: its answer (status {}) is no envelope", port,
                        response.status));
    }
    if (response.status != int(Code::Ok)) throw std::runtime_error(answer.at("message").as_string().c_str());
    fmt::print("{}\n", json::serialize(answer.at("data")));
    return 0;
}

int serveUntilStopped(const Options& options) {
    // Blocked before the server's thread starts, so that only sigwait() sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads started later inherit this mask. Unblocked, either signal would end the process by
    // default without running the destructor of Server.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Server server(options);
    fmt::print("Listening on {}\n", server.origin());
    // Stdout is buffered in full when it is a pipe or a file, so without the flush a waiting
    // script would not see the port until the server stops.
    std::fflush(stdout);
    int signal = 0;
    // A successful sigwait() returns 0, which becomes the exit status; the server is destroyed on
    // the way out.
    return sigwait(&stopSignals, &signal);
}

}  // namespace

int main(int argc, char** argv) try {
    Options options{.port = defaultPort};
    std::vector<std::string> command;

    CLI::App app("The local game server of Zorvek. It listens on the loopback address only.");
    app.add_option("--port", options.port, "0 picks a free one")->check(CLI::Range(0, 65535))->capture_default_str();
    app.add_option("--content", options.content, "The packed content folder");
    app.add_option("--accounts", options.accounts, "The account database; without it nothing is kept");
    app.add_option("--seed", options.seed, "Makes draws and drops repeatable");
    app.add_flag("--verbose", options.logRequests, "Logs every request");
    app.add_option("command", command, "COMMAND KEY=VALUE..., sent to the server on that port");
    app.footer(commandList());
    // Returns from main by itself after --help or a bad option, before a server starts or a
    // command is sent.
    CLI11_PARSE(app, argc, argv);

    return command.empty() ? serveUntilStopped(options) : sendCommand(options.port, command);
} catch (const std::exception& error) {
    fmt::print(stderr, "zorvek-server: {}\n", error.what());
    return 1;
}
