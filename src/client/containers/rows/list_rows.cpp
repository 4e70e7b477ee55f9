/*
 * Binds one generic list to seven client list types and registers its operations at their client
 * addresses. Each instance gets a ListAddresses set; its plain names for buy, grow and clear call
 * those addresses, while Own names the host algorithm behind them. The lists are rings closed by a
 * head node, so a walk starts at head->next and ends on reaching the head again. addListRows,
 * addListSupport and addPreviewListHead add rows to a caller's list, and the constants in
 * supportRows hold single rows.
 */
#include "client/containers/list_algorithms.h"
#include "client/containers/records/room_records.h"
#include "client/containers/rows/families.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support_rows.h"

#include <cstring>

namespace vantorel {
namespace {

/// Where the operations of one list type stand; 0 for those it lacks.
struct ListAddresses {
    // Filled by position, so an operation that a type lacks needs an explicit 0 when a later one
    // follows. A 0 gets no row, and calling it through a Partner traps.
    Address insert, buy, grow, buyHead = 0, clear = 0, destroyValue = 0, destroy = 0, secondDestroy = 0;
};

constexpr ListAddresses channels{0x51ed80, 0x51fe50, 0x51ff10, 0x50dd90,
                                 0x50eca0, 0x510dd0, 0x50c180, 0x50de70};
// The 0 is the head builder, which addPreviewListHead registers at 0x417cd0 instead.
constexpr ListAddresses previewLines{0x4722b0, 0x4723f0, 0x4724c0, 0, 0x417380, 0x4175a0, 0x471eb0, 0x472310};
constexpr ListAddresses curseWords{0x4a6430, 0x4a6490, 0x4a6570, 0x417fd0, 0x417270, 0x4174d0};
constexpr ListAddresses recordPointers{0x4fef40, 0x4fefa0, 0x4ff060, 0x418360};
constexpr ListAddresses weapons{0x5029e0, 0x502a40, 0x502b00, 0x418210, 0x417300};
constexpr ListAddresses decals{0x5bb5e0, 0x5bbcb0, 0x5bbd70};
constexpr ListAddresses particleSystems{0x5c4d70, 0x5c5c30, 0x5c5cf0, 0x5c4dd0, 0x5c43d0, 0, 0x5c4310};

/// As much of a room preview's line as copying and destroying it needs.
struct PreviewLineLayout {
    CLIENT_GAP(0, 16);
    cstring name;
    CLIENT_GAP(20, 276);
};

template <size_t Count>
using Words = std::array<uint32_t, Count>;

// The address set is part of the type, so recordPointers and decals stay separate instances
// although both hold uint32_t.
template <class T, ListAddresses At>
struct RegisteredList : ListAlgorithms<T, RegisteredList<T, At>> {
    using Own = ListAlgorithms<T, RegisteredList>;
    using Node = typename Own::Node;

    static constexpr Partner<At.buy, decltype(Own::listBuy)> listBuy{};
    static constexpr Partner<At.grow, decltype(Own::listGrow)> listGrow{};
    static constexpr Partner<At.clear, decltype(Own::listClear)> listClear{};

    static void* newBlock(uint32_t size) { return clientNew(size); }
    static void deleteBlock(void* block) { clientDelete(block); }
    static void lengthError() { throwTooLong<data::listTooLong>(); }

    /// Builds a node's value in the node's raw bytes: records and strings through the client's own copy.
    static void copyValue(T& value, const T& source) {
        if constexpr (std::is_same_v<T, stdStringValue>) {
            constexpr ClientFunction<0x417500, decltype(stringTidy)> tidy;
            constexpr ClientFunction<0x472780, decltype(stringAssign)> assign;
            // The bytes are raw, so tidy with false sets up an empty string without freeing
            // anything; assign would otherwise take garbage for an old buffer and length. Offset 0
            // and npos then copy the whole source.
            tidy(value, false, 0);
            assign(value, source, 0, stdStringValue::npos);
        } else if constexpr (std::is_same_v<T, channelInfo>) {
            ClientFunction<0x678d50, void*(void*, const void*)>()(&value, &source);
        } else if constexpr (std::is_same_v<T, PreviewLineLayout>) {
            ClientFunction<0x473170, PreviewLineLayout&(PreviewLineLayout&, const PreviewLineLayout&)>()(
                value, source);
        } else {
            // Stops the build for a type with a copy of its own, such as one holding a counted
            // string, which memcpy would duplicate without counting.
            static_assert(std::is_trivially_copyable_v<T>);
            std::memcpy(static_cast<void*>(&value), &source, sizeof(T));
        }
    }

