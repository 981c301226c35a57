/*
 * Keeps at most one fault for each path and applies it to the answers given there. apply() takes
 * the fault through strike(), which also counts it down, and then either answers in the route's
 * place or damages what the route returned. The lock guards only the table of faults and is not
 * held while a route runs.
 */
#include "devserver/faults.h"

#include <boost/json.hpp>

#include <fstream>

namespace devserver {
namespace {

namespace json = boost::json;

// Containers keep their shape and only their leaves change kind: "12" becomes 12, "ab" becomes
// ["ab"], true becomes 1 and 7 becomes "7". Null stays null.
void mistype(json::value& value) {
    if (value.is_array()) {
        for (json::value& item : value.get_array()) mistype(item);
    } else if (value.is_object()) {
        for (auto& member : value.get_object()) mistype(member.value());
    } else if (value.is_string()) {
        // The same value where it can stay one, so that only the kind is wrong.
        const std::string text(value.get_string());
        char* end = nullptr;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be a number, so "12a" is wrapped in an array.
        if (!text.empty() && *end == '\0') {
            value = int64_t(number);
        } else {
            value = json::array{json::value(text)};
        }
    } else if (value.is_bool()) {
        value = value.get_bool() ? 1 : 0;
    } else if (!value.is_null()) {
        value = json::serialize(value);
    }
}

/// An answer that is not a JSON object is left as it is.
std::string spoil(const std::string& body, const Fault& fault) {
    json::error_code error;
    json::value answer = json::parse(body, error);
    if (error || !answer.is_object()) return body;
    json::object& members = answer.get_object();
    if (fault.type == Fault::Type::Mistype) {
        if (json::value* data = members.if_contains("data")) {
            mistype(*data);
        } else {
            for (auto& member : members) {
                // Without a data member the other members are mistyped, but code keeps its kind.
                if (member.key() != "code") mistype(member.value());
            }
        }
    } else {
        members["filler"] = std::string(fault.size, 'x');
    }
    return json::serialize(answer);
}

}  // namespace

std::optional<Fault> Faults::inject(const std::string& path, Fault fault) {
    std::scoped_lock lock(m_lock);
    std::optional<Fault> before;
    if (auto standing = m_faults.find(path); standing != m_faults.end()) before = standing->second;
    m_faults[path] = std::move(fault);
    return before;
}

size_t Faults::clear(const std::string& path) {
    std::scoped_lock lock(m_lock);
    return m_faults.erase(path);
}

size_t Faults::clearAll() {
    std::scoped_lock lock(m_lock);
    // Swapping in an empty map clears the table and yields the old one to count.
    return std::exchange(m_faults, {}).size();
}

std::optional<Fault> Faults::strike(const std::string& path) {
    std::scoped_lock lock(m_lock);
    auto found = m_faults.find(path);
    if (found == m_faults.end()) return std::nullopt;
    Fault fault = found->second;
    // With times at 2, the first strike leaves 1 and the second removes the fault. A fault that
    // starts at 0 is never counted down and stands until it is cleared or replaced. The copy made
    // above outlives the erased entry.
    if (fault.times > 0 && --found->second.times == 0) m_faults.erase(found);
    return fault;
}

/// The first bytes of the answer, which may lie in a file.
std::string leadingBytes(const HttpResponse& response, size_t count) {
    if (response.file.empty()) return response.body.substr(0, count);
    std::string bytes(count, '\0');
    std::ifstream file(response.file, std::ios::binary);
    file.read(bytes.data(), std::streamsize(count));
    // A file shorter than count gives only the bytes it has, and one that cannot be read gives
    // none.
    bytes.resize(size_t(file.gcount()));
    return bytes;
}

HttpResponse Faults::apply(const std::string& path, const std::function<HttpResponse()>& answer) {
    const std::optional<Fault> struck = strike(path);
    if (!struck) return answer();
    const Fault& fault = *struck;

    // Refuse and Replace return before answer() is called, so the route does not run and changes
    // nothing. For the other types the route does its work, and only its response is altered.
    if (fault.type == Fault::Type::Refuse) return refusalResponse({Code(fault.status), "Refused by the operator"});
    if (fault.type == Fault::Type::Replace) return jsonResponse(fault.body, Code(fault.status));

    HttpResponse response = answer();
    if (fault.type == Fault::Type::Delay) response.delay = fault.delay;
    if (fault.type == Fault::Type::Cut) response.cutOff = true;
    if (fault.type == Fault::Type::Garble) {
        // The body is built before the file is cleared, because leadingBytes() may have to read
        // that file.
        response.body = "<garbled>" + leadingBytes(response, 40);
        response.file.clear();
    }
    if (fault.type == Fault::Type::Mistype || fault.type == Fault::Type::Oversize) {
        response.body = spoil(response.body, fault);
    }
    return response;
}

}  // namespace devserver
