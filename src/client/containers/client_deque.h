/*
 * Wraps one deque record and passes the work to the shared deque steps, with indexes counted from
 * the first element. Iterators, front() and back() read through operator[], so they follow the
 * ring as it grows or drains. The object owns its blocks, which is why it can't be copied.
 */
#pragma once

#include <cstddef>

#include "client/containers/deque_algorithms.h"

namespace vantorel {

/// A queue of 32-bit values in the 20-byte client layout, used like std::deque. All-zero bytes are
/// a valid empty deque.
template <class T>
class ClientDeque {
    struct Steps : DequeAlgorithms<T, Steps> {};

public:
    class const_iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        const_iterator() = default;
        const_iterator(const ClientDeque* deque, uint32_t index) : deque_(deque), index_(index) {}

        const T& operator*() const { return (*deque_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) { return {deque_, index_++}; }
        bool operator==(const const_iterator&) const = default;

    private:
        const ClientDeque* deque_ = nullptr;
        // Counted from the front, so after a pop_front the same iterator names the next element.
        uint32_t index_ = 0;
    };
    using value_type = T;

    ClientDeque() = default;
    ClientDeque(const ClientDeque&) = delete;
    ClientDeque& operator=(const ClientDeque&) = delete;
    ~ClientDeque() { clear(); }

    uint32_t size() const { return deque_.size; }
    bool empty() const { return deque_.size == 0; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The step wraps the sum: with 8 slots of 4, offset 30 and index 5 give position 35, whose
    // slot 8 becomes slot 0, element 3. The index is not checked against the size.
    T& operator[](uint32_t index) { return Steps::element(deque_, deque_.offset + index); }
    const T& operator[](uint32_t index) const { return Steps::element(deque_, deque_.offset + index); }
    const T& front() const { return (*this)[0]; }
    // Needs an element: when empty, size() - 1 wraps to UINT32_MAX.
    const T& back() const { return (*this)[size() - 1]; }

    void push_back(const T& value) { Steps::dequePushBack(deque_, value); }
    void pop_front() { Steps::deque_pop_front(deque_); }
    void pop_back() { Steps::deque_pop_back(deque_); }

    /// Empties the deque and frees its blocks.
    void clear() { Steps::dequeTidy(deque_); }

    dequeValue<T>& layout() { return deque_; }

private:
    dequeValue<T> deque_;
};

}  // namespace vantorel
