#pragma once

#include "larkmoor/netlib/base/addresses.h"

#include <list>

namespace vantorel::larkmoor::Tolva {

template <std::integral Key>
uint32_t HashOf(Key key) {
    return static_cast<uint32_t>(key);
}

inline uint32_t HashOf(const AddrPort& key) {
    return key.ToNative().address ^ key.port;
}

template <class Char>
uint32_t HashOf(const StringT<Char>& key) {
    uint32_t hash = 0;
    for (const Char unit : key.view())
        hash = hash * 33 + static_cast<std::make_unsigned_t<Char>>(unit);
    return hash;
}

/// Entries per bucket: what a rehash aims for, and what sets one off.
struct MapLoad {
    float optimal = 0.75f;
    float highest = 2.25f;
};

/// The number of buckets for so many entries: a prime, and at least 17.
uint32_t PickSize(size_t count, float optimalLoad);

/// A hash map whose entries form one list, those of a bucket side by side. Walking it never touches the
/// buckets, and an entry stays where it is until it is removed.
template <class Key, class Value>
class CFastMap {
public:
    using Entry = std::pair<const Key, Value>;

    explicit CFastMap(MapLoad load = {}, std::pmr::memory_resource* heap = std::pmr::new_delete_resource())
        : m_load(load), m_entries(heap), m_buckets(heap) {}
    CFastMap(const CFastMap&) = delete;
    CFastMap& operator=(const CFastMap&) = delete;

    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    size_t GetBucketCount() const {
        return m_buckets.empty() ? PickSize(0, m_load.optimal) : m_buckets.size();
    }

    Value* Lookup(const Key& key) {
        const Position found = Find(key);
        return found == end() ? nullptr : &found->second;
    }

    /// The key's value, which is made from the arguments if the key is new.
    template <class... Arguments>
    Value& Add(const Key& key, Arguments&&... arguments) {
        if (Value* known = Lookup(key))
            return *known;
        if (m_buckets.empty())
            Rehash(GetBucketCount());
        Position& first = m_buckets[BucketOf(key)];
        first = m_entries.emplace(first == end() ? begin() : first, std::piecewise_construct, std::tuple(key),
                                  std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        Value& added = first->second;
        if (m_entries.size() > static_cast<size_t>(m_load.highest * static_cast<float>(m_buckets.size())))
            Rehash(PickSize(m_entries.size(), m_load.optimal));
        return added;
    }

    void Remove(const Key& key) {
        if (const Position found = Find(key); found != end())
            RemoveAtNode(found);
    }

    /// `doomed` is given the value.
    void RemoveIf(auto doomed) {
        for (Position entry = begin(); entry != end();)
            entry = doomed(entry->second) ? RemoveAtNode(entry) : std::next(entry);
    }

    void RemoveAll() {
        m_buckets.clear();
        m_entries.clear();
    }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    using Position = typename std::pmr::list<Entry>::iterator;

    size_t BucketOf(const Key& key) const { return HashOf(key) % m_buckets.size(); }
    bool IsInBucket(Position entry, size_t bucket) {
        return entry != end() && BucketOf(entry->first) == bucket;
    }

    Position Find(const Key& key) {
        if (m_buckets.empty())
            return end();
        const size_t bucket = BucketOf(key);
        for (Position entry = m_buckets[bucket]; IsInBucket(entry, bucket); ++entry) {
            if (entry->first == key)
                return entry;
        }
        return end();
    }

    Position RemoveAtNode(Position entry) {
        const size_t bucket = BucketOf(entry->first);
        if (m_buckets[bucket] == entry)
            m_buckets[bucket] = IsInBucket(std::next(entry), bucket) ? std::next(entry) : end();
        return m_entries.erase(entry);
    }

    void Rehash(size_t bucketCount) {
        m_buckets.assign(bucketCount, end());
        std::pmr::list<Entry> unsorted(m_entries.get_allocator());
        unsorted.splice(unsorted.end(), m_entries);
        while (!unsorted.empty()) {
            const Position entry = unsorted.begin();
            Position& first = m_buckets[BucketOf(entry->first)];
            m_entries.splice(first == end() ? begin() : first, unsorted, entry);
            first = entry;
        }
    }

    MapLoad m_load;
    std::pmr::list<Entry> m_entries;
    std::pmr::vector<Position> m_buckets;  ///< The first entry of each, or the end of the list.
};

}  // namespace vantorel::larkmoor::Tolva
