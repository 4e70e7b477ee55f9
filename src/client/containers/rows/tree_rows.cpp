#include "client/containers/records/room_records.h"
#include "client/containers/rows/pooled_records.h"
#include "client/containers/string_map.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support_rows.h"

#include <cstring>

namespace vantorel {
namespace {

/// Where the operations of one map type stand; 0 for those it lacks.
struct TreeAddresses {
    Address constructor, destructor, init, buyHead, buyNode, insertAt, eraseOne, eraseRange, clear, destroy;
    Address freeSubtree, next, previous, rotateLeft, rotateRight;
    Address insert = 0, lowerBound = 0, find = 0, deleteValues = 0, destroyEntry = 0;
    Address upperBound = 0, eraseKey = 0;
};

// clang-format off
constexpr TreeAddresses channelUsers{
    0x50b5d0, 0x506c00, 0x50e3e0, 0x50ee50, 0x50e4c0, 0x50d190, 0x50b780, 0x50e310, 0x50bd00, 0x50d640, 0x50d140,
    0x510530, 0x510470, 0x50d4e0, 0x50d590, 0x50b5f0, 0x50e450, 0x50bd60, 0x510ad0};
constexpr TreeAddresses ownedItems{
    0x50bfa0, 0x506c40, 0x50e9f0, 0x50fc20, 0x51fc40, 0x51e6e0, 0x50f6a0, 0x50e920, 0x50bfc0, 0x50dae0, 0x50da90,
    0x5103e0, 0x520c10, 0x5106f0, 0x5107a0, 0x51d350, 0x50ea60, 0x50c020, 0x510b40};
constexpr TreeAddresses gifts{
    0x50c0b0, 0x506c60, 0x50eba0, 0x5102c0, 0x51fd80, 0x51ea30, 0x50fd40, 0x50ead0, 0x50c0d0, 0x50dbb0, 0x50db60,
    0x5109b0, 0x520cd0, 0x510850, 0x510900, 0x51d4e0, 0x51fd10, 0x51d670, 0x510c40};
constexpr TreeAddresses roomMembers{
    0x50bdf0, 0x506c20, 0x50e660, 0x50f580, 0x50e830, 0x50d6c0, 0x50ef70, 0x50e590, 0x50f520, 0x50da10, 0x510680,
    0x510a40, 0x5105c0, 0x50e6d0, 0x50e780, 0, 0x51fbd0, 0x51d2c0, 0, 0x510df0, 0x520ba0, 0x51d200};
constexpr TreeAddresses clanMembersByName{
    0x533850, 0x528e00, 0x53c670, 0x53eaf0, 0x53c750, 0x538210, 0x533a90, 0x53c5a0, 0x534040, 0x5386c0, 0x5381a0,
    0x53fb80, 0x53fac0, 0x538560, 0x538610, 0x533870, 0x53c6e0, 0x5340a0, 0x540580, 0x540a10};
constexpr TreeAddresses boardPosts{
    0x5342e0, 0x528e60, 0x53ca30, 0x53ec10, 0x53cb10, 0x538bf0, 0x5344a0, 0x53c960, 0x534a50, 0x5390a0, 0x538b80,
    0x53fe20, 0x53fd60, 0x538f40, 0x538ff0, 0x534300, 0x53caa0, 0x534ab0, 0x540680, 0x540a30};
constexpr TreeAddresses friends{
    0x534d40, 0x528de0, 0x53cdf0, 0x53ed30, 0x53ced0, 0x5395b0, 0x534ef0, 0x53cd20, 0x535470, 0x539a60, 0x539560,
    0x53fa30, 0x53f970, 0x539900, 0x5399b0, 0x534d60, 0x53ce60, 0x5354d0, 0x5403f0};
constexpr TreeAddresses clanPoints{
    0x535560, 0x528e20, 0x53d070, 0x53ee50, 0x53d0e0, 0x539b30, 0x535710, 0x53cfa0, 0x535c90, 0x539fe0, 0x539ae0,
    0x53fcd0, 0x53fc10, 0x539e80, 0x539f30, 0x535580};
constexpr TreeAddresses mail{
    0x535e90, 0x528e40, 0x53d390, 0x53ef70, 0x53d400, 0x53a510, 0x536050, 0x53d2c0, 0x536600, 0x53a9c0, 0x53a4a0,
    0x5400c0, 0x540000, 0x53a860, 0x53a910, 0x535eb0, 0, 0, 0x5408a0, 0x540a50};
constexpr TreeAddresses joinRequests{
    0x536800, 0x528e80, 0x53d6e0, 0x53f090, 0x53d7c0, 0x53aef0, 0x5369c0, 0x53d610, 0x536f70, 0x53b3a0, 0x53ae80,
    0x53ff70, 0x53feb0, 0x53b240, 0x53b2f0, 0x536820, 0x53d750, 0x536fd0, 0x540790, 0x540a70};
constexpr TreeAddresses clanList{
    0x537210, 0x528ea0, 0x53daa0, 0x53f1b0, 0x53db80, 0x53b8b0, 0x5373c0, 0x53d9d0, 0x537940, 0x53bd60, 0x53b860,
    0x540210, 0x540150, 0x53bc00, 0x53bcb0, 0x537230, 0x53db10, 0x5379a0, 0x540910};
constexpr TreeAddresses clansBySize{
    0x537a30, 0x528ec0, 0x53dd20, 0x53f850, 0x53def0, 0x53be30, 0x53f2d0, 0x53dc50, 0x537c10, 0x53c180, 0x53bde0,
    0x540360, 0x5402a0, 0x53dd90, 0x53de40};
constexpr TreeAddresses effectStrings{
    0x5be210, 0x5be230, 0x5c5370, 0x5c61a0, 0x5c5450, 0x5c4700, 0x5c3b80, 0x5c52a0, 0x5c6140, 0x5c4bd0, 0x5c6d00,
    0x5c6be0, 0, 0x5c4a70, 0x5c4b20, 0, 0x5c53e0, 0x5c4190, 0, 0x5c6df0};
constexpr TreeAddresses effectParts{
    0, 0x5bf860, 0, 0x5c68a0, 0x5c6060, 0x5c4ed0, 0x5c62c0, 0x5c5dc0, 0x5c6840, 0x5c5220, 0x5c6d70,
    0x5c6a80, 0x5c69c0, 0x5c5f00, 0x5c5fb0};
// clang-format on

constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
constexpr ClientFunction<0x6786a0, void*(void*)> roomMemberDestructor;
constexpr ClientFunction<0x5c32d0, threeStrings*(threeStrings*)> threeStringsDestructorAt;
constexpr ClientFunction<0x53c400, decltype(cstring_less)> cstringLess;
constexpr ClientFunction<0x533a10, decltype(cstringCompare)> cstringCompareTo;
constexpr ClientFunction<0x5c6e50, decltype(stdStringCompare)> stringCompare;
constexpr ClientFunction<0x6787d0, void*(void*, const void*)> roomMemberCopy;
constexpr ClientFunction<0x5c6c80, void*(void*, const void*)> stringEntryCopy;

/// Allocates a node with the client's operator new and links it; null when the allocation answers null.
template <class Node>
Node* linkedNode(Node* left, Node* parent, Node* right) {
    auto* node = static_cast<Node*>(clientNew(sizeof(Node)));
    if (node) {
        node->left = left;
        node->parent = parent;
        node->right = right;
    }
    return node;
}

template <class Node>
Node* finished(Node* node, NodeColour colour) {
    node->colour = colour;
    node->isHead = false;
    return node;
}

/// The node maker of the maps whose value is a key word and a mapped word.
template <class Key, class Value>
mapNode<Key, Value>* treeBuyPair(mapValue<Key, Value>&, mapNode<Key, Value>* left,
                                 mapNode<Key, Value>* parent, mapNode<Key, Value>* right,
                                 const MapEntry<Key, Value>& entry, NodeColour colour) {
    static_assert(sizeof(Key) == 4 && sizeof(Value) == 4 && std::is_trivially_copyable_v<Value>);
    auto* node = linkedNode(left, parent, right);
    if (!node)
        return nullptr;
    std::memcpy(&node->entry.first, &entry.first, sizeof(Key));
    node->entry.second = entry.second;
    return finished(node, colour);
}

/// The node maker of the maps keyed by a string: the key becomes a new reference to the value's.
template <class Value>
mapNode<cstring, Value>* treeBuyNamed(mapValue<cstring, Value>&, mapNode<cstring, Value>* left,
                                      mapNode<cstring, Value>* parent, mapNode<cstring, Value>* right,
                                      const MapEntry<cstring, Value>& entry, NodeColour colour) {
    auto* node = linkedNode(left, parent, right);
    if (!node)
        return nullptr;
    assignString(holdSharedEmpty(node->entry.first), entry.first);
    node->entry.second = entry.second;
    return finished(node, colour);
}

/// The room entries' node maker: the key, then the member built by its copy constructor.
mapNode<int32_t, roomMember>* treeBuyKeyed(mapValue<int32_t, roomMember>&, mapNode<int32_t, roomMember>* left,
                                           mapNode<int32_t, roomMember>* parent,
                                           mapNode<int32_t, roomMember>* right,
                                           const MapEntry<int32_t, roomMember>& entry, NodeColour colour) {
    auto* node = linkedNode(left, parent, right);
    if (!node)
        return nullptr;
    node->entry.first = entry.first;
    roomMemberCopy(&node->entry.second, &entry.second);
    return finished(node, colour);
}

/// The string entries' node maker: the whole entry built by the client's pair copy.
mapNode<stdStringValue, threeStrings>*
treeBuyCopy(mapValue<stdStringValue, threeStrings>&, mapNode<stdStringValue, threeStrings>* left,
            mapNode<stdStringValue, threeStrings>* parent, mapNode<stdStringValue, threeStrings>* right,
            const MapEntry<stdStringValue, threeStrings>& entry, NodeColour colour) {
    auto* node = linkedNode(left, parent, right);
    if (!node)
        return nullptr;
    stringEntryCopy(&node->entry, &entry);
    return finished(node, colour);
}

/// The effect parts' node maker: the float key and the two words, copied word by word.
mapNode<float, std::array<uint32_t, 2>>*
treeBuyPlain(mapValue<float, std::array<uint32_t, 2>>&, mapNode<float, std::array<uint32_t, 2>>* left,
             mapNode<float, std::array<uint32_t, 2>>* parent, mapNode<float, std::array<uint32_t, 2>>* right,
             const MapEntry<float, std::array<uint32_t, 2>>& entry, NodeColour colour) {
    auto* node = linkedNode(left, parent, right);
    if (!node)
        return nullptr;
    std::memcpy(&node->entry, &entry, sizeof entry);
    return finished(node, colour);
}

/// A kind of entry, with the row names that differ between kinds. A null name is an operation
/// whose instance is registered below under a name of its own.
template <class K, class V>
struct EntryKind {
    using Key = K;
    using Value = V;
    static constexpr auto buyNode = "tree_buy_pair", freeSubtree = "tree_erase", insert = "map_insert",
                          lowerBound = "tree_lower_bound", find = "map_find",
                          deleteValues = "delete_map_values", destroyEntry = "member_call";

