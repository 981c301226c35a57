#pragma once

#include <map>
#include <mutex>
#include <optional>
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
        Mistype,   // every plain member under `data` (in an answer without it, every member but `code`) changes
                   // kind: numbers become texts, numeric texts and flags numbers, other texts lists of themselves
        Oversize,  // the answer gains a filler member of `size` bytes
    };

    Type type = Type::Refuse;
    int times = 1;  // 0 lasts until it is cleared
    int status = 0;
    std::string body;
    std::chrono::milliseconds delay{};
    size_t size = 0;
};

/// Its operations may be called from any thread.
class Faults {
public:
    /// Gives the fault that stood on the path before, if one did.
    std::optional<Fault> inject(const std::string& path, Fault fault);
    /// Gives how many it cleared.
    size_t clear(const std::string& path);
    size_t clearAll();

    /// The answer to a request for this path, after any fault has had its way.
    HttpResponse apply(const std::string& path, const std::function<HttpResponse()>& answer);

private:
    /// The fault that strikes a request for the path now, if any.
    std::optional<Fault> strike(const std::string& path);

    std::mutex m_lock;
    std::map<std::string, Fault> m_faults;
};

}  // namespace devserver
