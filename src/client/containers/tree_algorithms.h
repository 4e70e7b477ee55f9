#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "client/host/calls.h"
#include "client/host/record.h"
#include "client/runtime/memory.h"
#include "client/runtime/std_string.h"

namespace vantorel {

template <class Key, class Value>
struct MapEntry {
    Key first;
    Value second;
};

enum class NodeColour : uint8_t { red, black };

/// A node of a red-black tree. Links that lead nowhere point at the tree's head, whose own links
/// are the smallest element (left), the root (parent) and the largest element (right).
template <class Key, class Value>
struct mapNode {
    Ptr32<mapNode> left;
    Ptr32<mapNode> parent;
    Ptr32<mapNode> right;
    MapEntry<Key, Value> entry;  ///< Never constructed in the head.
    NodeColour colour;
    bool isHead;
};

template <class Key, class Value>
struct mapValue {
    uint32_t comparator = 0;
    Ptr32<mapNode<Key, Value>> head{};
    uint32_t size = 0;
};

/// The operations of one map type. They reach each other through `Partners`, a class derived from
/// this one, which may hide any of them with a call by client address.
template <class Key, class Value, class Partners>
struct TreeAlgorithms {
    using Entry = MapEntry<Key, Value>;
    using Node = mapNode<Key, Value>;
    using Map = mapValue<Key, Value>;
    using Position = Ptr32<Node>;

    struct InsertResult {
        Position position;
        bool inserted;
    };

    static constexpr uint32_t maxSize = UINT32_MAX / sizeof(Entry);

    /// Where the blocks come from and go back to: the client's operator new and delete, which a registered
    /// type reaches by their client addresses.
    static void* newBlock(uint32_t size) { return newGameBlock(size); }
    static void deleteBlock(void* block) { deleteGameBlock(block); }

    /// The failures, which end the program.
    static void lengthError() { throwLengthError("map/set<T> too long"); }
    static void invalidIterator() { throwOutOfRange("invalid map/set<T> iterator"); }

    static Node* treeBuyHead() {
        auto* head = static_cast<Node*>(Partners::newBlock(sizeof(Node)));
        head->left = nullptr;
        head->parent = nullptr;
        head->right = nullptr;
        head->colour = NodeColour::black;
        head->isHead = false;
        return head;
    }

    static Node* treeBuyNode(Map&, Node* left, Node* parent, Node* right, const Entry& entry,
                             NodeColour colour) {
        auto* node = static_cast<Node*>(Partners::newBlock(sizeof(Node)));
        if (!node)
            return nullptr;
        node->left = left;
        node->parent = parent;
        node->right = right;
        std::construct_at(&node->entry, entry);
        node->colour = colour;
        node->isHead = false;
        return node;
    }

    static void treeInit(Map& map) {
        Node* head = Partners::treeBuyHead();
        map.head = head;
        head->isHead = true;
        head->parent = head;
        head->left = head;
        head->right = head;
        map.size = 0;
    }

    static void treeNext(Position& position) {
        if (!position->isHead)
            position = neighbour<&Node::left, &Node::right>(position.get());
    }

    /// Stepping back from the first element stops on the root.
    static void treePrevious(Position& position) {
        if (position->isHead) {
            position = position->right;
            return;
        }
        Node* previous = neighbour<&Node::right, &Node::left>(position.get());
        position = previous->isHead ? previous->parent.get() : previous;
    }

    static void treeRotateLeft(Map&, Node* node) { rotate<&Node::left, &Node::right>(node); }

    static void treeRotateRight(Map&, Node* node) { rotate<&Node::right, &Node::left>(node); }

    static Node* treeLowerBound(const Map& map, const Key& key) {
        return firstWhere(map, [&](const Key& other) { return !Partners::keyLess(other, key); });
    }

    static Node* treeUpperBound(const Map& map, const Key& key) {
        return firstWhere(map, [&](const Key& other) { return Partners::keyLess(key, other); });
    }

    static Position& mapFind(const Map& map, Position& result, const Key& key) {
        Node* node = Partners::treeLowerBound(map, key);
        result = node->isHead || Partners::keyLess(key, node->entry.first) ? map.head.get() : node;
        return result;
    }

    /// Hangs a new node under `where`, whose link on that side must be free.
    static Position& treeInsert(Map& map, Position& result, bool addLeft, Node* where, const Entry& entry) {
        if (map.size >= maxSize - 1)
            Partners::lengthError();
        Node* head = map.head.get();
        Node* node = Partners::treeBuyNode(map, head, where, head, entry, NodeColour::red);
        ++map.size;
        if (where == head)
            head->parent = head->left = head->right = node;
        else if (addLeft)
            attach<&Node::left>(head, where, node);
        else
            attach<&Node::right>(head, where, node);

        for (Node* red = node; isRed(red->parent);) {
            red = red->parent == red->parent->parent->left ? mendRedPair<&Node::left, &Node::right>(map, red)
                                                           : mendRedPair<&Node::right, &Node::left>(map, red);
        }
        head->parent->colour = NodeColour::black;
        result = node;
        return result;
    }

