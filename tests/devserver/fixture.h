#pragma once

#include <gmock/gmock.h>

#include <cstdlib>

#include "devserver/api.h"
#include "devserver/server.h"

namespace devserver {

constexpr int64_t noon = 20000 * secondsPerDay + secondsPerDay / 2;
constexpr int aren = 1001;

inline Options testOptions() { return {.seed = 1, .frozenTime = noon}; }

struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "zorvek-server-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

/// A running server with one new account.
struct ServerTest : testing::Test {
    HttpResponse httpGet(std::string target) { return fetch(server.port(), {"GET", std::move(target)}); }
    HttpResponse httpPost(std::string target, std::string body) {
        return fetch(server.port(), {"POST", std::move(target), {}, std::move(body)});
    }

    json::object login(json::object identity) {
        for (const auto& [key, value] : json::object{{"platform", 0}, {"device_id", "desk"}, {"os", 1}, {"lang", 4}}) {
            identity.emplace(key, value);
        }
        return server.request("/auth/login", std::move(identity));
    }

    /// The code with which a change of the account ends.
    Code attempt(const std::function<void(Call&)>& change) {
        try {
            server.edit(change);
            return Code::Ok;
        } catch (const Refusal& refusal) {
            return refusal.code;
        }
    }

    Server server{testOptions()};
    std::string id = server.createAccount("Tester", aren);
};

}  // namespace devserver
