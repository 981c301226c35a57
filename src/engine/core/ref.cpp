/*
 * Counts the objects in memory and marks an object's shared lifetime as ended on destruction,
 * which empties the references to it.
 */
#include "engine/core/ref.h"

#include <atomic>
#include <boost/core/demangle.hpp>

namespace engine {
namespace {

std::atomic<size_t> liveObjects;

}  // namespace

Object::Object() { ++liveObjects; }

Object::~Object() {
    markDestroyed();
    --liveObjects;
}

size_t Object::liveCount() { return liveObjects; }

void throwEmptyRef(const std::type_info& pointerType) {
    std::string name = boost::core::demangle(pointerType.name());
    // Drops the star of the pointer type's name.
    name.pop_back();
    throw std::runtime_error("use of an empty reference to " + name);
}

}  // namespace engine
