#include "client/containers/list_algorithms.h"
#include "client/containers/records/room_records.h"
#include "client/containers/rows/families.h"

namespace vantorel {
namespace {

/// Where the operations of one list type stand; 0 for those it lacks.
struct ListAddresses {
    Address insert, buy, grow, buyHead = 0, clear = 0, destroyValue = 0, destroy = 0, secondDestroy = 0;
};

constexpr ListAddresses channels{0x51ed80, 0x51fe50, 0x51ff10, 0x50dd90, 0x50eca0, 0, 0x50c180, 0x50de70};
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

template <class T, ListAddresses At>
struct RegisteredList : ListAlgorithms<T, RegisteredList<T, At>> {
    using Own = ListAlgorithms<T, RegisteredList>;

    static constexpr Partner<At.buy, decltype(Own::listBuy)> listBuy{};
    static constexpr Partner<At.grow, decltype(Own::listGrow)> listGrow{};
    static constexpr Partner<At.clear, decltype(Own::listClear)> listClear{};
};

/// Copies a value of plain words.
template <class T, ListAddresses At>
constexpr auto listBuyPlain = RegisteredList<T, At>::Own::listBuy;
/// Builds the client string with `stringTidy` and `stringAssign`.
constexpr auto listBuyString = RegisteredList<stdStringValue, curseWords>::Own::listBuy;

template <class T>
void destroyValue(listNode<T>& node) {
    std::destroy_at(&node.value);
}

/// A null name: the instance is registered under a name of its own.
struct ListNames {
    const char* buy = nullptr;
    const char* clear = "list_clear";
    const char* destroyValue = nullptr;
};

template <class T, ListAddresses At>
void addList(Rows& rows, ListNames names = {}) {
    using Own = typename RegisteredList<T, At>::Own;
    addAt(rows, "list_insert", Own::listInsert, {At.insert});
    if (names.buy != nullptr)
        addAt(rows, names.buy, Own::listBuy, {At.buy});
    addAt(rows, "list_grow", Own::listGrow, {At.grow});
    addAt(rows, "list_buy_head", Own::listBuyHead, {At.buyHead});
    addAt(rows, names.clear, Own::listClear, {At.clear});
    addAt(rows, names.destroyValue, destroyValue<T>, {At.destroyValue});
    addAt(rows, "list_destroy", Own::listDestroy, {At.destroy, At.secondDestroy});
}

template <class T>
using ListOf = ListAlgorithms<T, RegisteredList<T, previewLines>>;
using PreviewLines = ListOf<PreviewLineLayout>;

template <class T>
listValue<T>& listInit(listValue<T>& list) {
    return list = {.head = ListOf<T>::listBuyHead()};
}

/// Erasing the head changes nothing.
template <class T>
Ptr32<listNode<T>>& listErase(listValue<T>& list, Ptr32<listNode<T>>& next, listNode<T>* node) {
    return next = node == list.head ? node->next.get() : ListOf<T>::listErase(list, node);
}

void listInsertRange(PreviewLines::List& list, PreviewLines::Node* where, PreviewLines::Node* first,
                     PreviewLines::Node* end) {
    for (; first != end; first = first->next)
        PreviewLines::listInsert(list, where, first->value);
}

PreviewLines::List& listCopy(PreviewLines::List& list, const PreviewLines::List& other) {
    listInsertRange(list, listInit(list).head, other.head->next, other.head);
    return list;
}

}  // namespace

void addListRows(Rows& rows) {
    addList<channelInfo, channels>(rows, {"list_buy", "list_clear_with"});
    addList<PreviewLineLayout, previewLines>(rows, {"list_buy", "list_clear_with", "member_call"});
    addList<stdStringValue, curseWords>(rows, {nullptr, "list_clear_with", "string_tidy_at"});
    addList<uint32_t, recordPointers>(rows);
    addList<Words<3>, weapons>(rows);
    addList<uint32_t, decals>(rows);
    addList<Words<24>, particleSystems>(rows);
    addAt(rows, "list_buy_string", listBuyString, {curseWords.buy});
    addAt(rows, "list_buy_plain", listBuyPlain<uint32_t, recordPointers>, {recordPointers.buy});
    addAt(rows, "list_buy_plain", listBuyPlain<Words<3>, weapons>, {weapons.buy});
    addAt(rows, "list_buy_plain", listBuyPlain<uint32_t, decals>, {decals.buy});
    addAt(rows, "list_buy_plain", listBuyPlain<Words<24>, particleSystems>, {particleSystems.buy});
}

void addListSupport(Rows& rows) {
    addAt(rows, "reset_member_8", destroyValue<channelInfo>, {0x510dd0});
    addAt(rows, "list_init", listInit<channelInfo>, {0x50c150});
    addAt(rows, "list_erase", listErase<uint32_t>, {0x5bb4b0});
    addAt(rows, "list_erase", listErase<Words<24>>, {0x5c4350});
    constexpr auto listClearFree = ListOf<uint32_t>::listClear;
    addAt(rows, "list_clear_free", listClearFree, {0x417410});
    addAt(rows, "list_head", PreviewLines::listBuyHead, {0x417cd0});
    addAt(rows, "list_insert_range_473200", listInsertRange, {0x473200});
    addAt(rows, "list_copy_471da0", listCopy, {0x471da0});
    addAt(rows, "copy_entry", copyInPlace<PreviewLineLayout>, {0x473170});
}

}  // namespace vantorel
