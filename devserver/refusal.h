#pragma once

#include <fmt/format.h>

#include <stdexcept>

namespace devserver {

/// The `code` of an answer, which is its HTTP status too.
enum class Code {
    Ok = 200,
    Malformed = 400,
    UnknownAccount = 401,
    CannotPay = 402,
    Forbidden = 403,
    NotFound = 404,
    WrongMethod = 405,
    NotAllowed = 409,
    TooLarge = 413,
    Failed = 500,
    Unavailable = 503,
};

/// Ends a request. Nothing that the request changed is kept.
struct Refusal : std::runtime_error {
    Refusal(Code code, const std::string& message) : std::runtime_error(message), code(code) {}
    Code code;
};

template <class... Args>
[[noreturn]] void refuse(Code code, fmt::format_string<Args...> format, Args&&... args) {
    throw Refusal(code, fmt::format(format, std::forward<Args>(args)...));
}

/// Refuses the request unless a rule of the game holds.
template <class... Args>
void require(bool rule, fmt::format_string<Args...> format, Args&&... args) {
    if (!rule) refuse(Code::NotAllowed, format, std::forward<Args>(args)...);
}

}  // namespace devserver