    static bool keyLess(const K& a, const K& b) { return a < b; }
    static bool goesLeft(const K& key, const K& nodeKey) { return key < nodeKey; }

    // What the erase of one node, the subtree free and the type's own destructor row release of a node,
    // `Destructor` being that row's address. Plain entries hold nothing to release.
    template <Address Destructor, class Node>
    static void releaseErased(Node&) {
        static_assert(std::is_trivially_destructible_v<MapEntry<K, V>>);
    }
    template <Address Destructor, class Node>
    static void releaseFreed(Node&) {
        static_assert(std::is_trivially_destructible_v<MapEntry<K, V>>);
    }
    template <class Node>
    static uintptr_t destroyNode(Node&) {
        static_assert(std::is_trivially_destructible_v<MapEntry<K, V>>);
        return 0;
    }
};

/// Keyed by a string, which the erase of a node releases itself and the subtree free through the
/// type's `stringDestructorAt`.
template <class V>
struct NamedKind : EntryKind<cstring, V> {
    static constexpr auto buyNode = "tree_buy_named", freeSubtree = "tree_erase_with",
                          insert = "map_insert_by", lowerBound = "tree_lower_bound_by", find = "map_find_by",
                          destroyEntry = "string_destructor_at";

    static bool keyLess(const cstring& a, const cstring& b) { return cstringLess(a, b); }
    /// The insert's descent compares three ways.
    static bool goesLeft(const cstring& key, const cstring& nodeKey) {
        return cstringCompareTo(key, nodeKey) < 0;
    }

