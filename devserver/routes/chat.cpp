#include "devserver/api.h"

namespace devserver {
namespace {

constexpr size_t longestMessage = 1000;  // bytes

/// The name and the icon are the account's, whatever the connection claimed.
void relay(Call& call, const std::string& text, const std::list<Peer>& peers) {
    const json::object sent =
        checkKeys({{"action", Text}, {"user_id", Text}, {"message", Text}}, json::parse(text).as_object(), false);
    require(sent.at("action") == "OnMessage", "There is no such action");
    require(sent.at("user_id") == call.params.at("user_id"), "The message names another sender");
    require(sent.at("message").as_string().size() <= longestMessage, "The message is too long");

    json::object copy{{"icon", call.info().active_profile_icon},
                      {"send_time", call.now},
                      {"nickname", call.info().nickname},
                      {"message", sent.at("message")}};
    int connection = 0;
    for (const Peer& peer : peers) {
        copy["connection_id"] = std::to_string(++connection);
        copy["receive_id"] = peer.params.at("user_id");
        // An account's id is all that a request needs to act for it, and a client only looks for its own.
        copy["sender_id"] = peer.params.at("user_id") == sent.at("user_id") ? sent.at("user_id") : json::value("other");
        peer.send(json::serialize(copy));
    }
}

const Routes routes{
    webSocket("/chat", {{"icon", Int}, {"nickname", Text}}, relay),
};

}  // namespace
}  // namespace devserver
