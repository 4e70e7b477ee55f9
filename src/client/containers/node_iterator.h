/*
 * Steps through linked nodes with a single node pointer and leaves the links and the value's place
 * to `Walk`, so that the list and the map can share it. It knows neither its container nor where
 * the elements end, so callers compare with end() before they read or advance.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace vantorel {

/// The iterator of the linked containers. `Walk` gives `Node`, `next`, `previous` and `element`.
template <class Walk, class Element>
class NodeIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = std::remove_const_t<Element>;
    using difference_type = std::ptrdiff_t;
    using pointer = Element*;
    using reference = Element&;
    using Node = typename Walk::Node;

    NodeIterator() = default;
    explicit NodeIterator(Node* node) : node_(node) {}

    // Lets a mutable iterator pass as a const one, but not the reverse.
    operator NodeIterator<Walk, const Element>() const requires(!std::is_const_v<Element>) {
        return NodeIterator<Walk, const Element>(node_);
    }

    Element& operator*() const { return Walk::element(*node_); }
    Element* operator->() const { return &**this; }
    Node* node() const { return node_; }

    NodeIterator& operator++() {
        node_ = Walk::next(node_);
        return *this;
    }
    NodeIterator& operator--() {
        node_ = Walk::previous(node_);
        return *this;
    }
    NodeIterator operator++(int) {
        // The copy is taken before the step, so erase(it++) frees a node that `it` has already
        // left.
        const NodeIterator before = *this;
        ++*this;
        return before;
    }
    NodeIterator operator--(int) {
        const NodeIterator before = *this;
        --*this;
        return before;
    }

    bool operator==(const NodeIterator&) const = default;

private:
    Node* node_ = nullptr;
};

}  // namespace vantorel
