#include "client/containers/client_map.h"
#include "client/containers/object_pool.h"
#include "client/containers/records/records.h"
#include "client/containers/rows/families.h"

namespace vantorel {
namespace {

/// Where a pool stands in its owner, the game client or the messenger client, and the client functions that
/// its operations call: the record's special members, the give-back, the set-up, the free list's push back
/// and tidy, and the clear of the owner's map of the pool. 0 for what the pool lacks.
struct PoolAt {
    uint32_t count, recordSize, array, freeList, inUse;
    Address constructor, destructor, reset, giveBack, init, pushBack, tidy, clear;
};

template <class Record, PoolAt At>
struct RegisteredPool {
    using FreeList = dequeValue<Ptr32<Record>>;

    static constexpr Partner<At.reset, void*(void*)> resetRecord{};
    static constexpr Partner<At.giveBack, bool(void*, Record&)> giveBack{};
    static constexpr Partner<At.init, bool(void*)> init{};
    static constexpr Partner<At.pushBack, void(FreeList&, const Ptr32<Record>&)> pushBack{};
    static constexpr Partner<At.tidy, void(FreeList&)> tidy{};
    static constexpr Partner<At.clear, void(void*)> clearInUse{};

    static Ptr32<Record>& array(void* owner) { return fieldAt<Ptr32<Record>>(owner, At.array); }
    static FreeList& freeList(void* owner) { return fieldAt<FreeList>(owner, At.freeList); }
    static void* inUse(void* owner) { return &fieldAt<uint8_t>(owner, At.inUse); }

    /// Resets each record of the array in turn and gives it back. The array field is read for each record,
    /// and a pool whose set-up failed has none.
    static void giveAllBack(void* owner) {
        for (uint32_t index = 0; index < At.count && array(owner); ++index) {
            Record& record = array(owner).get()[index];
            resetRecord(&record);
            giveBack(owner, record);
        }
    }

    /// The array field of a new owner holds nothing yet, so it is not read. The client's operator new[]
    /// never answers null: it ends the program when memory runs out.
    static bool poolInit(void* owner) {
        static_assert(sizeof(Record) == At.recordSize);
        auto* block = static_cast<uint32_t*>(clientNewArray(At.count * At.recordSize + 4));
        block[0] = At.count;
        auto* records = reinterpret_cast<Record*>(block + 1);
        // The runtime's iterator builds the records in array order; it takes no destructor.
        client::constructEach(records, At.recordSize, int32_t(At.count), At.constructor);
        array(owner) = records;
        for (Record& record : std::span(records, At.count)) {
            resetRecord(&record);
            giveBack(owner, record);
        }
        return true;
    }

    /// The free list's push back takes the record's pointer in a 32-bit slot.
    static void push(void* owner, Record& record) {
        Record* pushed = &record;
        pushBack(freeList(owner), HostSlot<Record>(pushed));
    }

    static bool poolGiveBack(void* owner, Record& record) {
        resetRecord(&record);
        push(owner, record);
        return true;
    }

    static bool pool_push(void* owner, Record& record) {
        push(owner, record);
        return true;
    }

    static void poolReset(void* owner) {
        clearInUse(inUse(owner));
        tidy(freeList(owner));
        giveAllBack(owner);
    }

    /// Builds a new array in place of the old one, which stays allocated: records of it may still be named
    /// by pointers that nothing here clears.
    static bool poolResetDequeFirst(void* owner) {
        tidy(freeList(owner));
        clearInUse(inUse(owner));
        return init(owner);
    }
};

// clang-format off
using Items = RegisteredPool<itemInfo, PoolAt{100, 80, 444, 1184, 1260,
    0x678190, 0x678120, 0x678290, 0x5077a0, 0x507650, 0x50b330, 0x50cc50, 0x50bfc0}>;
using Gifts = RegisteredPool<giftInfo, PoolAt{50, 52, 1160, 1204, 1272,
    0x678390, 0x678310, 0x6785c0, 0x507ac0, 0x507970, 0x50b4d0, 0x50d090, 0x50c0d0}>;
using Friends = RegisteredPool<friendInfo, PoolAt{250, 52, 1280, 3532, 3552,
    0x67a5a0, 0x67a540, 0x67a780, 0x529520, 0x5293c0, 0x534c40, 0x5394b0, 0x535470}>;
using ClanMembers = RegisteredPool<clanMemberInfo, PoolAt{100, 84, 244, 3564, 3584,
    0x67a8c0, 0x67a860, 0x67ab00, 0x52b180, 0x52b030, 0x533750, 0x5380f0, 0x534040}>;
using Mail = RegisteredPool<messageInfo, PoolAt{100, 32, 1284, 3620, 3640,
    0x67aca0, 0x67ac40, 0x67ae50, 0x52ea40, 0, 0x535d90, 0x53a3f0, 0x536600}>;
using BoardPosts = RegisteredPool<clanBoardInfo, PoolAt{100, 32, 500, 3664, 3684,
    0x67a320, 0x67a2c0, 0x67a3f0, 0x52f9a0, 0x52f850, 0x5341e0, 0x538ad0, 0x534a50}>;
using JoinRequests = RegisteredPool<clanJoinUser, PoolAt{20, 20, joinRequestStore::arrayAt,
    joinRequestStore::freeListAt, joinRequestStore::mapAt,
    0x67af50, 0x67aef0, 0x67b0b0, 0x530670, 0x530520, 0x536700, 0x53add0, 0x536f70}>;
using ClanList = RegisteredPool<clanListEntry, PoolAt{500, 36, 1528, 3728, 3748,
    0x67b190, 0x67b130, 0x67b270, 0x5316e0, 0, 0x537110, 0x53b7b0, 0x537940}>;
// clang-format on

}  // namespace

void addPoolRows(Rows& rows) {
    constexpr const char* poolPrologue = "55 8bec 6aff";
    addRows(rows, {
                      row(0x507650, poolPrologue, Items::poolInit, "pool_init"),
                      row(0x507970, poolPrologue, Gifts::poolInit, "pool_init"),
                      row(0x5293c0, poolPrologue, Friends::poolInit, "pool_init"),
                      row(0x52b030, poolPrologue, ClanMembers::poolInit, "pool_init"),
                      row(0x52f850, BoardPosts::poolInit, "pool_init"),
                      row(0x530520, poolPrologue, JoinRequests::poolInit, "pool_init"),
                      row(0x5077a0, Items::poolGiveBack, "pool_give_back"),
                      row(0x507ac0, Gifts::poolGiveBack, "pool_give_back"),
                      row(0x529520, Friends::poolGiveBack, "pool_give_back"),
                      row(0x52b180, ClanMembers::poolGiveBack, "pool_give_back"),
                      row(0x52ea40, Mail::pool_push, "pool_push"),
                      row(0x52f9a0, BoardPosts::pool_push, "pool_push"),
                      row(0x530670, JoinRequests::pool_push, "pool_push"),
                      row(0x5316e0, ClanList::pool_push, "pool_push"),
                      row(0x507840, Items::poolReset, "pool_reset"),
                      row(0x507b60, Gifts::poolReset, "pool_reset"),
                      row(0x529b80, Friends::poolReset, "pool_reset"),
                      row(0x531860, ClanList::poolReset, "pool_reset"),
                      row(0x52e370, BoardPosts::poolResetDequeFirst, "pool_reset_deque_first"),
                      row(0x530a60, JoinRequests::poolResetDequeFirst, "pool_reset_deque_first"),
                  });
}

}  // namespace vantorel