    template <Address Destructor, class Node>
    static void releaseErased(Node& node) {
        releaseString(node.entry.first);
    }
    template <Address Destructor, class Node>
    static void releaseFreed(Node& node) {
        ClientFunction<Destructor, Address(Node&)>()(node);
    }
    /// `stringDestructorAt`.
    template <class Node>
    static Address destroyNode(Node& node) {
        return releaseString(node.entry.first);
    }
};

using IntPairs = EntryKind<int32_t, Ptr32<DeletableObject>>;
using FloatPairs = EntryKind<float, uint32_t>;
using NamedPairs = NamedKind<Ptr32<DeletableObject>>;

struct JoinRequestPairs : NamedKind<Ptr32<clanJoinUser>> {
    /// Registered under its own instance name, `deleteMapValuesWith`.
    static constexpr const char* deleteValues = nullptr;
};

struct FloatTriples : EntryKind<float, std::array<uint32_t, 2>> {
    static constexpr const char* buyNode = nullptr;
};

/// The erase of a node destroys the member itself; the subtree free goes through the type's `memberCall`.
struct RoomEntries : EntryKind<int32_t, roomMember> {
    static constexpr const char* buyNode = nullptr;
    static constexpr auto freeSubtree = "erase_room_entry_tree";

    template <Address Destructor, class Node>
    static void releaseErased(Node& node) {
        roomMemberDestructor(&node.entry.second);
    }
    template <Address Destructor, class Node>
    static void releaseFreed(Node& node) {
        ClientFunction<Destructor, uintptr_t(Node&)>()(node);
    }
    /// `memberCall`: answers what the member's destructor answers.
    template <class Node>
    static uintptr_t destroyNode(Node& node) {
        return reinterpret_cast<uintptr_t>(roomMemberDestructor(&node.entry.second));
    }
};

/// Both the erase of a node and the subtree free destroy it with the type's `pairDestructor`.
struct StringEntries : EntryKind<stdStringValue, threeStrings> {
    static constexpr const char *buyNode = nullptr, *lowerBound = nullptr, *find = nullptr;
    static constexpr auto freeSubtree = "tree_erase_with", destroyEntry = "pair_destructor";

