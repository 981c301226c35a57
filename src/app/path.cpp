/*
 * Looks up server addresses in the settings, with local defaults for data and time, and holds the
 * bundle address as a shared string callers can change.
 */
#include "app/path.h"

#include "engine/core/engine.h"
#include "engine/platform/settings.h"

namespace qel::Path::WebProtocol {
namespace {

// Gives the string its own type, which the service lookup goes by.
struct BundleRoot {
    std::string uri;
};

}  // namespace

std::string cdnRootURI() { return engine::setting("static_host"); }

std::string dataRootURI() { return engine::setting("data_host", "http://127.0.0.1") + "/DataStorage"; }

std::string Time::utc() { return engine::setting("time_host", "http://127.0.0.1") + "/etc/v1/utctime"; }

std::string& cdnRootURI_4Bundle() { return engine::service<BundleRoot>().uri; }

}  // namespace qel::Path::WebProtocol
