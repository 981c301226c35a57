#pragma once

#include "engine/core/ordered_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace qel::Collections {

/// A map that is stored as two parallel lists.
template <class Key, class Value>
class SerializableDictionary : public engine::OrderedMap<Key, Value> {
public:
    std::vector<Key> keys;
    std::vector<Value> values;

    void beforeStore() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    void afterRestore() {
        this->clear();
        if (keys.size() != values.size()) {
            throw std::runtime_error(
                fmt::format("there are {0} keys and {1} values after deserialization. Make sure that both key and "
                            "value types are serializable.",
                            keys.size(), values.size()));
        }
        for (size_t index = 0; index < keys.size(); ++index) (*this)[keys[index]] = values[index];
    }
};

/// A map in which a key holds any number of values, equal ones too.
template <class Key, class Value>
class DuplicateDictionary {
public:
    using List = std::vector<Value>;
    using Map = std::unordered_map<Key, List>;

    DuplicateDictionary() = default;
    explicit DuplicateDictionary(size_t capacity) { value.reserve(capacity); }
    explicit DuplicateDictionary(Map existing) : value(std::move(existing)) {}

    /// Throws for a missing key.
    const List& operator[](const Key& key) const { return value.at(key); }
    void set(const Key& key, List list) { value[key] = std::move(list); }

    void Add(const Key& key, Value item) { value[key].push_back(std::move(item)); }
    bool Remove(const Key& key) { return value.erase(key) != 0; }
    void Clear() { value.clear(); }
    bool ContainsKey(const Key& key) const { return value.contains(key); }
    bool ContainsValue(const Value& item) const {
        return std::ranges::any_of(value, [&](const auto& entry) { return std::ranges::count(entry.second, item); });
    }
    /// Null for a missing key.
    List* GetValueList(const Key& key) {
        const auto found = value.find(key);
        return found == value.end() ? nullptr : &found->second;
    }

private:
    Map value;
};

}  // namespace qel::Collections
