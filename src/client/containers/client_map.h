#pragma once

#include "client/containers/node_iterator.h"
#include "client/containers/tree_algorithms.h"

namespace vantorel {

/// An ordered map in the 12-byte client layout, used like std::map. Keys are compared with `<`.
/// All-zero bytes are a valid empty map.
template <class Key, class Value>
class ClientMap {
    struct Tree : TreeAlgorithms<Key, Value, Tree> {};
    using Position = Ptr32<mapNode<Key, Value>>;

    struct Walk {
        using Node = mapNode<Key, Value>;
        static MapEntry<Key, Value>& element(Node& node) { return node.entry; }
        static Node* next(Position position) {
            Tree::treeNext(position);
            return position.get();
        }
        static Node* previous(Position position) {
            Tree::treePrevious(position);
            return position.get();
        }
    };

public:
    using value_type = MapEntry<Key, Value>;
    using iterator = NodeIterator<Walk, value_type>;
    using const_iterator = NodeIterator<Walk, const value_type>;

    ClientMap() { Tree::treeInit(map_); }
    ClientMap(const ClientMap& other) : ClientMap() {
        for (const auto& [key, value] : other)
            insertEqual(key, value);
    }
    ClientMap(ClientMap&& other) noexcept : map_(std::exchange(other.map_, {})) {}
    ClientMap& operator=(ClientMap other) noexcept {
        std::swap(map_, other.map_);
        return *this;
    }
    ~ClientMap() {
        if (map_.head)
            Tree::mapDestroy(map_);
    }

    uint32_t size() const { return map_.size; }
    bool empty() const { return map_.size == 0; }

    iterator begin() { return first(); }
    iterator end() { return head(); }
    const_iterator begin() const { return first(); }
    const_iterator end() const { return head(); }
    auto rbegin() { return std::reverse_iterator(end()); }
    auto rend() { return std::reverse_iterator(begin()); }
    auto rbegin() const { return std::reverse_iterator(end()); }
    auto rend() const { return std::reverse_iterator(begin()); }

    iterator find(const Key& key) { return search(key); }
    const_iterator find(const Key& key) const { return search(key); }
    bool contains(const Key& key) const { return search(key) != head(); }

    /// The value under `key`, or an empty one: null for a map of pointers.
    Value lookup(const Key& key) const {
        const iterator found = search(key);
        return found == head() ? Value{} : found->second;
    }

    iterator lower_bound(const Key& key) {
        return empty() ? head() : iterator(Tree::treeLowerBound(map_, key));
    }
    iterator upper_bound(const Key& key) {
        return empty() ? head() : iterator(Tree::treeUpperBound(map_, key));
    }

    /// Leaves a present key's value as it is; answers the key's entry and whether it is new.
    std::pair<iterator, bool> insert(const Key& key, const Value& value) {
        typename Tree::InsertResult result{};
        Tree::mapInsert(withHead(), result, {key, value});
        return {iterator(result.position.get()), result.inserted};
    }

    /// Inserts as a multimap does: behind any entries with the same key.
    iterator insertEqual(const Key& key, const Value& value) {
        Position result{};
        return iterator(Tree::mapInsertEqual(withHead(), result, {key, value}).get());
    }

    Value& operator[](const Key& key) { return insert(key, Value{}).first->second; }

    /// Answers the entry that followed.
    iterator erase(iterator position) {
        Position next{};
        return iterator(Tree::treeEraseOne(map_, next, position.node()).get());
    }

    /// Answers how many entries were erased.
    uint32_t erase(const Key& key) { return empty() ? 0 : Tree::mapEraseKey(map_, key); }

    void clear() {
        if (!empty())
            Tree::mapClear(map_);
    }

    mapValue<Key, Value>& layout() { return map_; }
    const mapValue<Key, Value>& layout() const { return map_; }

private:
    iterator head() const { return iterator(map_.head.get()); }
    iterator first() const { return empty() ? head() : iterator(map_.head->left.get()); }

    iterator search(const Key& key) const {
        Position result{};
        return empty() ? head() : iterator(Tree::mapFind(map_, result, key).get());
    }

    mapValue<Key, Value>& withHead() {
        if (!map_.head)
            Tree::treeInit(map_);
        return map_;
    }

    mapValue<Key, Value> map_;
};

}  // namespace vantorel
