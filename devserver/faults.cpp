#include "devserver/faults.h"

namespace devserver {

HttpResponse Faults::apply(const std::string& path, const std::function<HttpResponse()>& answer) {
    auto found = m_faults.find(path);
    if (found == m_faults.end()) return answer();
    Fault fault = found->second;
    if (fault.times > 0 && --found->second.times == 0) m_faults.erase(found);

    if (fault.type == Fault::Type::Refuse) return refusalResponse({Code(fault.status), "Refused by the operator"});
    if (fault.type == Fault::Type::Replace) return jsonResponse(fault.body, Code(fault.status));

    HttpResponse response = answer();
    if (fault.type == Fault::Type::Delay) response.delay = fault.delay;
    if (fault.type == Fault::Type::Cut) response.cutOff = true;
    if (fault.type == Fault::Type::Garble) response.body = "<garbled>" + response.body.substr(0, 40);
    return response;
}

}  // namespace devserver
