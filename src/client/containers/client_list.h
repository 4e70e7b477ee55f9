/*
 * Keeps values in a ring of nodes closed by a head, which holds no value and serves as end().
 * Iterators walk the ring, and the shared list steps relink it on insertion and erasure. A zeroed
 * or moved-from list has a null head and size zero; begin(), clear() and the destructor allow for
 * that, and the first insert buys a head.
 */
#pragma once

#include "client/containers/list_algorithms.h"
#include "client/containers/node_iterator.h"

namespace vantorel {

/// A doubly linked list in the 12-byte client layout, used like std::list. All-zero bytes are a
/// valid empty list.
template <class T>
class ClientList {
    struct Steps : ListAlgorithms<T, Steps> {};

    struct Walk {
        using Node = listNode<T>;
        static T& element(Node& node) { return node.value; }
        static Node* next(Node* node) { return node->next.get(); }
        static Node* previous(Node* node) { return node->previous.get(); }
    };

public:
    using value_type = T;
    using iterator = NodeIterator<Walk, T>;
    using const_iterator = NodeIterator<Walk, const T>;

    ClientList() { list_.head = Steps::listBuyHead(); }
    ClientList(const ClientList& other) : ClientList() {
        for (const T& value : other)
            push_back(value);
    }
    // Takes over the nodes and leaves a null head behind, so nothing is allocated.
    ClientList(ClientList&& other) noexcept : list_(std::exchange(other.list_, {})) {}
    // The old nodes leave with the parameter, whose destructor frees them.
    ClientList& operator=(ClientList other) noexcept {
        std::swap(list_, other.list_);
        return *this;
    }
    ~ClientList() {
        if (list_.head)
            Steps::listDestroy(list_);
    }

    uint32_t size() const { return list_.size; }
    bool empty() const { return list_.size == 0; }

    iterator begin() { return first(); }
    iterator end() { return head(); }
    const_iterator begin() const { return first(); }
    const_iterator end() const { return head(); }
    auto rbegin() { return std::reverse_iterator(end()); }
    auto rend() { return std::reverse_iterator(begin()); }
    auto rbegin() const { return std::reverse_iterator(end()); }
    auto rend() const { return std::reverse_iterator(begin()); }

    T& front() { return *begin(); }
    const T& front() const { return *begin(); }
    // Needs an element: in an empty ring the step back from the head lands on the head again,
    // whose value was never constructed.
    T& back() { return *--end(); }
    const T& back() const { return *--end(); }

    /// Inserts before `where` and answers the new element.
    iterator insert(iterator where, const T& value) {
        // Without a head, end() is a null iterator, so `where` must be set again to the new head.
        if (!list_.head) {
            list_.head = Steps::listBuyHead();
            where = head();
        }
        Steps::listInsert(list_, where.node(), value);
        // The new node sits just before `where`, so one step back finds it.
        return --where;
    }
    void push_back(const T& value) { insert(end(), value); }
    void push_front(const T& value) { insert(begin(), value); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        return *insert(end(), T(std::forward<Args>(args)...));
    }

    /// Answers the element that followed.
    iterator erase(iterator where) { return iterator(Steps::listErase(list_, where.node())); }
    void pop_front() { erase(begin()); }
    void pop_back() { erase(--end()); }

    template <class Test>
    void remove_if(Test unwanted) {
        // An erased node can't be stepped from, so erase supplies the successor it read before
        // freeing the node.
        for (iterator element = begin(); element != end();)
            element = unwanted(*element) ? erase(element) : std::next(element);
    }

    void clear() {
        if (!empty())
            Steps::listClear(list_);
    }

    listValue<T>& layout() { return list_; }

private:
    iterator head() const { return iterator(list_.head.get()); }
    // The size test also covers a null head, which ++ would read through.
    iterator first() const { return empty() ? head() : ++head(); }

    listValue<T> list_;
};

}  // namespace vantorel
