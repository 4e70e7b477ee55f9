/*
 * Runs random operations on the client containers and on their standard counterparts side by side,
 * then compares contents, sizes and return values. The random numbers come from a fixed seed, so a
 * failure repeats at the same step. Smaller tests cover what such a model can't show: equal keys,
 * growth figures, zeroed memory as an empty state, pool order and fatal errors. The fixture also
 * compares heap block counts, so a leak fails a test whose contents are right.
 */
#include "client/containers/client_deque.h"
#include "client/containers/client_list.h"
#include "client/containers/client_map.h"
#include "client/containers/client_vector.h"
#include "client/containers/object_pool.h"
#include "client/containers/records/records.h"
#include "client/containers/string_map.h"
#include "client/host/heap.h"

#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <map>
#include <random>

namespace vantorel {

// Explicit instantiation compiles the member functions of these four classes, including ones that
// no test calls, so a member that doesn't compile for such an element shows up here.
template class ClientMap<cstring, Ptr32<friendInfo>>;
template class ClientList<channelInfo>;
template class ClientVector<itemInfo>;
template class ClientDeque<Ptr32<giftInfo>>;

namespace {

constexpr int steps = 20000;

/// Fails a test that leaves blocks behind in the game heap.
class Containers : public testing::Test {
protected:
    // Runs after the test body, when its local containers are already destroyed, so a block above
    // the first count is a leak.
    void TearDown() override { EXPECT_EQ(gameHeapUse().blocks, blocksBefore_); }

