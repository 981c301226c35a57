/*
 * Holds the one registry of paths, sockets and hooks, and checks the keys of requests against what
 * was declared for them. The builders, such as post() and command(), only return a Declaration;
 * nothing is registered until the constructor of a Routes object runs it. Handlers of endpoints
 * and commands return plain data, which is wrapped in the answer envelope here.
 */
#include "devserver/routes.h"

#include "devserver/text.h"

namespace devserver {
namespace {

Registry& registry() {
    // Made on first use, so global Routes objects in several source files can register in whatever
    // order they are initialized.
    static Registry instance;
    return instance;
}

using Checked = std::optional<json::value>;

// A query carries its numbers as text, so "12" passes there but is refused for an Int in a JSON
// body. Fractions leave the number unset, and 3000000000 fails the 32-bit test, so both give
// nothing.
Checked asInt(const json::value& value, bool fromText) {
    std::optional<int64_t> number;
    if (value.is_int64()) number = value.get_int64();
    if (value.is_uint64() && std::in_range<int64_t>(value.get_uint64())) number = value.get_uint64();
    if (value.is_string() && fromText) number = parseInteger(value.get_string());
    if (!number || !std::in_range<int32_t>(*number)) return std::nullopt;
    return json::value(*number);
}

Checked asType(const json::value& value, Type type, bool isQuery);

Checked asArray(const json::value& value, Type elementType) {
    if (!value.is_array()) return std::nullopt;
    json::array elements;
    for (const json::value& element : value.get_array()) {
        // Nulls are dropped from arrays of texts only: ["a", null, "b"] becomes two texts, while a
        // null among integers refuses the array.
        if (element.is_null() && elementType == Text) continue;
        Checked checked = asType(element, elementType, false);
        if (!checked) return std::nullopt;
        elements.push_back(*checked);
    }
    return json::value(std::move(elements));
}

Checked asType(const json::value& value, Type type, bool isQuery) {
    switch (type) {
        case Int: return asInt(value, isQuery);
        case IntOrText: return asInt(value, true);
        case Text: return value.is_string() ? Checked(value) : std::nullopt;
        case Ints: return asArray(value, Int);
        case Texts: return asArray(value, Text);
        case Flag:
            if (isQuery && (value == "true" || value == "false")) return json::value(value == "true");
            return value.is_bool() ? Checked(value) : std::nullopt;
    }
    return std::nullopt;
}

// checkKeys picks a name by the numeric value of Type, so the entries must stay in the order of
// that enum.
constexpr std::array typeNames{"a 32-bit integer",     "a boolean",         "a text",
                               "an array of integers", "an array of texts", "an integer or its text"};

// Only a handler that returns gets this envelope; a Refusal passes through to the caller.
PageHandler inEnvelope(Handler handler) {
    return [handler](Call& call) {
        json::object envelope{{"code", int(Code::Ok)}, {"message", "OK"}, {"auth", ""}};
        envelope["data"] = handler(call);
        return jsonResponse(json::serialize(envelope));
    };
}

Declaration declare(std::string path, Route route) {
    return [=](Registry& registry) {
        // Routes are keyed by path alone, so one path cannot serve both GET and POST. The clash
        // throws while routes are being registered, not during a request.
        if (!registry.routes.emplace(path, route).second) throw std::logic_error(path + " is declared twice");
    };
}

Declaration endpoint(std::string method, const std::string& path, Keys keys, Handler handler, bool namesAccount) {
    // The account keys go in front, and keys are checked in order, so a missing id is reported
    // before the endpoint's own keys.
    if (namesAccount) keys.insert(keys.begin(), {{"id", Text}, {"server_num", Int}});
    return declare(std::string(apiPrefix) + path, {method, keys, inEnvelope(handler), namesAccount, true});
}

}  // namespace

// Copies only declared keys, so a handler never sees one that was not checked; undeclared keys are
// dropped without an error. A null counts as missing, and a missing optional key stays out of the
// result.
json::object checkKeys(const Keys& keys, const json::object& given, bool isQuery) {
    json::object checked;
    for (const Key& key : keys) {
        const json::value* value = given.if_contains(key.name);
        if (!value || value->is_null()) {
            if (key.presence == Optional) continue;
            refuse(Code::Malformed, "The key \"{}\" is missing", key.name);
        }
        Checked typed = asType(*value, key.type, isQuery);
        if (!typed) refuse(Code::Malformed, "The key \"{}\" must be {}", key.name, typeNames.at(key.type));
        checked[key.name] = std::move(*typed);
    }
    return checked;
}

std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const auto& [path, route] : registry().routes) {
        if (path.starts_with(operatorPrefix)) names.push_back(path.substr(operatorPrefix.size()));
    }
    return names;
}

