#pragma once

#include <map>
#include <string>
#include <vector>

#include "devserver/http.h"

namespace devserver {

/// Trouble that the operator has asked for on one path.
struct Fault {
    enum class Type {
        Refuse,   // the request is not run and gets `status`
        Replace,  // the request is not run and gets `body`
        Delay,    // in these three the request does run; only its answer suffers
        Cut,
        Garble,
        Mistype,   // every plain member under `data` changes kind: numbers become texts, numeric texts and flags
                   // numbers, other texts lists of themselves
        Oversize,  // the answer gains a filler member of `size` bytes
    };

    Type type = Type::Refuse;
    int times = 1;  // 0 lasts until it is cleared
    int status = 0;
    std::string body;
    std::chrono::milliseconds delay{};
    size_t size = 0;
};

class Faults {
public:
    void inject(const std::string& path, Fault fault) { m_faults[path] = std::move(fault); }
    void clear(const std::string& path) { m_faults.erase(path); }
    void clearAll() { m_faults.clear(); }
    /// Those with a fault standing, in order.
    std::vector<std::string> paths() const {
        std::vector<std::string> standing;
        for (const auto& [path, fault] : m_faults) standing.push_back(path);
        return standing;
    }

    /// The answer to a request for this path, after any fault has had its way.
    HttpResponse apply(const std::string& path, const std::function<HttpResponse()>& answer);

private:
    std::map<std::string, Fault> m_faults;
};

}  // namespace devserver
