/*
 * Keeps entries in a vector for order and in a std::map for lookup by key. Each entry gets a
 * serial from a counter that only grows, so the vector stays sorted by serial and a position can
 * be found by binary search. Walkers hold on to their current entry and use its serial to find
 * their way after the map has changed. Both containers must change together, which append, erase
 * and assignment see to.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// A map that is walked in insertion order and may be changed during a walk: the walk skips entries erased before it
/// reaches them, does not see entries added since it began, and keeps its current entry alive.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;

private:
    // Allocated singly, so that growth of the vector moves neither the value nor the target of the
    // index's raw pointer.
    struct Entry {
        value_type pair;
        std::uint64_t serial;
    };

    template <class Pair>
    class Walker {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Pair>;
        using difference_type = std::ptrdiff_t;
        using pointer = Pair*;
        using reference = Pair&;

        Walker() = default;
        // The limit is the serial that the next new entry would get, which keeps later additions
        // out of this walk.
        explicit Walker(const OrderedMap& map) : m_map(&map), m_limit(map.m_nextSerial) { moveTo(0); }

        Pair& operator*() const { return m_entry->pair; }
        Pair* operator->() const { return &m_entry->pair; }
        Walker& operator++() {
            // Erasing an earlier entry shifts the rest down. With serials 0, 1, 2, 3 and the
            // walker on 2, erasing 0 leaves serial 3 at position 2; the entry no longer matches,
            // and the search for serial 3 gives position 2. Adding 1 to the position would have
            // skipped it.
            const bool inPlace = m_position < m_map->size() && m_map->m_entries[m_position] == m_entry;
            moveTo(inPlace ? m_position + 1 : m_map->positionFrom(m_entry->serial + 1));
            return *this;
        }
        Walker operator++(int) {
            auto before = *this;
            ++*this;
            return before;
        }
        // A finished walker holds no entry, and neither does the default one that end() returns,
        // so they compare equal.
        bool operator==(const Walker& other) const { return m_entry == other.m_entry; }

    private:
        void moveTo(size_t position) {
            // Serials rise along the vector, so the first one at the limit ends the walk.
            const bool inWalk = position < m_map->size() && m_map->m_entries[position]->serial < m_limit;
            m_entry = inWalk ? m_map->m_entries[position] : nullptr;
            m_position = position;
        }

        const OrderedMap* m_map = nullptr;
        std::shared_ptr<Entry> m_entry;
        size_t m_position = 0;
        std::uint64_t m_limit = 0;
    };

public:
    using iterator = Walker<value_type>;
    using const_iterator = Walker<const value_type>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> pairs) {
        // For a repeated key the last value wins, in the first one's place.
        for (const auto& [key, value] : pairs) set(key, value);
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) add(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        m_entries.swap(other.m_entries);
        m_index.swap(other.m_index);
        // The incoming serials come from another map's counter. Renumbering them from this map's
        // own puts them at or above the limit of any walk already under way here, so such a walk
        // ends instead of straying into the new contents.
        for (const auto& entry : m_entries) entry->serial = m_nextSerial++;
        return *this;
    }
    ~OrderedMap() = default;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    bool contains(const Key& key) const { return m_index.contains(key); }

    /// Null when the key is absent. A value stays where it is until its entry is erased.
    Value* find(const Key& key) { return lookUp(key); }
    const Value* find(const Key& key) const { return lookUp(key); }
    Value get(const Key& key, Value fallback = {}) const {
        const auto* value = find(key);
        return value ? *value : fallback;
    }
    /// Throws when the key is absent.
    Value& at(const Key& key) { return m_index.at(key)->pair.second; }
    const Value& at(const Key& key) const { return m_index.at(key)->pair.second; }
    Value& operator[](const Key& key) {
        auto* value = find(key);
        // Reading an absent key this way adds it with a default value.
        return value ? *value : append(key, Value());
    }
    value_type& entryAt(size_t position) { return m_entries.at(position)->pair; }
    const value_type& entryAt(size_t position) const { return m_entries.at(position)->pair; }

    /// A key that is already there keeps its place.
    Value& set(const Key& key, Value value) {
        auto* held = find(key);
        // Assigning in place keeps the entry's serial and address, so a walk that has yet to reach
        // it sees the new value.
        return held ? *held = std::move(value) : append(key, std::move(value));
    }
    /// Changes nothing and answers false when the key is already there.
    bool add(const Key& key, Value value) {
        if (contains(key)) return false;
        append(key, std::move(value));
        return true;
    }
    bool erase(const Key& key) {
        const auto found = m_index.find(key);
        if (found == m_index.end()) return false;
        // The index knows no positions, so the serial leads to the place in the vector.
        const auto place = m_entries.begin() + std::ptrdiff_t(positionFrom(found->second->serial));
        const auto leaving = std::move(*place);  // The value's destructor runs once the map is whole again.
        m_entries.erase(place);
        m_index.erase(found);
        return true;
    }
    // Goes through assignment, so the counter runs on and entries added after clearing stay out of
    // a walk begun before it.
    void clear() { *this = OrderedMap(); }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        for (const auto& entry : m_entries) result.push_back(entry->pair.first);
        return result;
    }
    std::vector<Value> values() const {
        std::vector<Value> result;
        for (const auto& entry : m_entries) result.push_back(entry->pair.second);
        return result;
    }

    iterator begin() { return iterator(*this); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(*this); }
    const_iterator end() const { return {}; }

    // Order counts: the same pairs inserted in another order are not equal.
    bool operator==(const OrderedMap& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    Value* lookUp(const Key& key) const {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->pair.second;
    }
    // The key must be absent. Otherwise emplace would leave the index on the old entry while the
    // vector held both.
    Value& append(const Key& key, Value value) {
        const auto& entry = m_entries.emplace_back(new Entry{{key, std::move(value)}, m_nextSerial++});
        m_index.emplace(key, entry.get());
        return entry->pair.second;
    }
    // Gives the first position whose serial is not below the given one, or size() when there is
    // none. Erasures leave gaps: among serials 0, 2, 5, asking for 3 gives position 2.
    size_t positionFrom(std::uint64_t serial) const {
        const auto earlier = [serial](const auto& entry) { return entry->serial < serial; };
        return size_t(std::partition_point(m_entries.begin(), m_entries.end(), earlier) - m_entries.begin());
    }

    std::vector<std::shared_ptr<Entry>> m_entries;  // By rising serial.
    // Owns nothing; the entries live through m_entries and through walkers standing on them.
    std::map<Key, Entry*> m_index;
    std::uint64_t m_nextSerial = 0;
};

}  // namespace engine