    static bool keyLess(const stdStringValue& a, const stdStringValue& b) { return stringCompare(a, b) < 0; }
    static bool goesLeft(const stdStringValue& key, const stdStringValue& nodeKey) {
        return keyLess(key, nodeKey);
    }

    template <Address Destructor, class Node>
    static void releaseErased(Node& node) {
        ClientFunction<Destructor, uintptr_t(Node&)>()(node);
    }
    template <Address Destructor, class Node>
    static void releaseFreed(Node& node) {
        releaseErased<Destructor>(node);
    }
    /// `pairDestructor`: the texts, then the key.
    template <class Node>
    static uintptr_t destroyNode(Node& node) {
        threeStringsDestructorAt(&node.entry.second);
        tidyString(node.entry.first, true, 0);
        return 0;
    }
};

static_assert(sizeof(mapNode<int32_t, uint32_t>) == 24 && sizeof(mapNode<int32_t, roomMember>) == 76 &&
              sizeof(mapNode<stdStringValue, threeStrings>) == 132);

template <class Kind, TreeAddresses At>
struct RegisteredTree : TreeAlgorithms<typename Kind::Key, typename Kind::Value, RegisteredTree<Kind, At>> {
    using Key = typename Kind::Key;
    using Value = typename Kind::Value;
    using Own = TreeAlgorithms<Key, Value, RegisteredTree>;
    using Node = typename Own::Node;

