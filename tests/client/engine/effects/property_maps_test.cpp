/*
 * Checks how the client's ordered maps take in entries. The first test calls two insert functions
 * bound to fixed client addresses, one keyed by floats and one by strings, and compares the game
 * heap's block count before and after the maps live. The second feeds property text through
 * replaceEntries, then runs an entry constructor on raw memory. Both rest on one rule: a key that
 * is already present keeps its first value.
 */
#include "client/containers/string_map.h"
#include "client/engine/effects/property_map.h"
#include "client/host/calls.h"
#include "client/host/heap.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

// The record an insert fills and returns by reference. `position` is the node that holds the key,
// whether new or already there; `inserted` tells the two apart.
template <class Key, class Value>
struct Inserted {
    Ptr32<mapNode<Key, Value>> position;
    bool inserted;
};

template <class Key, class Value>
using InsertUnique = Inserted<Key, Value>&(ClientMap<Key, Value>&, Inserted<Key, Value>&,
                                           const MapEntry<Key, Value>&);

using LevelValue = std::array<uint32_t, 2>;
constexpr ClientFunction<0x5c4450, InsertUnique<float, LevelValue>> insertLevel;
constexpr ClientFunction<0x5c39e0, InsertUnique<stdStringValue, threeStrings>> insertProperty;

TEST(EffectMaps, InsertKeepsTheFirstValueOfAKeyAndTheKeysInOrder) {
    // Taken outside the inner scope, so that both maps are destroyed before the second count and a
    // node they kept would show up.
    const size_t blocks = gameHeapUse().blocks;
    {
        ClientMap<float, LevelValue> levels;
        Inserted<float, LevelValue> result{};
        for (const float key : {3.f, 1.f, 2.f}) {
            EXPECT_EQ(&insertLevel(levels, result, {key, {uint32_t(key), 0}}), &result);
            EXPECT_TRUE(result.inserted);
            EXPECT_EQ(result.position->entry.first, key);
        }
        // The refused {99, 99} must leave the node as it was: the walk below still reads 2 under
        // key 2.
        const auto first = result.position;
        insertLevel(levels, result, {2.f, {99, 99}});
        EXPECT_FALSE(result.inserted);
        EXPECT_EQ(result.position, first);

        std::vector<std::pair<float, uint32_t>> seen;
        for (const auto& [key, value] : levels)
            seen.emplace_back(key, value[0]);
        EXPECT_EQ(seen, (std::vector<std::pair<float, uint32_t>>{{1.f, 1}, {2.f, 2}, {3.f, 3}}));

        StringMap properties;
        Inserted<stdStringValue, threeStrings> named{};
        // The size is read before each insert, so "b" gets frame 0, "a" gets 1, and the second "b"
        // offers 2 and is refused.
        for (const char* key : {"b", "a", "b"})
            insertProperty(properties, named, {key, {.frame = int32_t(properties.size())}});
        EXPECT_FALSE(named.inserted);
        EXPECT_EQ(named.position->entry.second.frame, 0);
        ASSERT_EQ(properties.size(), 2u);
        EXPECT_EQ(properties.begin()->first.view(), "a");
    }
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(EffectMaps, ARepeatedLineOfAPartsPropertiesDoesNotCutOffTheLinesAfterIt) {
    StringMap properties;
    replaceEntries(properties, "Flame", 3, "Alpha 0.5\r\nAlpha 0.5\r\nZWrite 1");
    std::vector<std::string> keys;
    for (const auto& [key, entry] : properties)
        keys.emplace_back(key.view());
    EXPECT_EQ(keys, (std::vector<std::string>{"3 Flame Alpha", "3 Flame ZWrite"}));

    constexpr ClientFunction<0x5c37f0, threeStrings*(threeStrings*)> constructEntry;
    alignas(threeStrings) std::array<uint8_t, sizeof(threeStrings)> bytes;
    // The filler makes the three strings garbage, so they can only be empty afterwards if the
    // constructor sets them up.
    bytes.fill(0xcd);
    auto* entry = reinterpret_cast<threeStrings*>(bytes.data());
    entry->frame = 7;
    EXPECT_EQ(constructEntry(entry), entry);
    EXPECT_EQ(entry->frame, 7) << "the frame is the caller's to set";
    EXPECT_TRUE(entry->part.empty() && entry->property.empty() && entry->value.empty());
}

}  // namespace
}  // namespace vantorel
