/*
 * Binds one generic deque of 32-bit record pointers to nine free lists, each described by a set of
 * client addresses, and registers its operations at those addresses. Inside an instance an
 * operation can have two names: the plain name calls the client address of the same set, while Own
 * names the host algorithm that is registered there.
 */
#include "client/containers/deque_algorithms.h"
#include "client/containers/rows/pooled_records.h"

namespace vantorel {
namespace {

/// Where the operations of one pool's free list stand.
struct DequeAddresses {
    // The sets below fill this by position and every field has the same type, so two swapped
    // addresses compile without complaint.
    Address pushBack, popFront, popBack, at, growMap, lengthError, tidy, destructor, deleteRange;
};

// clang-format off
constexpr DequeAddresses channelUserDeque{
    0x50b190, 0x50b110, 0x50dfe0, 0x50edf0, 0x50c480, 0x50e060, 0x50c810, 0x50b0f0, 0x510d40};
constexpr DequeAddresses itemInfoDeque{
    0x50b330, 0x50b2b0, 0x50e0f0, 0x50ed30, 0x50c8c0, 0x50e170, 0x50cc50, 0x50b290, 0x510bb0};
constexpr DequeAddresses giftInfoDeque{
    0x50b4d0, 0x50b450, 0x50e200, 0x50ed90, 0x50cd00, 0x50e280, 0x50d090, 0x50b430, 0x510cb0};
constexpr DequeAddresses clanMemberInfoDeque{
    0x533750, 0x5336d0, 0x53c490, 0x53e910, 0x537d60, 0x53c510, 0x5380f0, 0x5336b0, 0x5404f0};
constexpr DequeAddresses clanBoardInfoDeque{
    0x5341e0, 0x534160, 0x53c850, 0x53e970, 0x538740, 0x53c8d0, 0x538ad0, 0x534140, 0x5405f0};
constexpr DequeAddresses friendInfoDeque{
    0x534c40, 0x534bc0, 0x53cc10, 0x53dfc0, 0x539120, 0x53cc90, 0x5394b0, 0x534ba0, 0x540460};
constexpr DequeAddresses messageInfoDeque{
    0x535d90, 0x535d10, 0x53d1b0, 0x53ea30, 0x53a060, 0x53d230, 0x53a3f0, 0x535cf0, 0x540810};
constexpr DequeAddresses clanJoinUserDeque{
    0x536700, 0x536680, 0x53d500, 0x53e9d0, 0x53aa40, 0x53d580, 0x53add0, 0x536660, 0x5406f0};
constexpr DequeAddresses clanListEntryDeque{
    0x537110, 0x537090, 0x53d8c0, 0x53ea90, 0x53b420, 0x53d940, 0x53b7b0, 0x537070, 0x540980};
// clang-format on

template <class T, DequeAddresses At>
struct RegisteredDeque : DequeAlgorithms<T, RegisteredDeque<T, At>> {
    using Own = DequeAlgorithms<T, RegisteredDeque>;

    static constexpr Partner<At.popBack, decltype(Own::deque_pop_back)> deque_pop_back{};
    static constexpr Partner<At.at, decltype(Own::dequeAt)> dequeAt{};
    static constexpr Partner<At.growMap, decltype(Own::dequeGrowMap)> dequeGrowMap{};
    static constexpr Partner<At.lengthError, decltype(Own::lengthError)> lengthError{};

    static void* newBlock(uint32_t size) { return clientNew(size); }
    static void deleteBlock(void* block) { clientDelete(block); }

    // Discards the elements from first up to, but not including, last: positions 3 to 5 discard 3
    // and 4. The walk ends only on equality, so last must lie in the same deque and not before
    // first. The third argument is handed back unchanged.
    static uint8_t deleteDequeRange(dequeIterator<T> first, dequeIterator<T> last, uint8_t deleter) {
        for (; first.deque != last.deque || first.position != last.position; ++first.position)
            discard(dequeAt(first));
        return deleter;
    }
};

/// Join requests have no virtual table: each is destroyed by its destructor.
constexpr auto deleteDequeRangeWith =
    RegisteredDeque<Ptr32<clanJoinUser>, clanJoinUserDeque>::deleteDequeRange;

// Eight of the deques take the default record, since their objects can be deleted through the
// first virtual slot whatever their type; only clanJoinUser is named.
template <DequeAddresses At, class Record = DeletableObject>
void addDeque(Rows& rows) {
    using Deque = RegisteredDeque<Ptr32<Record>, At>;
    using Own = typename Deque::Own;
    addAt(rows, "deque_push_back", "55 8bec 83ec7c", Own::dequePushBack, {At.pushBack});
    addAt(rows, "deque_pop_front", "55 8bec 83ec08", Own::deque_pop_front, {At.popFront});
    addAt(rows, "deque_pop_back", "55 8bec 83ec0c", Own::deque_pop_back, {At.popBack});
    addAt(rows, "deque_at", "55 8bec 83ec0c", Own::dequeAt, {At.at});
    addAt(rows, "deque_grow_map", "55 8bec 81eca4000000", Own::dequeGrowMap, {At.growMap});
    rows.push_back(row(At.lengthError, "558bec6aff", throwTooLong<data::dequeTooLong>, "throw_length_error"));
    addAt(rows, "deque_tidy", "558bec83ec1c", Own::dequeTidy, {At.tidy});
    // The destructor has no work of its own and passes the deque on to the tidy address. Rows
    // pushed directly skip addAt's test for 0, so each set needs a real address here.
    rows.push_back(row(At.destructor, "558bec83ec1c", forwardTo<At.tidy>, "forward"));
    if constexpr (std::is_same_v<Record, DeletableObject>)
        addAt(rows, "delete_deque_range", "558bec83ec1c", Deque::deleteDequeRange, {At.deleteRange});
}

}  // namespace

void addDequeRows(Rows& rows) {
    addDeque<channelUserDeque>(rows);
    addDeque<itemInfoDeque>(rows);
    addDeque<giftInfoDeque>(rows);
    addDeque<clanMemberInfoDeque>(rows);
    addDeque<clanBoardInfoDeque>(rows);
    addDeque<friendInfoDeque>(rows);
    addDeque<messageInfoDeque>(rows);
    addDeque<clanJoinUserDeque, clanJoinUser>(rows);
    // Serves the address that addDeque leaves out for this record, so deleteRange still gets
    // exactly one row.
    addAt(rows, "delete_deque_range_with", deleteDequeRangeWith, {clanJoinUserDeque.deleteRange});
    addDeque<clanListEntryDeque>(rows);
}

}  // namespace vantorel