    /// The type's value destructor, which takes the node; a type without one holds plain words.
    static void releaseNode(Node& node) {
        if constexpr (At.destroyValue != 0)
            ClientFunction<At.destroyValue, uintptr_t(Node&)>()(node);
        else
            static_assert(std::is_trivially_destructible_v<T>);
    }
};

/// Copies a value of plain words.
template <class T, ListAddresses At>
constexpr auto listBuyPlain = RegisteredList<T, At>::Own::listBuy;
/// Builds the client string with `stringTidy` and `stringAssign`.
constexpr auto listBuyString = RegisteredList<stdStringValue, curseWords>::Own::listBuy;

constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
constexpr ClientFunction<0x678da0, void*(void*)> channelInfoDestructor;

/// The value destructors of the lists, each given the node.
uintptr_t resetMember8(listNode<channelInfo>& node) {
    return reinterpret_cast<uintptr_t>(channelInfoDestructor(&node.value));
}
/// The preview line's `memberCall`: answers what the release answers.
uintptr_t releasePreviewName(listNode<PreviewLineLayout>& node) {
    return releaseString(node.value.name);
}
// Here tidy gets true because the string has been built and may own a buffer, unlike the raw bytes
// in copyValue. The answer is always 0.
uintptr_t stringTidyAt(listNode<stdStringValue>& node) {
    tidyString(node.value, true, 0);
    return 0;
}

/// A null name: the instance is registered under a name of its own.
struct ListNames {
    // With null, addList leaves out the buy row and addListRows registers the address separately
    // as list_buy_string or list_buy_plain.
    const char* buy = nullptr;
    const char* clear = "list_clear";
    const char* destroyValue = nullptr;
};

/// The first code bytes of the client's list functions, by row name, with blanks as the client's tables have
/// them.
const char* listPrologue(std::string_view name, Address address) {
    // These two are matched by address before the name is looked up: channels.insert shares the
    // name list_insert with other lists but has its own text, and member_call is not in the table.
    if (address == channels.insert)
        return "55 8bec 83ec10";
    if (address == previewLines.destroyValue)
        return "55 8bec 83ec1c";
    constexpr NamedPrologue prologues[] = {
        {"list_insert", "558bec83ec10"},
        {"list_grow", "55 8bec 6aff"},
        {"list_buy_head", "55 8bec 6aff"},
        {"list_clear", "55 8bec 83ec14"},
        {"list_clear_with", "558bec83ec14"},
        {"list_destroy", "558bec83ec1c"},
        {"string_tidy_at", "55 8bec 83ec18"},
        {"list_init", "55 8b ec 83 ec 14"},
        {"list_erase", "55 8b ec 83 ec 14"},
        {"list_clear_free", "55 8b ec 83 ec 14"},
        {"list_insert_range_473200", "55 8b ec 6a ff 68 60 5f 69 00"},
        {"list_copy_471da0", "55 8b ec 6a ff 68 80 5e 69 00"},
    };
    // A name missing from the table, such as list_buy or copy_entry, gets usualPrologue.
    return prologueNamed(prologues, name);
}

template <class Result, class... Args>
void addListRow(Rows& rows, const char* name, Result (*host)(Args...),
                std::initializer_list<Address> addresses) {
    addAt(rows, name, host, addresses, listPrologue);
}

// The default void* marks a value destructor that this call does not register, as for channels,
// whose row comes from addListSupport.
template <class T, ListAddresses At, class Destructor = void*>
void addList(Rows& rows, ListNames names = {}, Destructor destroyValue = nullptr) {
    using Own = typename RegisteredList<T, At>::Own;
    addListRow(rows, "list_insert", Own::listInsert, {At.insert});
    if (names.buy != nullptr)
        addListRow(rows, names.buy, Own::listBuy, {At.buy});
    addListRow(rows, "list_grow", Own::listGrow, {At.grow});
    addListRow(rows, "list_buy_head", Own::listBuyHead, {At.buyHead});
    if constexpr (At.destroyValue != 0) {
        constexpr auto listClearWith = Own::listClear;
        addListRow(rows, names.clear, listClearWith, {At.clear});
    } else {
        addListRow(rows, names.clear, Own::listClear, {At.clear});
    }
    if constexpr (!std::is_same_v<Destructor, void*>)
        addListRow(rows, names.destroyValue, destroyValue, {At.destroyValue});
    addListRow(rows, "list_destroy", Own::listDestroy, {At.destroy, At.secondDestroy});
}

/// The partners of the helpers below: the preview lines' for their lines, none for lists of plain words.
template <class T>
using ListOf =
    ListAlgorithms<T,
                   RegisteredList<T, std::is_same_v<T, PreviewLineLayout> ? previewLines : ListAddresses{}>>;
using PreviewLines = ListOf<PreviewLineLayout>;

/// Takes its head from the string lists' buy-head, whose nodes have the same 36 bytes.
listValue<channelInfo>& listInit(listValue<channelInfo>& list) {
    // A channelInfo takes 28 of the 36 bytes. If either node changed size alone, the build would
    // stop here, before a borrowed head of the wrong size could be used.
    static_assert(sizeof(listNode<channelInfo>) == sizeof(listNode<stdStringValue>));
    constexpr ClientFunction<curseWords.buyHead, listNode<stdStringValue>*()> listBuyHead;
    list.head = reinterpret_cast<listNode<channelInfo>*>(listBuyHead());
    list.size = 0;
    return list;
}

/// Empties the list of plain words and frees every former node through the client's operator delete.
void listClearFree(listValue<uint32_t>& list) {
    ListOf<uint32_t>::listClear(list);
}

/// Erasing the head changes nothing.
template <class T>
Ptr32<listNode<T>>& listErase(listValue<T>& list, Ptr32<listNode<T>>& next, listNode<T>* node) {
    // For the head, next receives head->next: the first element, or the head itself in an empty
    // list. Removing the head would break the ring. Otherwise next receives what the algorithm's
    // erase answers.
    return next = node == list.head ? node->next.get() : ListOf<T>::listErase(list, node);
}

// Copies the values from first up to, but not including, end; equal arguments insert nothing. The
// place stays the same throughout, and end must be reachable from first by next links, or the walk
// does not stop there.
void listInsertRange(PreviewLines::List& list, PreviewLines::Node* where, PreviewLines::Node* first,
                     PreviewLines::Node* end) {
    constexpr ClientFunction<previewLines.insert, decltype(PreviewLines::listInsert)> insert;
    for (; first != end; first = first->next)
        insert(list, where, first->value);
}

// Builds the copy in a list that owns no nodes yet, as the old head is overwritten without being
// freed. The head must exist and the size be 0 before the inserts, which go in at that head. An
// empty source has head->next equal to head, so the range is empty too.
PreviewLines::List& listCopy(PreviewLines::List& list, const PreviewLines::List& other) {
    list.head = PreviewLines::listBuyHead();
    list.size = 0;
    listInsertRange(list, list.head, other.head->next, other.head);
    return list;
}

}  // namespace

void addListRows(Rows& rows) {
    addList<channelInfo, channels>(rows, {"list_buy", "list_clear_with"});
    addList<PreviewLineLayout, previewLines>(rows, {"list_buy", "list_clear_with", "member_call"},
                                             releasePreviewName);
    addList<stdStringValue, curseWords>(rows, {nullptr, "list_clear_with", "string_tidy_at"}, stringTidyAt);
    addList<uint32_t, recordPointers>(rows);
    addList<Words<3>, weapons>(rows);
    addList<uint32_t, decals>(rows);
    addList<Words<24>, particleSystems>(rows);
    addListRow(rows, "list_buy_string", listBuyString, {curseWords.buy});
    // The four lists of plain words passed no buy name above; each instance's own listBuy is
    // registered here under one shared name.
    addListRow(rows, "list_buy_plain", listBuyPlain<uint32_t, recordPointers>, {recordPointers.buy});
    addListRow(rows, "list_buy_plain", listBuyPlain<Words<3>, weapons>, {weapons.buy});
    addListRow(rows, "list_buy_plain", listBuyPlain<uint32_t, decals>, {decals.buy});
    addListRow(rows, "list_buy_plain", listBuyPlain<Words<24>, particleSystems>, {particleSystems.buy});
}

void addListSupport(Rows& rows) {
    addListRow(rows, "reset_member_8", resetMember8, {channels.destroyValue});
    // copyValue calls this same address to build a preview line in a new node.
    addListRow(rows, "copy_entry", copyInPlace<PreviewLineLayout>, {0x473170});
}

void addPreviewListHead(Rows& rows) {
    addListRow(rows, "list_head", PreviewLines::listBuyHead, {0x417cd0});
}

template <class Result, class... Args>
Row listRow(Address address, Result (*host)(Args...), const char* name) {
    // Builds one row with the same prologue lookup as addListRow, but without its test for address
    // 0.
    return row(address, listPrologue(name, address), host, name);
}

namespace supportRows {

const Row listInitRow = listRow(0x50c150, listInit, "list_init");
const Row listEraseAt5bb4b0Row = listRow(0x5bb4b0, listErase<uint32_t>, "list_erase");
const Row listEraseAt5c4350Row = listRow(0x5c4350, listErase<Words<24>>, "list_erase");
const Row listClearFreeRow = listRow(0x417410, listClearFree, "list_clear_free");
const Row listInsertRange473200Row = listRow(0x473200, listInsertRange, "list_insert_range_473200");
const Row listCopy471da0Row = listRow(0x471da0, listCopy, "list_copy_471da0");

}  // namespace supportRows

}  // namespace vantorel
