#include "client/containers/client_map.h"
#include "client/containers/object_pool.h"
#include "client/containers/records/records.h"
#include "client/containers/rows/families.h"

namespace vantorel {
namespace {

/// The offsets of a pool's fields in its owner, the game client or the messenger client.
struct PoolFields {
    uint32_t array, freeList, inUse;
};

template <class Record, class Key, PoolFields At>
struct RegisteredPool {
    static Ptr32<Record>& array(void* owner) { return fieldAt<Ptr32<Record>>(owner, At.array); }
    static auto& freeList(void* owner) { return fieldAt<ClientDeque<Ptr32<Record>>>(owner, At.freeList); }
    static auto& inUse(void* owner) { return fieldAt<ClientMap<Key, Ptr32<Record>>>(owner, At.inUse); }
    static objectPool<Record> pool(void* owner) { return {array(owner), freeList(owner)}; }

    /// The array field of a new owner holds nothing yet, so it is not read.
    static bool poolInit(void* owner) {
        array(owner) = nullptr;
        pool(owner).init();
        return true;
    }

    static bool poolGiveBack(void* owner, Record& record) {
        pool(owner).giveBack(record);
        return true;
    }

    static bool pool_push(void* owner, Record& record) {
        freeList(owner).push_back(&record);
        return true;
    }

    static void poolReset(void* owner) {
        inUse(owner).clear();
        pool(owner).reset();
    }

    /// Builds a new array in place of the old one, which stays allocated: records of it may still be named
    /// by pointers that nothing here clears.
    static bool poolResetDequeFirst(void* owner) {
        freeList(owner).clear();
        inUse(owner).clear();
        return poolInit(owner);
    }
};

using Items = RegisteredPool<itemInfo, int32_t, PoolFields{444, 1184, 1260}>;
using Gifts = RegisteredPool<giftInfo, int32_t, PoolFields{1160, 1204, 1272}>;
using Friends = RegisteredPool<friendInfo, int32_t, PoolFields{1280, 3532, 3552}>;
using ClanMembers = RegisteredPool<clanMemberInfo, cstring, PoolFields{244, 3564, 3584}>;
using Mail = RegisteredPool<messageInfo, cstring, PoolFields{1284, 3620, 3640}>;
using BoardPosts = RegisteredPool<clanBoardInfo, cstring, PoolFields{500, 3664, 3684}>;
using JoinRequests = RegisteredPool<clanJoinUser, joinRequestStore::Key,
                                    PoolFields{joinRequestStore::arrayAt, joinRequestStore::freeListAt,
                                               joinRequestStore::mapAt}>;
using ClanList = RegisteredPool<clanListEntry, int32_t, PoolFields{1528, 3728, 3748}>;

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
