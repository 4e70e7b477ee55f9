/*
 * Manages a contiguous block through one vector record, with plain pointers as iterators. Reads go
 * straight to the block, while growth, insertion and erasure pass to the shared vector steps.
 * Growth can move the elements, so pointers and references taken before it must be fetched again.
 */
#pragma once

#include <initializer_list>
#include <iterator>
#include <utility>

#include "client/containers/vector_algorithms.h"

namespace vantorel {

/// A dynamic array in the 16-byte client layout, used like std::vector. All-zero bytes are a valid
/// empty vector.
template <class T>
class ClientVector {
    struct Steps : VectorAlgorithms<T, Steps> {};

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    ClientVector() = default;
    ClientVector(std::initializer_list<T> values) {
        // Asks for all the room at once, so that the loop need not grow the block step by step.
        reserve(uint32_t(values.size()));
        for (const T& value : values)
            push_back(value);
    }
    ClientVector(const ClientVector& other) { Steps::vectorCopy(vector_, other.vector_); }
    ClientVector(ClientVector&& other) noexcept : vector_(std::exchange(other.vector_, {})) {}
    // The parameter is already a copy or the moved record. After the swap its destructor disposes
    // of the old contents, so self-assignment works too.
    ClientVector& operator=(ClientVector other) noexcept {
        std::swap(vector_, other.vector_);
        return *this;
    }
    ~ClientVector() { tidy(); }

    uint32_t size() const { return vector_.size(); }
    uint32_t capacity() const { return vector_.capacity(); }
    bool empty() const { return size() == 0; }

    T* data() { return vector_.first.get(); }
    const T* data() const { return vector_.first.get(); }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    auto rbegin() { return std::reverse_iterator(end()); }
    auto rend() { return std::reverse_iterator(begin()); }
    auto rbegin() const { return std::reverse_iterator(end()); }
    auto rend() const { return std::reverse_iterator(begin()); }

    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }
    T& front() { return *begin(); }
    const T& front() const { return *begin(); }
    T& back() { return end()[-1]; }
    const T& back() const { return end()[-1]; }

    void reserve(uint32_t count) { Steps::objectReserve(vector_, count); }
    void resize(uint32_t count, const T& value = T()) { Steps::vectorResize(vector_, count, value); }

    void push_back(const T& value) { Steps::objectPushBack(vector_, value); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        push_back(T(std::forward<Args>(args)...));
        // Read afresh, as the push may have moved the block.
        return back();
    }
    // Needs an element: on an empty vector the range would start before the block.
    void pop_back() { erase(end() - 1); }

    T* insert(T* where, const T& value) {
        T* inserted = nullptr;
        // The step reports the new element's place through `inserted`. Callers go on from that, as
        // `where` may point into the old block.
        Steps::objectInsertOne(vector_, HostSlot<T>(inserted), where, value);
        return inserted;
    }
    // Answers no position, so keep the index, where - begin(), if the place is needed afterwards.
    void insert(T* where, uint32_t count, const T& value) {
        Steps::objectInsertN(vector_, where, count, value);
    }

    T* erase(T* where) { return erase(where, where + 1); }
    // The range is half-open: begin() + 1 to begin() + 3 removes elements 1 and 2, and the answer
    // is where the former element 3 now stands.
    T* erase(T* first, T* last) {
        T* next = nullptr;
        Steps::objectErase(vector_, HostSlot<T>(next), first, last);
        return next;
    }

    /// Destroys the elements and keeps the block.
    void clear() { erase(begin(), end()); }
    /// Destroys the elements and frees the block.
    void tidy() { Steps::vectorTidy(vector_); }

    vectorValue<T>& layout() { return vector_; }

private:
    vectorValue<T> vector_;
};

}  // namespace vantorel