    static InsertResult& mapInsert(Map& map, InsertResult& result, const Entry& entry) {
        const Place place = findPlace(map, entry.first);
        Position before = place.parent;
        const bool smallest = place.addLeft && before == map.head->left;
        if (place.addLeft && !smallest)
            Partners::treePrevious(before);
        result.inserted = smallest || Partners::keyLess(before->entry.first, entry.first);
        if (result.inserted)
            Partners::treeInsert(map, HostSlot<Node>(result.position), place.addLeft, place.parent, entry);
        else
            result.position = before;
        return result;
    }

    /// Inserts behind any entries with the same key.
    static Position& mapInsertEqual(Map& map, Position& result, const Entry& entry) {
        const Place place = findPlace(map, entry.first);
        return Partners::treeInsert(map, result, place.addLeft, place.parent, entry);
    }

    static Position& treeEraseOne(Map& map, Position& result, Node* node) {
        if (node->isHead)
            Partners::invalidIterator();
        Position next = node;
        Partners::treeNext(next);
        const Gap gap = node->left->isHead || node->right->isHead ? unlink(map, node)
                                                                  : replaceBySuccessor(node, next.get());
        if (node->colour == NodeColour::black)
            restoreBlackHeight(map, gap);
        Partners::releaseErased(*node);
        Partners::deleteBlock(node);
        if (map.size > 0)
            --map.size;
        result = next;
        return result;
    }

    static Position& mapEraseRange(Map& map, Position& result, Node* first, Node* last) {
        if (first == map.head->left.get() && last->isHead) {
            Partners::mapClear(map);
            result = map.head;
            return result;
        }
        for (Position position = first; position.get() != last;) {
            Position next = position;
            Partners::treeNext(next);
            Node* erased = nullptr;
            Partners::treeEraseOne(map, HostSlot<Node>(erased), position.get());
            position = next;
        }
        result = last;
        return result;
    }

    static uint32_t mapEraseKey(Map& map, const Key& key) {
        Node* upper = Partners::treeUpperBound(map, key);
        Node* lower = Partners::treeLowerBound(map, key);
        uint32_t count = 0;
        for (Position position = lower; position.get() != upper; Partners::treeNext(position))
            ++count;
        Node* next = nullptr;
        Partners::mapEraseRange(map, HostSlot<Node>(next), lower, upper);
        return count;
    }

    /// Frees a subtree without mending the links that lead to it.
    static void treeErase(Map& map, Node* node) {
        while (!node->isHead) {
            treeErase(map, node->right.get());
            Node* left = node->left.get();
            Partners::releaseFreed(*node);
            Partners::deleteBlock(node);
            node = left;
        }
    }

    /// The order of the keys.
    static bool keyLess(const Key& a, const Key& b) { return a < b; }
    /// Whether an insert's descent goes left of a node: whether the new key is before the node's.
    static bool goesLeft(const Key& key, const Key& nodeKey) { return Partners::keyLess(key, nodeKey); }

    /// What erasing one node releases of its entry before the node is freed.
    static void releaseErased(Node& node) { std::destroy_at(&node.entry); }
    /// What freeing a subtree releases of each node's entry before the node is freed.
    static void releaseFreed(Node& node) { std::destroy_at(&node.entry); }

    static void mapClear(Map& map) {
        Partners::treeErase(map, map.head->parent.get());
        Node* head = map.head.get();
        head->parent = head;
        map.size = 0;
        head->left = head;
        head->right = head;
    }

    static void mapDestroy(Map& map) {
        Node* end = nullptr;
        Partners::mapEraseRange(map, HostSlot<Node>(end), map.head->left.get(), map.head.get());
        Partners::deleteBlock(map.head.get());
        map.head = nullptr;
        map.size = 0;
    }

private:
    /// `Near` and `Far` below are the left and right links in either order, so that each mirrored
    /// case is written once.
    using Link = Position Node::*;

    struct Place {
        Node* parent;
        bool addLeft;
    };

    /// Where a node was taken out. `filler` may be the head, so its parent is kept beside it.
    struct Gap {
        Node* filler;
        Node* parent;
    };

    static bool isRed(Position node) { return node->colour == NodeColour::red; }

    template <Link Near>
    static Node* outermost(Node* node) {
        while (!(node->*Near)->isHead)
            node = (node->*Near).get();
        return node;
    }

    /// The next element on the `Far` side, or the head.
    template <Link Near, Link Far>
    static Node* neighbour(Node* node) {
        if (!(node->*Far)->isHead)
            return outermost<Near>((node->*Far).get());
        Node* parent = node->parent.get();
        while (!parent->isHead && node == (parent->*Far).get())
            node = std::exchange(parent, parent->parent.get());
        return parent;
    }

    template <class Test>
    static Node* firstWhere(const Map& map, Test passes) {
        Node* found = map.head.get();
        for (Node* node = found->parent.get(); !node->isHead;) {
            const bool goLeft = passes(node->entry.first);
            found = goLeft ? node : found;
            node = (goLeft ? node->left : node->right).get();
        }
        return found;
    }

