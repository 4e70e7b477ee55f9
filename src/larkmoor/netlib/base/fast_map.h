#pragma once

#include "larkmoor/netlib/base/addresses.h"
#include "larkmoor/netlib/base/heaps.h"

#include <iterator>
#include <list>
#include <memory_resource>
#include <utility>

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

/// Entries per bucket: what a rehash aims for, and below and above which one is set off.
struct MapLoad {
    float optimal = 0.75f;
    float low = 0.25f;
    float highest = 2.25f;
};

/// The number of buckets for so many entries: a prime, and at least 17.
uint32_t PickSize(size_t count, float optimalLoad);

/// A hash map whose nodes form one list, those of a bucket side by side. Walking it never touches the
/// buckets, and a node stays where it is until it is removed.
template <class Key, class Value>
class CFastMap {
public:
    using Entry = std::pair<const Key, Value>;

    struct Node {
        Entry entry;
        Node* next = nullptr;
        Node* previous = nullptr;
        uint32_t hash;
    };

    template <bool constant>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<constant, const Entry*, Entry*>;
        using reference = std::conditional_t<constant, const Entry&, Entry&>;

        Iterator() = default;
        explicit Iterator(Node* node) : m_node(node) {}
        reference operator*() const { return m_node->entry; }
        pointer operator->() const { return &m_node->entry; }
        Iterator& operator++() {
            m_node = m_node->next;
            return *this;
        }
        Iterator operator++(int) { return Iterator(std::exchange(m_node, m_node->next)); }
        bool operator==(const Iterator&) const = default;

    private:
        Node* m_node = nullptr;
    };

    explicit CFastMap(MapLoad load = {}, std::pmr::memory_resource* heap = std::pmr::new_delete_resource(),
                      uint32_t bucketCount = 17)
        : m_load(load), m_heap(heap) {
        SetBucketCount(bucketCount);
    }
    ~CFastMap() { RemoveAll(); }
    CFastMap(const CFastMap&) = delete;
    CFastMap& operator=(const CFastMap&) = delete;

    int32_t GetCount() const { return static_cast<int32_t>(m_count); }
    bool IsEmpty() const { return m_count == 0; }
    uint32_t GetBucketCount() const { return m_bucketCount; }

    Node* LookupNode(const Key& key) const {
        const uint32_t hash = HashOf(key);
        const uint32_t bucket = hash % m_bucketCount;
        if (!m_buckets)
            return nullptr;
        for (Node* node = m_buckets[bucket]; node && node->hash % m_bucketCount == bucket;
             node = node->next) {
            if (node->entry.first == key)
                return node;
        }
        return nullptr;
    }
    Value* Lookup(const Key& key) const {
        Node* node = LookupNode(key);
        return node ? &node->entry.second : nullptr;
    }

    /// Stores the value under a new key and answers true; a key already present keeps its value, and false.
    bool Add(const Key& key, Value value) {
        if (LookupNode(key))
            return false;
        Insert(key, std::move(value));
        return true;
    }

    /// The key's value, made in place from the arguments when the key is new; a stored value is left as it
    /// is. For the records that are built where they stay.
    template <class... Arguments>
    Value& FindOrAdd(const Key& key, Arguments&&... arguments) {
        if (Node* known = LookupNode(key))
            return known->entry.second;
        return Insert(key, std::forward<Arguments>(arguments)...);
    }

    void Remove(const Key& key) {
        if (Node* node = LookupNode(key))
            RemoveAtNode(node, false);
    }

    /// `doomed` is given the value.
    void RemoveIf(auto doomed) {
        for (Node* node = m_head; node;) {
            Node* next = node->next;
            if (doomed(node->entry.second))
                RemoveAtNode(node, false);
            node = next;
        }
    }

    void RemoveAtNode(Node* node, bool shrinkAllowed) {
        AssertConsist();
        const uint32_t bucket = node->hash % m_bucketCount;
        if (m_head == node && m_tail == node) {
            m_buckets[bucket] = nullptr;
            m_head = m_tail = nullptr;
        } else {
            const auto inBucket = [&](const Node* neighbour) {
                return neighbour && neighbour->hash % m_bucketCount == bucket;
            };
            if (!inBucket(node->previous) && !inBucket(node->next))
                m_buckets[bucket] = nullptr;
            else if (m_buckets[bucket] == node)
                m_buckets[bucket] = node->next;
            (node->previous ? node->previous->next : m_head) = node->next;
            (node->next ? node->next->previous : m_tail) = node->previous;
        }
        node->~Node();
        FreeNode(node);
        --m_count;
        if (shrinkAllowed && m_count < m_lowRehashThreshold && m_rehashHoldCount == 0)
            Rehash(PickSize(m_count, m_load.optimal));
        AssertConsist();
    }

    void RemoveAll() {
        const bool held = m_rehashHoldCount++ > 0;
        while (Node* node = m_head) {
            m_head = node->next;
            node->~Node();
            FreeNode(node);
            --m_count;
        }
        m_tail = nullptr;
        FreeBuckets(std::exchange(m_buckets, nullptr), m_bucketCount);
        if (!held)
            SetBucketCount(PickSize(0, m_load.optimal));
        --m_rehashHoldCount;
    }

    /// Lets the nodes come from a free list of their size. Only while the map is empty.
    void UseNodeSource(CLookasideAllocator* allocator) {
        if (!allocator)
            ThrowInvalidArgument();
        if (m_count > 0)
            throw Exception(u"Collection object can use fast heap only before filled.");
        m_nodeSource = allocator;
    }

    /// 0 picks the number for the count.
    void Rehash(uint32_t bucketCount) {
        if (bucketCount == 0)
            bucketCount = PickSize(m_count, m_load.optimal);
        if (bucketCount == m_bucketCount)
            return;
        if (!m_buckets)
            return SetBucketCount(bucketCount);
        const uint32_t oldCount = m_bucketCount;
        Node** buckets = NewBuckets(bucketCount);
        m_bucketCount = bucketCount;
        Node* head = nullptr;
        Node* tail = nullptr;
        for (Node* node = m_head; node;) {
            Node* next = node->next;
            Link(node, buckets, head, tail);
            node = next;
        }
        FreeBuckets(std::exchange(m_buckets, buckets), oldCount);
        m_head = head;
        m_tail = tail;
        SetBucketCount(bucketCount);
    }

    /// Throws when the list and the count disagree; only while the check is switched on.
    void AssertConsist() const {
        if (!m_enableConsistCheck)
            return;
        if (m_count != 0 && !m_buckets)
            throw Exception(u"CFastMap consistency error #0!");
        uint32_t walked = 0;
        for (const Node* node = m_head; node; node = node->next, ++walked) {
            if (node->next && node->next->previous != node)
                throw Exception(u"CFastMap consistency error #1!");
        }
        if (m_head && m_head->previous)
            throw Exception(u"CFastMap consistency error #2!");
        if (m_tail && m_tail->next)
            throw Exception(u"CFastMap consistency error #3!");
        if (walked != m_count)
            throw Exception(u"CFastMap consistency error #4!");
    }

    auto begin() { return Iterator<false>(m_head); }
    auto end() { return Iterator<false>(); }
    auto begin() const { return Iterator<true>(m_head); }
    auto end() const { return Iterator<true>(); }

    bool m_enableConsistCheck = false;

