#pragma once

namespace support {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVEK_UNDER_SANITIZERS 1
#endif
#endif

/// They run a client about fifteen times slower and hold freed memory back for a while, so some tests do less there.
#ifdef ZORVEK_UNDER_SANITIZERS
constexpr bool underSanitizers = true;
#else
constexpr bool underSanitizers = false;
#endif

}  // namespace support
