#pragma once

#include "engine/assets/bundle.h"
#include "engine/core/json.h"

namespace engine {

/// Reads a bundle's JSON entry with `read`; an error names the entry.
template <class Asset, class Reader>
std::shared_ptr<Asset> loadJsonAsset(Bundle& bundle, const std::string& entry, Reader read) {
    const Json json = Json::parse(bundle.read(entry), entry);
    try {
        return std::make_shared<Asset>(read(json));
    } catch (const JsonError& error) {
        throw JsonError(entry + ": " + error.what());
    }
}

}  // namespace engine
