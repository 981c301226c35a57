#pragma once

#include <string>

#include "engine/core/record.h"

/// The envelope of every answer of the game server.
struct Response {
    static constexpr int Success = 200;

    bool accepted() const { return code == Success; }

    int code = 0;
    std::string message;
    std::string auth;
    /// The whole answer, for what no record declares. Set by `readAnswer`.
    engine::Json tree;
    RECORD(Response, code, message, auth)
};

template <std::derived_from<Response> Answer>
Answer readAnswer(const engine::Json& tree) {
    auto answer = engine::fromJson<Answer>(tree);
    answer.tree = tree;
    return answer;
}

/// Throws JsonError when the text is not JSON.
template <std::derived_from<Response> Answer>
Answer parseAnswer(std::string_view text) {
    return readAnswer<Answer>(engine::Json::parse(text, "answer"));
}
