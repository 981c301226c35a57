#pragma once

#include <atomic>
#include <cstddef>

namespace engine {

/// Counts the objects of a class that are in memory, for the checks that long play leaves nothing behind. A member
/// that copies and moves along with its owner:
///
///     [[no_unique_address]] engine::LiveCount<Unit> m_counted;
///     ...
///     engine::LiveCount<Unit>::live();
template <class Owner>
class LiveCount {
public:
    LiveCount() noexcept { ++s_live; }
    LiveCount(const LiveCount&) noexcept { ++s_live; }
    LiveCount& operator=(const LiveCount&) noexcept = default;
    ~LiveCount() { --s_live; }

    static size_t live() { return s_live; }

private:
    static inline std::atomic<size_t> s_live{0};
};

}  // namespace engine
