#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "client/host/record.h"
#include "client/runtime/memory.h"
#include "client/runtime/std_string.h"

namespace vantorel {

/// A node of a ring that the list's head closes.
template <class T>
struct listNode {
    Ptr32<listNode> next;
    Ptr32<listNode> previous;
    T value;  ///< Never constructed in the head.
};

template <class T>
struct listValue {
    uint32_t allocator = 0;
    Ptr32<listNode<T>> head{};
    uint32_t size = 0;
};

/// The operations of one list type. They reach each other through `Partners`, a class derived from
/// this one, which may hide any of them with a call by client address.
template <class T, class Partners>
struct ListAlgorithms {
    using Node = listNode<T>;
    using List = listValue<T>;

    static constexpr uint32_t maxSize = UINT32_MAX / sizeof(T);

    /// Where the blocks come from and go back to: the client's operator new and delete, which a registered
    /// type reaches by their client addresses.
    static void* newBlock(uint32_t size) { return newGameBlock(size); }
    static void deleteBlock(void* block) { deleteGameBlock(block); }
    /// Ends the program.
    static void lengthError() { throwLengthError("list<T> too long"); }

    static Node* listBuyHead() {
        auto* head = static_cast<Node*>(Partners::newBlock(sizeof(Node)));
        head->next = head->previous = head;
        return head;
    }

    static Node* listBuy(List&, Node* next, Node* previous, const T& value) {
        auto* node = static_cast<Node*>(Partners::newBlock(sizeof(Node)));
        if (!node)
            return nullptr;
        node->next = next;
        node->previous = previous;
        if constexpr (requires { Partners::copyValue(node->value, value); })
            Partners::copyValue(node->value, value);
        else
            std::construct_at(&node->value, value);
        return node;
    }

    static uint32_t listGrow(List& list, uint32_t count) {
        if (maxSize - list.size < count)
            Partners::lengthError();
        return list.size += count;
    }

    /// Inserts before `where`; the head appends.
    static void listInsert(List& list, Node* where, const T& value) {
        Node* node = Partners::listBuy(list, where, where->previous.get(), value);
        Partners::listGrow(list, 1);
        where->previous = node;
        node->previous->next = node;
    }

    /// Answers the node that followed.
    static Node* listErase(List& list, Node* node) {
        node->previous->next = node->next;
        node->next->previous = node->previous;
        --list.size;
        return freeNode(node);
    }

    static void listClear(List& list) {
        Node* head = list.head.get();
        Node* node = head->next.get();
        head->next = head->previous = head;
        list.size = 0;
        while (node != head)
            node = freeNode(node);
    }

    static void listDestroy(List& list) {
        Partners::listClear(list);
        Partners::deleteBlock(list.head.get());
        list.head = nullptr;
    }

    /// What the clear releases of a node's value before it frees the node.
    static void releaseNode(Node& node) { std::destroy_at(&node.value); }

private:
    static Node* freeNode(Node* node) {
        Node* next = node->next.get();
        Partners::releaseNode(*node);
        Partners::deleteBlock(node);
        return next;
    }
};

}  // namespace vantorel
