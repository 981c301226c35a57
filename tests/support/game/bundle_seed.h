#pragma once

namespace support {

/// Links the packed bundles into the open profile's cache, as after an update: the start then downloads none.
void seedBundleCache();

}  // namespace support