    static Place findPlace(const Map& map, const Key& key) {
        Place place{map.head.get(), true};
        for (Node* node = place.parent->parent.get(); !node->isHead;) {
            place = {node, Partners::goesLeft(key, node->entry.first)};
            node = (place.addLeft ? node->left : node->right).get();
        }
        return place;
    }

    static Position& linkTo(Node* node) {
        Node* parent = node->parent.get();
        if (parent->isHead)
            return parent->parent;
        return parent->left.get() == node ? parent->left : parent->right;
    }

    /// Moves `node` down on its `Near` side.
    template <Link Near, Link Far>
    static void rotate(Node* node) {
        Node* riser = (node->*Far).get();
        node->*Far = riser->*Near;
        if (!(riser->*Near)->isHead)
            (riser->*Near)->parent = node;
        riser->parent = node->parent;
        linkTo(node) = riser;
        riser->*Near = node;
        node->parent = riser;
    }

    template <Link Near>
    static void rotateTowards(Map& map, Node* node) {
        if constexpr (Near == &Node::left)
            Partners::treeRotateLeft(map, node);
        else
            Partners::treeRotateRight(map, node);
    }

    template <Link Near>
    static void attach(Node* head, Node* parent, Node* node) {
        parent->*Near = node;
        if ((head->*Near).get() == parent)
            head->*Near = node;
    }

    /// Mends a red node under a red parent that hangs on the `Near` side; answers the node to look
    /// at next.
    template <Link Near, Link Far>
    static Node* mendRedPair(Map& map, Node* node) {
        Node* grandparent = node->parent->parent.get();
        grandparent->colour = NodeColour::red;
        if (isRed(grandparent->*Far)) {
            grandparent->left->colour = grandparent->right->colour = NodeColour::black;
            return grandparent;
        }
        if (node == (node->parent.get()->*Far).get()) {
            node = node->parent.get();
            rotateTowards<Near>(map, node);
        }
        node->parent->colour = NodeColour::black;
        rotateTowards<Far>(map, grandparent);
        return node;
    }

    /// Takes out a node with at most one child.
    static Gap unlink(Map& map, Node* node) {
        const Gap gap{(node->left->isHead ? node->right : node->left).get(), node->parent.get()};
        if (!gap.filler->isHead)
            gap.filler->parent = gap.parent;
        linkTo(node) = gap.filler;
        Node* head = map.head.get();
        if (head->left.get() == node)
            head->left = gap.filler->isHead ? gap.parent : outermost<&Node::left>(gap.filler);
        if (head->right.get() == node)
            head->right = gap.filler->isHead ? gap.parent : outermost<&Node::right>(gap.filler);
        return gap;
    }

    /// Takes out a node with two children. Nodes move and entries do not, so iterators stay valid.
    static Gap replaceBySuccessor(Node* node, Node* successor) {
        Gap gap{successor->right.get(), successor};
        node->left->parent = successor;
        successor->left = node->left;
        if (successor != node->right.get()) {
            gap.parent = successor->parent.get();
            if (!gap.filler->isHead)
                gap.filler->parent = gap.parent;
            gap.parent->left = gap.filler;
            successor->right = node->right;
            node->right->parent = successor;
        }
        linkTo(node) = successor;
        successor->parent = node->parent;
        std::swap(successor->colour, node->colour);
        return gap;
    }

    static void restoreBlackHeight(Map& map, Gap gap) {
        while (gap.filler != map.head->parent.get() && gap.filler->colour == NodeColour::black) {
            const bool balanced = gap.filler == gap.parent->left.get()
                                      ? borrowBlack<&Node::left, &Node::right>(map, gap.parent)
                                      : borrowBlack<&Node::right, &Node::left>(map, gap.parent);
            if (balanced)
                break;
            gap = {gap.parent, gap.parent->parent.get()};
        }
        gap.filler->colour = NodeColour::black;
    }

    /// The `Near` side of `parent` lacks a black node. Answers false when the other side had none
    /// to spare, which leaves the whole of `parent` one short.
    template <Link Near, Link Far>
    static bool borrowBlack(Map& map, Node* parent) {
        if (isRed(parent->*Far)) {
            (parent->*Far)->colour = NodeColour::black;
            parent->colour = NodeColour::red;
            rotateTowards<Near>(map, parent);
        }
        Node* sibling = (parent->*Far).get();
        if (sibling->isHead)
            return false;
        if (!isRed(sibling->left) && !isRed(sibling->right)) {
            sibling->colour = NodeColour::red;
            return false;
        }
        if (!isRed(sibling->*Far)) {
            (sibling->*Near)->colour = NodeColour::black;
            sibling->colour = NodeColour::red;
            rotateTowards<Far>(map, sibling);
            sibling = (parent->*Far).get();
        }
        sibling->colour = std::exchange(parent->colour, NodeColour::black);
        (sibling->*Far)->colour = NodeColour::black;
        rotateTowards<Near>(map, parent);
        return true;
    }
};

}  // namespace vantorel