    static constexpr Partner<At.init, decltype(Own::treeInit)> treeInit{};
    static constexpr Partner<At.buyHead, decltype(Own::treeBuyHead)> treeBuyHead{};
    static constexpr Partner<At.buyNode, decltype(Own::treeBuyNode)> treeBuyNode{};
    static constexpr Partner<At.insertAt, decltype(Own::treeInsert)> treeInsert{};
    static constexpr Partner<At.eraseOne, decltype(Own::treeEraseOne)> treeEraseOne{};
    static constexpr Partner<At.eraseRange, decltype(Own::mapEraseRange)> mapEraseRange{};
    static constexpr Partner<At.clear, decltype(Own::mapClear)> mapClear{};
    static constexpr Partner<At.freeSubtree, decltype(Own::treeErase)> treeErase{};
    static constexpr Partner<At.next, decltype(Own::treeNext)> treeNext{};
    static constexpr Partner<At.previous, decltype(Own::treePrevious)> treePrevious{};
    static constexpr Partner<At.rotateLeft, decltype(Own::treeRotateLeft)> treeRotateLeft{};
    static constexpr Partner<At.rotateRight, decltype(Own::treeRotateRight)> treeRotateRight{};
    static constexpr Partner<At.lowerBound, decltype(Own::treeLowerBound)> treeLowerBound{};
    static constexpr Partner<At.upperBound, decltype(Own::treeUpperBound)> treeUpperBound{};

    static bool keyLess(const Key& a, const Key& b) { return Kind::keyLess(a, b); }

    static void* newBlock(uint32_t size) { return clientNew(size); }
    static void deleteBlock(void* block) { clientDelete(block); }
    static void lengthError() { throwTooLong<data::mapTooLong>(); }
    static void invalidIterator() { throwInvalidPosition<data::invalidMapIterator>(); }
    static bool goesLeft(const Key& key, const Key& nodeKey) { return Kind::goesLeft(key, nodeKey); }
    static void releaseErased(Node& node) { Kind::template releaseErased<At.destroyEntry>(node); }
    static void releaseFreed(Node& node) { Kind::template releaseFreed<At.destroyEntry>(node); }

    static mapValue<Key, Value>& callReturnSelf(mapValue<Key, Value>& map) {
        treeInit(map);
        return map;
    }

    static uint32_t deleteMapValues(Node* first, Node* last, uint32_t functor) {
        for (Ptr32<Node> position = first; position != last; treeNext(position))
            discard(position->entry.second);
        return functor;
    }

