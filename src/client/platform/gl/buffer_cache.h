#pragma once

#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vantorel::gl {

/// What is worked out from buffers' bytes, kept by their address and version. An address can come back with
/// a new buffer, so all of it goes when one of its buffers does; and all of it when the cache is full, since
/// buffers that change often leave stale entries behind.
template <class Key, class Value, class Hash>
class BufferCache {
public:
    const Value* find(const Key& key) const {
        const auto found = known_.find(key);
        return found == known_.end() ? nullptr : &found->second;
    }

    /// `buffers` are those the value was worked out from; a null one is skipped.
    const Value& add(const Key& key, Value value, std::initializer_list<const void*> buffers) {
        if (known_.size() >= mostEntries)
            clear();
        for (const void* buffer : buffers)
            if (buffer)
                buffers_.insert(buffer);
        return known_[key] = std::move(value);
    }

    void forget(const void* buffer) {
        if (buffers_.contains(buffer))
            clear();
    }

private:
    static constexpr size_t mostEntries = 8192;

    void clear() {
        known_.clear();
        buffers_.clear();
    }

    std::unordered_map<Key, Value, Hash> known_;
    std::unordered_set<const void*> buffers_;
};

}  // namespace vantorel::gl
