#pragma once

#include <functional>
#include <list>

#include "devserver/call.h"
#include "devserver/http.h"

namespace devserver {

enum Type {
    Int,  // 32 bits
    Flag,
    Text,
    Ints,
    Texts,      // null elements are dropped
    IntOrText,  // read as a number
};

/// An optional key may also be null, which counts as absent.
enum Presence { Required, Optional };

struct Key {
    std::string name;
    Type type;
    Presence presence = Required;
};
using Keys = std::vector<Key>;

/// The declared keys of `given` in their types; refuses a missing or mistyped one. In a query all values are texts.
json::object checkKeys(const Keys& keys, const json::object& given, bool isQuery);

/// An open WebSocket.
struct Peer {
    json::object params;
    SendText send;
};

/// Gives the `data` of the answer.
using Handler = std::function<json::object(Call&)>;
using PageHandler = std::function<HttpResponse(Call&)>;
/// The call is the sender's; `peers` holds every socket on the path, the sender's too.
using MessageHandler = std::function<void(Call&, const std::string& message, const std::list<Peer>& peers)>;
using Hook = std::function<void(Call&)>;
using LoginHook = std::function<void(Call&, json::object& data)>;
using EventListener = std::function<void(Call&, std::string_view event, int64_t count)>;

struct Route {
    std::string method;
    Keys keys;
    PageHandler answer;
    bool namesAccount = false;
    bool answersJson = false;  // a JSON object, which a fault can mistype or oversize
    bool usesAccounts = true;  // else it is answered while another request waits for the accounts
};

struct SocketRoute {
    Keys keys;
    MessageHandler receive;
};

/// What all routes files have declared. It is complete before main() and never changes afterwards.
struct Registry {
    std::map<std::string, Route> routes;  // by whole path
    std::map<std::string, SocketRoute> sockets;
    std::vector<Hook> newAccountHooks;
    std::vector<Hook> newDayHooks;
    std::vector<LoginHook> loginHooks;
    std::vector<EventListener> eventListeners;
};

using Declaration = std::function<void(Registry&)>;

/// A routes file ends with one constant of this type.
struct Routes {
    Routes(std::initializer_list<Declaration> declarations);
    static const Registry& all();
};

constexpr std::string_view apiPrefix = "/v1";
constexpr std::string_view operatorPrefix = "/operator/";

/// The names of the operator commands, in order.
std::vector<std::string> commandNames();
/// How a command is written: "fault path= type= [times=]...".
std::string commandUsage(const std::string& name);
/// As checkKeys, but a key that the command does not take is refused too, and each refusal shows how it is written.
json::object checkCommandKeys(const std::string& name, const json::object& given, bool isQuery);

/// An endpoint of the player named by `id`; `id` and `server_num` need not be declared.
Declaration post(std::string path, Keys keys, Handler handler);
Declaration get(std::string path, Keys keys, Handler handler);
/// The same without an account.
Declaration openPost(std::string path, Keys keys, Handler handler);
Declaration openGet(std::string path, Keys keys, Handler handler);
/// A GET of a whole path whose answer is no envelope.
Declaration page(std::string path, Keys keys, PageHandler handler);
/// The same for an answer that is a JSON object.
Declaration jsonPage(std::string path, Keys keys, PageHandler handler);
/// A page that reads or changes the accounts. The others must not touch them.
Declaration accountPage(std::string path, Keys keys, PageHandler handler);
/// A WebSocket of the player named by the query key `user_id`.
Declaration webSocket(std::string path, Keys keys, MessageHandler handler);
/// An operator command on the server as a whole.
Declaration command(std::string name, Keys keys, Handler handler);
/// An operator command on the account named by `id`, or else on the one that was active last. An empty `id` is
/// refused.
Declaration accountCommand(std::string name, Keys keys, Handler handler);

// Hooks of different files run in no particular order.

/// After the starting character and goods have been given.
Declaration onNewAccount(Hook hook);
/// Before an account's first request of a day, the day it is made included.
Declaration onNewDay(Hook hook);
/// May change the account and add members to the answer; the holdings are written after it.
Declaration onLogin(LoginHook hook);
/// Hears Call::report(). Each accepted request is reported under its path once its answer has been built.
Declaration onEvent(EventListener listener);

/// Opens the account that an operator means: the given one, or with an empty id the one that was active last.
void openForOperator(Call& call, std::string_view id);

}  // namespace devserver