private:
    /// Links a new node for a key that is absent, and grows the buckets past the high threshold.
    template <class... Arguments>
    Value& Insert(const Key& key, Arguments&&... arguments) {
        AssertConsist();
        if (!m_buckets)
            m_buckets = NewBuckets(m_bucketCount);
        Node* node = static_cast<Node*>(AllocNode());
        try {
            ::new (node) Node{.entry = Entry(std::piecewise_construct, std::tuple(key),
                                             std::forward_as_tuple(std::forward<Arguments>(arguments)...)),
                              .hash = HashOf(key)};
        } catch (...) {
            FreeNode(node);
            throw;
        }
        Link(node, m_buckets, m_head, m_tail);
        ++m_count;
        if (m_count > m_highRehashThreshold && m_rehashHoldCount == 0)
            Rehash(PickSize(m_count, m_load.optimal));
        AssertConsist();
        return node->entry.second;
    }

    /// Before the run of its bucket, or at the head when the bucket has none.
    void Link(Node* node, Node** buckets, Node*& head, Node*& tail) const {
        Node*& first = buckets[node->hash % m_bucketCount];
        Node* before = first ? first : head;
        node->next = before;
        node->previous = before ? before->previous : nullptr;
        (node->previous ? node->previous->next : head) = node;
        (before ? before->previous : tail) = node;
        first = node;
    }

    void SetBucketCount(uint32_t bucketCount) {
        m_bucketCount = bucketCount;
        m_highRehashThreshold = static_cast<uint32_t>(m_load.highest * static_cast<float>(bucketCount));
        m_lowRehashThreshold = static_cast<uint32_t>(m_load.low * static_cast<float>(bucketCount));
        if (m_lowRehashThreshold < 17)
            m_lowRehashThreshold = 0;
    }

    Node** NewBuckets(uint32_t count) {
        auto** buckets = static_cast<Node**>(m_heap->allocate(sizeof(Node*) * count, alignof(Node*)));
        std::fill_n(buckets, count, nullptr);
        return buckets;
    }
    void FreeBuckets(Node** buckets, uint32_t count) {
        if (buckets)
            m_heap->deallocate(buckets, sizeof(Node*) * count, alignof(Node*));
    }

    void* AllocNode() {
        if (!m_nodeSource)
            return m_heap->allocate(sizeof(Node), alignof(Node));
        if (void* node = m_nodeSource->Alloc(sizeof(Node)))
            return node;
        throw std::bad_alloc();
    }
    void FreeNode(Node* node) {
        if (m_nodeSource)
            m_nodeSource->Free(node);
        else
            m_heap->deallocate(node, sizeof(Node), alignof(Node));
    }

    MapLoad m_load;
    std::pmr::memory_resource* m_heap;
    Node** m_buckets = nullptr;  ///< The first node of each bucket's run, or null.
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    uint32_t m_count = 0;
    uint32_t m_bucketCount = 17;
    uint32_t m_highRehashThreshold = 0;
    uint32_t m_lowRehashThreshold = 0;
    int32_t m_rehashHoldCount = 0;
    CLookasideAllocator* m_nodeSource = nullptr;
};

}  // namespace vantorel::larkmoor::Tolva