std::string commandUsage(const std::string& name) {
    std::string usage = name;
    // A command with a required key "item" and an optional "count" reads "give item= [count=]".
    // at() throws for a name that is not registered, so callers must pass a known one.
    for (const Key& key : registry().routes.at(std::string(operatorPrefix) + name).keys) {
        usage += key.presence == Optional ? " [" + key.name + "=]" : " " + key.name + "=";
    }
    return usage;
}

json::object checkCommandKeys(const std::string& name, const json::object& given, bool isQuery) {
    const Keys& keys = registry().routes.at(std::string(operatorPrefix) + name).keys;
    const std::string usage = fmt::format(", as in: {}", commandUsage(name));
    // Stricter than checkKeys, so that a misspelt optional key is reported rather than ignored.
    for (const auto& member : given) {
        const auto declared = [&](const Key& key) { return key.name == member.key(); };
        if (std::ranges::none_of(keys, declared)) {
            refuse(Code::Malformed, "The command \"{}\" takes no key \"{}\"{}", name, std::string(member.key()), usage);
        }
    }
    try {
        return checkKeys(keys, given, isQuery);
    } catch (const Refusal& refusal) {
        // Keeps the refusal's code and adds the usage to its message.
        throw Refusal(refusal.code, refusal.what() + usage);
    }
}

Routes::Routes(std::initializer_list<Declaration> declarations) {
    for (const Declaration& declaration : declarations) declaration(registry());
}

const Registry& Routes::all() { return registry(); }

Declaration post(std::string path, Keys keys, Handler handler) { return endpoint("POST", path, keys, handler, true); }
Declaration get(std::string path, Keys keys, Handler handler) { return endpoint("GET", path, keys, handler, true); }

Declaration openPost(std::string path, Keys keys, Handler handler) {
    return endpoint("POST", path, keys, handler, false);
}

Declaration openGet(std::string path, Keys keys, Handler handler) {
    return endpoint("GET", path, keys, handler, false);
}

Declaration page(std::string path, Keys keys, PageHandler handler) {
    return declare(path, {"GET", keys, handler, false, false, false});
}

Declaration jsonPage(std::string path, Keys keys, PageHandler handler) {
    return declare(path, {"GET", keys, handler, false, true, false});
}

Declaration accountPage(std::string path, Keys keys, PageHandler handler) {
    return declare(path, {"GET", keys, handler});
}

Declaration webSocket(std::string path, Keys keys, MessageHandler handler) {
    keys.push_back({"user_id", Text});
    return [=](Registry& registry) { registry.sockets[path] = {keys, handler}; };
}

Declaration command(std::string name, Keys keys, Handler handler) {
    // The route itself demands no account; accountCommand adds an optional id on top of this.
    return declare(std::string(operatorPrefix) + name, {"POST", keys, inEnvelope(handler), false, true});
}

Declaration accountCommand(std::string name, Keys keys, Handler handler) {
    keys.push_back({"id", Text, Optional});
    return command(name, keys, [name, handler](Call& call) {
        // An empty id must not reach openForOperator, which takes it to mean the latest account.
        // Otherwise "id=" from an unset shell variable would change an account that nobody named.
        if (call.has("id") && call.text("id").empty()) {
            refuse(Code::Malformed,
                   "The key \"id\" is empty: name an account that the command accounts lists, or leave "
                   "the key out for the one active last, as in: {}",
                   commandUsage(name));
        }
        openForOperator(call, call.has("id") ? call.text("id") : "");
        return handler(call);
    });
}

// Hooks are appended, and createAccount runs them in that order. Hooks from different source files
// should not count on an order among themselves, since the initialization of globals across files
// has none.
Declaration onNewAccount(Hook hook) {
    return [hook](Registry& registry) { registry.newAccountHooks.push_back(hook); };
}

Declaration onNewDay(Hook hook) {
    return [hook](Registry& registry) { registry.newDayHooks.push_back(hook); };
}

Declaration onLogin(LoginHook hook) {
    return [hook](Registry& registry) { registry.loginHooks.push_back(hook); };
}

Declaration onEvent(EventListener listener) {
    return [listener](Registry& registry) { registry.eventListeners.push_back(listener); };
}

void openForOperator(Call& call, std::string_view id) {
    // Looks the account up before opening it, so that the refusal can point the operator to the
    // command that lists the ids.
    if (!id.empty() && !call.world.store.find(id)) {
        refuse(Code::UnknownAccount, "There is no account \"{}\"; the command accounts lists them", id);
    }
    if (!id.empty()) return call.open(id);
    auto latest = call.world.store.latest();
    if (!latest) refuse(Code::UnknownAccount, "There is no account yet");
    // The account that was found is handed over as it is, which saves a second lookup by id.
    call.open(std::move(*latest));
}

}  // namespace devserver