    uint32_t below(size_t limit) { return static_cast<uint32_t>(random_() % limit); }
    // Only 300 different texts exist, so random inserts meet duplicates and random erases often
    // find their key.
    cstring anyText() { return wideString(std::to_string(below(300))); }

private:
    size_t blocksBefore_ = gameHeapUse().blocks;
    std::mt19937 random_{7};
};

/// The number of black nodes on every path down; fails where the tree's rules are broken.
template <class Node>
int blackHeight(const Node* node) {
    // The head doubles as the leaf below the tree, so it ends the recursion and counts as no black
    // node.
    if (node->isHead)
        return 0;
    for (const Node* child : {node->left.get(), node->right.get()}) {
        // The head stands in for many leaves and can't name all their parents, so it is exempt
        // from the parent check.
        EXPECT_TRUE(child->isHead || child->parent == node);
        EXPECT_FALSE(node->colour == NodeColour::red && child->colour == NodeColour::red);
    }
    const int height = blackHeight(node->left.get());
    EXPECT_EQ(height, blackHeight(node->right.get()));
    // A black node over two red ones without children gets 0 from both sides and returns 1.
    return height + (node->colour == NodeColour::black);
}

TEST_F(Containers, MapAgreesWithTheStandardOneAndStaysBalanced) {
    ClientMap<cstring, uint32_t> map;
    std::map<cstring, uint32_t> model;
    const auto sameEntry = [](const auto& a, const auto& b) {
        return a.first == b.first && a.second == b.second;
    };
    for (uint32_t step = 0; step < steps && !HasFailure(); ++step) {
        const cstring key = anyText();
        if (step % 5000 == 4999) {
            map.clear();
            model.clear();
        } else if (below(2)) {
            // A duplicate key must return false and keep its old value; the lookup below would
            // reveal an overwrite.
            EXPECT_EQ(map.insert(key, step).second, model.emplace(key, step).second);
        } else {
            EXPECT_EQ(map.erase(key), model.erase(key));
        }
        EXPECT_EQ(map.lookup(key), model.contains(key) ? model[key] : 0);
        EXPECT_EQ(map.size(), model.size());
        if (step % 16 == 0) {
            blackHeight(map.layout().head->parent.get());
            EXPECT_TRUE(std::equal(map.begin(), map.end(), model.begin(), model.end(), sameEntry));
            EXPECT_TRUE(std::equal(map.rbegin(), map.rend(), model.rbegin(), model.rend(), sameEntry));
        }
    }
}

TEST_F(Containers, EqualKeysKeepTheirOrderAndAreErasedTogether) {
    ClientMap<float, int> map;
    for (const auto& [key, value] : {std::pair{3.f, 1}, {5.f, 3}, {3.f, 2}, {1.f, 0}})
        map.insertEqual(key, value);
    int expected = 0;
    // Iterating a copy shows that copying keeps equal keys in order too: keys 1, 3, 3, 5 yield the
    // values 0 to 3.
    for (const auto& [key, value] : ClientMap(map))
        EXPECT_EQ(value, expected++);
    EXPECT_EQ(map.upper_bound(3)->first, 5);
    EXPECT_EQ(map.erase(3), 2u);
    EXPECT_EQ(map.erase(map.begin())->first, 5);
}

TEST_F(Containers, VectorAgreesWithTheStandardOne) {
    ClientVector<cstring> vector;
    std::vector<cstring> model;
    for (int step = 0; step < steps; ++step) {
        const uint32_t at = below(model.size() + 1);
        const uint32_t count = below(6);
        const cstring fresh = anyText();
        switch (below(5)) {
        case 0:
            vector.push_back(fresh);
            model.push_back(fresh);
            break;
        case 1:  // One of its own elements, which the insert moves.
            vector.insert(vector.begin() + at, count, vector.empty() ? fresh : vector.back());
            model.insert(model.begin() + at, count, model.empty() ? fresh : model.back());
            break;
        case 2:
            vector.erase(vector.begin() + at, vector.begin() + std::min(at + count, vector.size()));
            model.erase(model.begin() + at, model.begin() + std::min<ptrdiff_t>(at + count, ssize(model)));
            break;
        case 3:
            vector.resize(at + count, fresh);
            model.resize(at + count, fresh);
            break;
        default: vector = ClientVector(vector);
        }
        ASSERT_TRUE(std::ranges::equal(vector, model)) << step;
    }
}

TEST_F(Containers, VectorGrowsByHalf) {
    ClientVector<int> vector;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 14; ++i) {
        vector.push_back(i);
        if (capacities.empty() || capacities.back() != vector.capacity())
            capacities.push_back(vector.capacity());
    }
    // A full vector grows by half, rounded down, but at least to the size needed: 1 + 0 is raised
    // to 2, while 4 gives 6, 9 gives 13 and 13 gives 19.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 3, 4, 6, 9, 13, 19}));
    using Steps = VectorAlgorithms<int, void>;
    EXPECT_EQ(Steps::grownCapacity(700000000, 700000001), 1050000000u);
    // Half more would be 1500000000, beyond what 4-byte elements can reach in a 32-bit address
    // space, so the needed size is used as it is.
    EXPECT_EQ(Steps::grownCapacity(1000000000, 1000000001), 1000000001u);
}

TEST_F(Containers, ListAgreesWithTheStandardOne) {
    ClientList<stdStringValue> list;
    std::list<stdStringValue> model;
    for (int step = 0; step < steps / 4; ++step) {
        const uint32_t at = below(model.size() + 1);
        if (at < model.size() && below(2)) {
            list.erase(std::next(list.begin(), at));
            model.erase(std::next(model.begin(), at));
        } else {
            const std::string text(below(40), static_cast<char>('a' + step % 26));
            EXPECT_EQ(*list.insert(std::next(list.begin(), at), text), text);
            model.insert(std::next(model.begin(), at), text);
        }
        ASSERT_EQ(list.size(), model.size());
        ASSERT_TRUE(std::equal(list.rbegin(), list.rend(), model.rbegin(), model.rend()));
    }
}

TEST_F(Containers, DequeAgreesWithTheStandardOneWhileItWrapsAndGrows) {
    ClientDeque<int> deque;
    std::deque<int> model;
    for (int step = 0; step < steps; ++step) {
        // Of 100 choices 52 push, 43 pop the front and 5 pop the back, so the deque grows slowly
        // while its front keeps moving on, which makes the ring wrap.
        const uint32_t choice = below(100);
        if (choice < 52 || model.empty()) {
            deque.push_back(step);
            model.push_back(step);
        } else if (choice < 95) {
            deque.pop_front();
            model.pop_front();
        } else {
            deque.pop_back();
            model.pop_back();
        }
        ASSERT_TRUE(std::ranges::equal(deque, model)) << step;
    }
}

TEST_F(Containers, ZeroBytesAreEmptyValues) {
    struct Owner {
        ClientMap<int, cstring> map;
        ClientList<int> list;
        ClientVector<int> vector;
        cstring wide;
        stdStringValue narrow;
    };
    // No constructor runs on this memory: the members must read zero bytes as empty, and the
    // writes below must build what they need from that state.
    auto* owner = static_cast<Owner*>(allocateCleared(1, sizeof(Owner)));
    EXPECT_TRUE(owner->map.begin() == owner->map.end() && !owner->map.contains(1));
    EXPECT_TRUE(owner->list.begin() == owner->list.end());
    EXPECT_TRUE(owner->wide == u"" && owner->narrow == "");
    owner->map[1] = u"one";
    owner->list.push_back(2);
    owner->vector.push_back(3);
    owner->narrow = "four";
    EXPECT_EQ(owner->map.lookup(1), u"one");
    EXPECT_EQ(owner->list.back() + owner->vector.back(), 5);
    gameDelete(owner);
}

TEST_F(Containers, PoolHandsOutItsRecordsInTurn) {
    Ptr32<itemInfo> array{};
    ClientDeque<Ptr32<itemInfo>> freeList;
    objectPool pool(array, freeList);
    pool.init();
    itemInfo* first = pool.take();
    ASSERT_EQ(first, array.get());
    first->name = u"Kart";
    pool.giveBack(*first);
    // The returned record joined the back of the free list, so the others come out first and it
    // comes last.
    for (uint32_t i = 1; i < itemInfo::poolSize; ++i)
        EXPECT_EQ(pool.take(), first + i);
    EXPECT_EQ(pool.take(), first);
    EXPECT_TRUE(first->name.empty());
    EXPECT_EQ(pool.take(), nullptr);
    pool.reset();
    EXPECT_EQ(pool.freeCount(), itemInfo::poolSize);
    pool.release();
    EXPECT_EQ(pool.take(), nullptr);
}

TEST(ContainerErrors, EndTheProgramWithTheirType) {
    ClientMap<int, int> map;
    EXPECT_EXIT(map.erase(map.end()), testing::ExitedWithCode(3), "out_of_range");
    // The forced size exists only in the child process that EXPECT_EXIT starts; the map here stays
    // empty and valid for its destructor.
    EXPECT_EXIT((map.layout().size = 536870910, map.insert(1, 1)), testing::ExitedWithCode(3),
                "length_error");
    EXPECT_EXIT(ClientVector<int>().reserve(1u << 30), testing::ExitedWithCode(3), "length_error");
}

}  // namespace
}  // namespace vantorel