    static auto destroyEntry(Node& node) { return Kind::destroyNode(node); }
};

template <class Kind, TreeAddresses At>
using TreeOf = RegisteredTree<Kind, At>;

using RoomTree = TreeOf<RoomEntries, roomMembers>;
using JoinRequestTree = TreeOf<JoinRequestPairs, joinRequests>;
using EffectStringTree = TreeOf<StringEntries, effectStrings>;
using EffectPartTree = TreeOf<FloatTriples, effectParts>;

constexpr auto treeLowerBoundCompare = EffectStringTree::Own::treeLowerBound;
constexpr auto mapFindCompare = EffectStringTree::Own::mapFind;
/// The step back of the property map's insert.
constexpr auto treeDecrement81 = EffectStringTree::Own::treePrevious;
/// Destroys and frees each join request by hand: they have no virtual table.
constexpr auto deleteMapValuesWith = JoinRequestTree::deleteMapValues;

/// The first code bytes of the client's map functions, by row name, with blanks as the client's tables have
/// them.
const char* treePrologue(std::string_view name, Address address) {
    constexpr Address channelUsersInsert = 0x50d190, roomMembersInit = 0x50e660, effectPartsErase = 0x5c6d70;
    if (address == channelUsersInsert)
        return "558bec6aff";
    if (address == roomMembersInit || address == effectPartsErase)
        return "55 8bec 83ec08";
    constexpr NamedPrologue prologues[] = {
        {"tree_next", "55 8bec 83ec0c"},
        {"tree_previous", "55 8bec 83ec14"},
        {"tree_rotate_left", "55 8bec 83ec10"},
        {"tree_rotate_right", "55 8bec 83ec0c"},
        {"tree_lower_bound", "55 8bec 83ec0c"},
        {"tree_lower_bound_by", "558bec83ec1c"},
        {"map_find", "558bec83ec2c"},
        {"map_find_by", "558bec83ec40"},
        {"map_insert", "558bec83ec4c"},
        {"map_insert_by", "558bec83ec60"},
        {"tree_insert", "55 8bec 6aff"},
        {"tree_erase_one", "55 8bec 6aff"},
        {"map_erase_range", "55 8bec 83ec3c"},
        {"map_clear", "558bec83ec0c"},
        {"map_destroy", "558bec83ec4c"},
        {"tree_init", "558bec83ec08"},
        {"tree_erase", "558bec83ec08"},
        {"tree_erase_with", "558bec83ec08"},
        {"erase_room_entry_tree", "55 8bec 83ec08"},
        {"tree_buy_head", "55 8bec 6aff"},
        {"tree_buy_pair", "55 8bec 6aff"},
        {"tree_buy_named", "55 8bec 6aff"},
        {"delete_map_values", "558bec83ec18"},
        {"call_return_self", "558bec83ec1c"},
        {"forward", "558bec83ec4c"},
        {"member_call", "55 8bec 83ec08"},
        {"pair_destructor", "55 8bec 6aff"},
        {"string_destructor_at", "558bec83ec1c"},
        {"init_ignoring_2", "55 8b ec 83 ec 18"},
        {"tree_decrement_81", "55 8b ec 83 ec 14"},
        {"copy_three_strings", "55 8b ec 6a ff"},
        {"string_lookup_5c2c00", "55 8b ec 6a ff 68 52 ea 69 00"},
    };
    return prologueNamed(prologues, name);
}

template <class Result, class... Args>
void addTreeRow(Rows& rows, const char* name, Result (*host)(Args...),
                std::initializer_list<Address> addresses) {
    addAt(rows, name, host, addresses, treePrologue);
}

/// Registers an operation of the family unless its instance bears a name of its own.
template <class Host>
void addShared(Rows& rows, const char* name, Host host, Address address) {
    if (name != nullptr)
        addTreeRow(rows, name, host, {address});
}

/// The subtree free of a map type: of named pairs, of room entries, of 12-byte values or of 8-byte values.
template <class Kind, class Own>
void addSubtreeFree(Rows& rows, Address address) {
    if constexpr (std::is_same_v<typename Kind::Key, cstring>) {
        constexpr auto treeEraseWith = Own::treeErase;
        addTreeRow(rows, Kind::freeSubtree, treeEraseWith, {address});
    } else if constexpr (std::is_same_v<Kind, RoomEntries>) {
        constexpr auto eraseRoomEntryTree = Own::treeErase;
        addTreeRow(rows, Kind::freeSubtree, eraseRoomEntryTree, {address});
    } else if constexpr (sizeof(typename Own::Entry) == 12) {
        constexpr auto treeEraseAt = Own::treeErase;
        addTreeRow(rows, Kind::freeSubtree, treeEraseAt, {address});
    } else {
        addTreeRow(rows, Kind::freeSubtree, Own::treeErase, {address});
    }
}

template <class Kind, TreeAddresses At>
void addTree(Rows& rows) {
    using Tree = TreeOf<Kind, At>;
    using Own = typename Tree::Own;
    addTreeRow(rows, "call_return_self", Tree::callReturnSelf, {At.constructor});
    addTreeRow(rows, "forward", forwardTo<At.destroy>, {At.destructor});
    addTreeRow(rows, "tree_init", Own::treeInit, {At.init});
    addTreeRow(rows, "tree_buy_head", Own::treeBuyHead, {At.buyHead});
    if constexpr (std::is_same_v<typename Kind::Key, cstring>)
        addShared(rows, Kind::buyNode, treeBuyNamed<typename Kind::Value>, At.buyNode);
    else if constexpr (sizeof(typename Own::Entry) == 8)
        addShared(rows, Kind::buyNode, treeBuyPair<typename Kind::Key, typename Kind::Value>, At.buyNode);
    addTreeRow(rows, "tree_insert", Own::treeInsert, {At.insertAt});
    addTreeRow(rows, "tree_erase_one", Own::treeEraseOne, {At.eraseOne});
    addTreeRow(rows, "map_erase_range", Own::mapEraseRange, {At.eraseRange});
    addTreeRow(rows, "map_clear", Own::mapClear, {At.clear});
    addTreeRow(rows, "map_destroy", Own::mapDestroy, {At.destroy});
    addSubtreeFree<Kind, Own>(rows, At.freeSubtree);
    addTreeRow(rows, "tree_next", Own::treeNext, {At.next});
    addTreeRow(rows, "tree_previous", Own::treePrevious, {At.previous});
    addTreeRow(rows, "tree_rotate_left", Own::treeRotateLeft, {At.rotateLeft});
    addTreeRow(rows, "tree_rotate_right", Own::treeRotateRight, {At.rotateRight});
    if constexpr (std::is_same_v<typename Kind::Key, cstring>) {
        constexpr auto mapInsertBy = Own::mapInsert;
        constexpr auto treeLowerBoundBy = Own::treeLowerBound;
        constexpr auto mapFindBy = Own::mapFind;
        addTreeRow(rows, Kind::insert, mapInsertBy, {At.insert});
        addShared(rows, Kind::lowerBound, treeLowerBoundBy, At.lowerBound);
        addShared(rows, Kind::find, mapFindBy, At.find);
    } else {
        addTreeRow(rows, Kind::insert, Own::mapInsert, {At.insert});
        addShared(rows, Kind::lowerBound, Own::treeLowerBound, At.lowerBound);
        addShared(rows, Kind::find, Own::mapFind, At.find);
    }
    addTreeRow(rows, Kind::destroyEntry, Tree::destroyEntry, {At.destroyEntry});
    if constexpr (At.deleteValues != 0)
        addShared(rows, Kind::deleteValues, Tree::deleteMapValues, At.deleteValues);
    if constexpr (At.eraseKey != 0) {
        addTreeRow(rows, "tree_upper_bound", Own::treeUpperBound, {At.upperBound});
        addTreeRow(rows, "map_erase_key", Own::mapEraseKey, {At.eraseKey});
    }
}

/// The key is handed over: it is destroyed here.
stdStringValue& stringLookupByValue(const StringMap& map, stdStringValue& result, stdStringValue& part,
                                    int32_t frame) {
    copyInPlace(result, stringLookup(map, part, frame));
    part.tidy();
    return result;
}

constexpr ClientFunction<0x472780, decltype(stringAssign)> assignString;

/// Builds a record of three strings as a copy of another: each string is made empty, then assigned.
threeStrings& copyThreeStrings(threeStrings& record, const threeStrings& source) {
    record.frame = source.frame;
    for (stdStringValue threeStrings::*text :
         {&threeStrings::part, &threeStrings::property, &threeStrings::value}) {
        tidyString(record.*text, false, 0);
        assignString(record.*text, source.*text, 0, stdStringValue::npos);
    }
    return record;
}

/// Builds a string map's entry, key and three texts, as a copy of another.
StringMap::value_type& namedValueCopy(StringMap::value_type& destination,
                                      const StringMap::value_type& source) {
    constexpr ClientFunction<0x5c4610, decltype(copyThreeStrings)> copyStrings;
    auto& key = const_cast<stdStringValue&>(destination.first);
    tidyString(key, false, 0);
    assignString(key, source.first, 0, stdStringValue::npos);
    copyStrings(destination.second, source.second);
    return destination;
}

/// Tidies the three texts, the last first. The client's destructor answers 0.
threeStrings* threeStringsDestructor(threeStrings* strings) {
    tidyString(strings->value, true, 0);
    tidyString(strings->property, true, 0);
    tidyString(strings->part, true, 0);
    return nullptr;
}

}  // namespace

void addTreeRows(Rows& rows) {
    addTree<IntPairs, channelUsers>(rows);
    addTree<IntPairs, ownedItems>(rows);
    addTree<IntPairs, gifts>(rows);
    addTree<RoomEntries, roomMembers>(rows);
    addTree<NamedPairs, clanMembersByName>(rows);
    addTree<NamedPairs, boardPosts>(rows);
    addTree<IntPairs, friends>(rows);
    addTree<IntPairs, clanPoints>(rows);
    addTree<NamedPairs, mail>(rows);
    addTree<JoinRequestPairs, joinRequests>(rows);
    addTree<IntPairs, clanList>(rows);
    addTree<FloatPairs, clansBySize>(rows);
    addTree<StringEntries, effectStrings>(rows);
    addTree<FloatTriples, effectParts>(rows);
    addTreeRow(rows, "tree_buy_plain", treeBuyPlain, {effectParts.buyNode});
    addTreeRow(rows, "tree_buy_keyed", treeBuyKeyed, {roomMembers.buyNode});
    addTreeRow(rows, "tree_buy_copy", treeBuyCopy, {effectStrings.buyNode});
    addTreeRow(rows, "tree_lower_bound_compare", treeLowerBoundCompare, {effectStrings.lowerBound});
    addTreeRow(rows, "map_find_compare", mapFindCompare, {effectStrings.find});
    addTreeRow(rows, "delete_map_values_with", deleteMapValuesWith, {joinRequests.deleteValues});
    addTreeRow(rows, "named_value_copy", namedValueCopy, {0x5c6c80});
    addTreeRow(rows, "three_strings_destructor", threeStringsDestructor, {0x5c32d0});
}

namespace {

/// The client's empty-map constructor on the object; the second argument is not read.
void* initIgnoring2(void* object, uint32_t) {
    constexpr ClientFunction<0x5c5e90, void*(void*)> emptyMap;
    emptyMap(object);
    return object;
}

}  // namespace

template <class Result, class... Args>
Row treeRow(Address address, Result (*host)(Args...), const char* name) {
    return row(address, treePrologue(name, address), host, name);
}

namespace supportRows {

const Row initIgnoring2Row = treeRow(0x5c4eb0, initIgnoring2, "init_ignoring_2");
const Row copyThreeStringsRow = treeRow(0x5c4610, copyThreeStrings, "copy_three_strings");
const Row stringLookup5c2c00Row = treeRow(0x5c2c00, stringLookupByValue, "string_lookup_5c2c00");
const Row treeDecrement81Row = treeRow(0x5c6b10, treeDecrement81, "tree_decrement_81");

}  // namespace supportRows

}  // namespace vantorel
