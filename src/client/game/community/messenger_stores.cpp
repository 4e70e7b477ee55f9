/*
 * Keeps what the messenger server has told in maps of pointers, with the records themselves in
 * pools. A record therefore has to be kept in step in two places: the entries that lead to it and
 * the pool it came from. put looks a key up, takes a record when there is none, enters it and
 * fills it; the discard functions unlink a record first and only then give it back. Clan members
 * and listed clans have a second map in another order, which removal has to clean as well. Mail is
 * stored in two steps, makeMail and then addClan, which share mailSequence.
 */
#include "client/game/community/messenger_stores.h"

#include "client/game/community/print_wide.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/handlers/stores.h"
#include "client/runtime/code_page.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "client/state/lobby.h"

#include <algorithm>

namespace vantorel {
namespace {

// Entries hold a record's address, so erasing one does not free the record; it has to be given
// back separately.
template <class Key, class Record>
using Store = ClientMap<Key, Ptr32<Record>>;

// addClan starts again at 0 once the count is above this, so 30000 is still used and 30001 becomes
// 0.
constexpr uint16_t lastMailSequence = 30000;

/// A narrow name as the client's code page reads it.
cstring widened(std::string_view name) {
    return fromCodePage(resolveCodePage((*codePageFunction)()), name);
}

/// The first record, in key order, whose `field` has the value.
template <class Key, class Record, class Field, class Value>
Record* findValue(const Store<Key, Record>& store, Field Record::*field, const Value& value) {
    for (const auto& [key, record] : store)
        if (record.get()->*field == value)
            return record;
    return nullptr;
}

/// Keys need not be unique, so the entry is found by the record that it leads to.
template <class Key, class Record>
void unlink(Store<Key, Record>& store, const Record* record) {
    // Goes on after a match, so every entry of the record goes. erase answers the next entry,
    // because the erased iterator can no longer be advanced.
    for (auto entry = store.begin(); entry != store.end();)
        entry = entry->second.get() == record ? store.erase(entry) : std::next(entry);
}

template <class Record>
bool discard(Record* record, objectPool<Record> pool, auto&... stores) {
    // A null record is an ordinary case: the callers pass the result of a search straight in.
    if (!record)
        return false;
    (unlink(stores, record), ...);
    // Comes after the unlinking: a record in the pool can be handed out again, and an entry still
    // leading to it would then show someone else's data.
    pool.giveBack(*record);
    return true;
}

/// Where the stores give a record back through the client's own functions: a reset, then the push onto the
/// free list, or the pool's give-back that does both.
namespace giveBack {
constexpr ClientFunction<0x529520, bool(void*, friendInfo&)> friendRecord;
constexpr ClientFunction<0x52b180, bool(void*, clanMemberInfo&)> clanMember;
constexpr ClientFunction<0x67ae50, void*(void*)> resetMail;
constexpr ClientFunction<0x52ea40, bool(void*, messageInfo&)> pushMail;
constexpr ClientFunction<0x67a3f0, void*(void*)> resetBoardPost;
constexpr ClientFunction<0x52f9a0, bool(void*, clanBoardInfo&)> pushBoardPost;
constexpr ClientFunction<0x67b270, void*(void*)> resetClanEntry;
constexpr ClientFunction<0x5316e0, bool(void*, clanListEntry&)> pushClanEntry;
}  // namespace giveBack

/// Takes the record out of the stores and hands it to `back`.
template <class Record>
bool discardThrough(Record* record, auto back, auto&... stores) {
    if (!record)
        return false;
    (unlink(stores, record), ...);
    back(*record);
    return true;
}

// Records are not given back one by one. The stores are emptied before the pool is reset, so no
// entry outlives its record.
template <class Record>
void discardAll(objectPool<Record> pool, auto&... stores) {
    (stores.clear(), ...);
    pool.reset();
}

template <class Record>
void assign(Record& record, const Record& value) {
    record = value;
}

// take is either a pool with a take() or a callable that answers a new record. type_identity_t
// keeps the key out of the deduction, so Key comes from the store alone and the argument is
// converted to it. Storing friend 7 twice takes one record: the second call finds it and fills it
// again, so pointers to it stay good.
template <class Key, class Record, class Take>
Record* put(Store<Key, Record>& store, Take take, const std::type_identity_t<Key>& key, const Record& value,
            void (*fill)(Record&, const Record&) = assign<Record>) {
    Record* record = store.lookup(key);
    if (!record) {
        if constexpr (requires { take.take(); })
            record = take.take();
        else
            record = take();
        if (!record)
            return nullptr;
        store.insert(key, record);
    }
    fill(*record, value);
    return record;
}

// State 1 has a mailbox to itself, and 0 and 2 share the other. Any other state answers null,
// which makes addClan give the record back.
Store<cstring, messageInfo>* mailboxOf(CMessengerClient& messenger, const messageInfo& mail) {
    switch (mail.state) {
    case 1: return &messenger.mailKind1;
    case 0:
    case 2: return &messenger.mailOther;
    default: return nullptr;
    }
}

}  // namespace

friendInfo* addFriend(CMessengerClient& messenger, const friendInfo& info) {
    return put(messenger.friends, messenger.friendPool(), info.userIndex, info);
}

friendInfo* findFriend(const CMessengerClient& messenger, uint32_t userIndex) {
    return messenger.friends.lookup(userIndex);
}

friendInfo* findFriendByName(const CMessengerClient& messenger, cstring name) {
    constexpr ClientFunction<0x5d1ab0, int32_t(const char16_t*, const char16_t*)> compareWide;
    // The store is keyed by user index, so a name needs a walk; of two friends with one name, the
    // lower index is found.
    for (const auto& [key, record] : messenger.friends) {
        const char16_t* own = record.get()->name.c_str();
        if (own == name.c_str() || compareWide(own, name.c_str()) == 0)
            return record;
    }
    return nullptr;
}

friendInfo* value529670(const CMessengerClient& messenger, uint32_t hostId) {
    return findValue(messenger.friends, &friendInfo::hostId, hostId);
}

bool mapHas(const CMessengerClient& messenger, uint32_t userIndex) {
    return messenger.friends.contains(userIndex);
}

bool hasName(const CMessengerClient& messenger, std::string_view name) {
    return findFriendByName(messenger, widened(name)) != nullptr;
}

uint32_t valueByName(const CMessengerClient& messenger, std::string_view name) {
    const friendInfo* found = findFriendByName(messenger, widened(name));
    // Keeps the low 16 bits, so a stored room of -1 is answered as 65535.
    return found ? static_cast<uint16_t>(found->room) : 0;
}

char* friendNameText(const GameClient& client, uint32_t userIndex) {
    auto* const name = static_cast<FixedText<32>*>(clientNew(sizeof(FixedText<32>)));
    if (!*messengerConnected)
        return nullptr;
    // An exhausted heap answers null, which the copy would write through.
    if (!name)
        return nullptr;
    const friendInfo* found = findFriend(client.messenger, userIndex);
    if (!found)
        name->clear();
    else
        printWide(*name, found->name);
    return name->units;
}

bool removeFriendEntry(CMessengerClient& messenger, uint32_t userIndex) {
    return discard(findFriend(messenger, userIndex), messenger.friendPool(), messenger.friends);
}

bool removeByName529990(CMessengerClient& messenger, std::string_view name) {
    return discardThrough(
        findFriendByName(messenger, widened(name)),
        [&](friendInfo& record) { giveBack::friendRecord(&messenger, record); }, messenger.friends);
}

void clearFriends(CMessengerClient& messenger) {
    discardAll(messenger.friendPool(), messenger.friends);
}

bool isClanMaster(const CMessengerClient& messenger, uint32_t userIndex) {
    return messenger.clan.masterIndex == userIndex;
}

bool playerIsClanMaster(const GameClient& client) {
    return isClanMaster(client.messenger, client.game.logon.userIndex);
}

void clearClanState(CMessengerClient& messenger) {
    messenger.clan.reset();
    clearClanMembers(messenger);
    messenger.clanNotice.reset();
    constexpr ClientFunction<0x52e370, bool(void*)> rebuildBoardPool;
    constexpr ClientFunction<0x530a60, bool(void*)> rebuildJoinRequestPool;
    rebuildBoardPool(&messenger);
    rebuildJoinRequestPool(&messenger);
    resetMessenger(messenger);
    app().isClanMaster = app().hasClan = false;
    messenger.hasClan = ClanStanding::None;
}

void fillClanMember(clanMemberInfo& member, const clanMemberInfo& received) {
    using M = clanMemberInfo;
    // put runs this on new and on listed records alike. A field that is added to the record has to
    // be named here too, or it keeps what the record held before.
    copyFields<M, &M::clanIndex, &M::userIndex, &M::clanName, &M::date, &M::online, &M::grade, &M::hostId,
               &M::rank, &M::points, &M::money, &M::clanPoints, &M::itemRaces, &M::speedRaces,
               &M::clanRaceWins, &M::clanRaceLosses, &M::name, &M::nation, &M::channel, &M::room, &M::online>(
        member, received);
}

clanMemberInfo* addClanMember(CMessengerClient& messenger, const clanMemberInfo& info) {
    clanMemberInfo* member =
        put(messenger.clanMembersByName, messenger.clanMemberPool(), info.name, info, fillClanMember);
    if (member) {
        // An update may bring another date, so the old entry goes before the new one is made;
        // otherwise the member would be listed under both dates. For a new record, unlink finds
        // nothing. insertEqual allows several members of one date.
        unlink(messenger.clanMembersByDate, member);
        messenger.clanMembersByDate.insertEqual(member->date, member);
    }
    return member;
}

clanMemberInfo* findClanMember(const CMessengerClient& messenger, uint32_t userIndex) {
    return findValue(messenger.clanMembersByName, &clanMemberInfo::userIndex, userIndex);
}

Ptr32<clanMemberInfo> clanMemberByName(const CMessengerClient& messenger, cstring name) {
    return messenger.clanMembersByName.lookup(name);
}

bool deleteFriend(CMessengerClient& messenger, cstring name) {
    const auto found = messenger.clanMembersByName.find(name);
    if (found == messenger.clanMembersByName.end())
        return false;
    clanMemberInfo* member = found->second;
    // Read while the record is still the member's; both ranking searches below go by it.
    const uint32_t userIndex = member->userIndex;
    messenger.clanMembersByName.erase(found);
    // By its own entry: found by its date text, another member of the same date could lose its entry and
    // this freed record stay listed.
    unlink(messenger.clanMembersByDate, member);
    for (auto entry = messenger.clanRankMap.begin(); entry != messenger.clanRankMap.end(); ++entry)
        if (entry->second->userIndex == userIndex) {
            messenger.clanRankMap.erase(entry);
            // The erase has made the iterator invalid, so the walk may not go on.
            break;
        }
    for (clanRankRow& row : messenger.clanRankTable)
        if (row.userIndex == userIndex) {
            row = {};
            break;
        }
    giveBack::clanMember(&messenger, *member);
    return true;
}

void clearClanMembers(CMessengerClient& messenger) {
    // The free list and both stores lead to records of the pool, so they are emptied before init
    // makes a new one.
    messenger.clanMemberFree.clear();
    messenger.clanMembersByName.clear();
    messenger.clanMembersByDate.clear();
    // A fresh pool; the records of the last one, which nothing uses again, go back with their array.
    messenger.clanMemberPool().init();
}

void refreshClanPoints(CMessengerClient& messenger) {
    // Clears the order only; the rows of clanRankTable stay until resetMessenger marks them as
    // free.
    messenger.clanRankMap.clear();
}

void resetMessenger(CMessengerClient& messenger) {
    refreshClanPoints(messenger);
    for (clanRankRow& row : messenger.clanRankTable) {
        row.rank = 0;
        row.inUse = false;
    }
    for (TopMemberLine& line : lobby().topMembers)
        line.inUse = false;
}

messageInfo* makeMail(CMessengerClient& messenger, const messageInfo& mail, uint8_t flag) {
    messageInfo* record = client::newMail(messenger);
    if (!record)
        return nullptr;
    using M = messageInfo;
    copyFields<M, &M::id, &M::senderIndex>(*record, mail);
    record->flag = flag;
    copyFields<M, &M::state, &M::receiverIndex, &M::senderName, &M::text, &M::date>(*record, mail);
    // addClan builds its key from this count, so the mail is counted before it is stored. When no
    // record could be taken, the count stays as it was.
    ++messenger.mailSequence;
    return record;
}

// The answer is true even when the record went back to the pool, so a caller must not take it as
// leave to use the mail afterwards.
bool addClan(CMessengerClient& messenger, messageInfo& mail) {
    if (messenger.mailSequence > lastMailSequence)
        messenger.mailSequence = 0;
    // A count of 12 is appended to the date text as the digits 12, so that mails of one date get
    // different keys.
    cstring key = mail.date;
    key += wideString(format("%d", messenger.mailSequence));
    auto* mailbox = mailboxOf(messenger, mail);
    // A mail that is not stored (its state has no mailbox, or its key is held) gives its record back: held by
    // no list, it would be lost to the pool for as long as the messenger lives.
    if (!mailbox || !mailbox->insert(key, &mail).second) {
        giveBack::resetMail(&mail);
        giveBack::pushMail(&messenger, mail);
    }
    return true;
}

bool removeById(CMessengerClient& messenger, uint32_t mailId) {
    for (auto* mailbox : {&messenger.mailKind1, &messenger.mailOther})
        if (discardThrough(
                findValue(*mailbox, &messageInfo::id, mailId),
                [&](messageInfo& mail) {
                    giveBack::resetMail(&mail);
                    mail.id = 0;
                    giveBack::pushMail(&messenger, mail);
                },
                *mailbox))
            return true;
    return false;
}

void clearMailbox(CMessengerClient& messenger) {
    constexpr VirtualMethod<0, void*(messageInfo&, uint32_t flags)> deletingDestructor;
    constexpr ClientFunction<0x52e8f0, bool(CMessengerClient&)> makeMailPool;
    messenger.mailFree.clear();
    messenger.mailKind1.clear();
    messenger.mailOther.clear();
    if (messageInfo* first = messenger.mailArray) {
        // The array's length is in the 32 bits before its first record. With a length of 0 there
        // is no record to call the destructor on, so the block is freed directly, from the address
        // of the length, where it begins.
        auto* const count = reinterpret_cast<uint32_t*>(first) - 1;
        if (*count == 0)
            clientDeleteArray(count);
        else
            deletingDestructor(*first, wholeArray | alsoFree);
    }
    makeMailPool(messenger);
}

cstring boardPostKey(uint32_t postId) {
    // Padded to ten digits, enough for the largest 32-bit id, so that the texts sort as the
    // numbers do: 0000000009 comes before 0000000010, while a bare 10 would come before 9.
    return wideString(format("%010u", postId));
}

clanBoardInfo* addBoardPost(CMessengerClient& messenger, const clanBoardInfo& post) {
    using P = clanBoardInfo;
    return put(
        messenger.boardPosts, [&] { return client::newBoardPost(messenger); }, boardPostKey(post.id), post,
        copyFields<P, &P::isNotice, &P::clanIndex, &P::text, &P::id, &P::date, &P::author, &P::authorIndex>);
}

bool removeByName52fbc0(CMessengerClient& messenger, cstring key) {
    // The key has to be in boardPostKey's padded form: post 7 is found as 0000000007, not as 7.
    return discardThrough(
        messenger.boardPosts.lookup(key).get(),
        [&](clanBoardInfo& post) {
            giveBack::resetBoardPost(&post);
            giveBack::pushBoardPost(&messenger, post);
        },
        messenger.boardPosts);
}

void clearBoard(CMessengerClient& messenger) {
    discardAll(messenger.boardPool(), messenger.boardPosts);
}

cstring joinRequestKey(uint32_t userIndex) {
    return wideString(format("%010u", userIndex));
}

void addJoinRequest(CMessengerClient& messenger, clanJoinUser& request) {
    // Replaces the entry of a user already listed, without giving the old record back. addJoinUser
    // passes the listed record itself in that case, so none is lost.
    messenger.joinRequests[joinRequestKey(request.userIndex)] = &request;
}

clanJoinUser* addJoinUser(CMessengerClient& messenger, const clanJoinUser& request) {
    clanJoinUser* record = messenger.joinRequests.lookup(joinRequestKey(request.userIndex));
    if (!record && !(record = client::newJoinRequest(messenger)))
        return nullptr;
    *record = request;
    constexpr ClientFunction<0x530710, decltype(addJoinRequest)> enter;
    enter(messenger, *record);
    return record;
}

bool removeJoinRequest(CMessengerClient& messenger, uint32_t userIndex) {
    return discard(messenger.joinRequests.lookup(joinRequestKey(userIndex)).get(),
                   messenger.joinRequestPool(), messenger.joinRequests);
}

void clearJoinRequests(CMessengerClient& messenger) {
    discardAll(messenger.joinRequestPool(), messenger.joinRequests);
}

clanListEntry* addClanListEntry(CMessengerClient& messenger, const clanListEntry& entry) {
    // Enters the record by index only; clanEntriesBySize, which fillClanPage walks, is not filled
    // by this call.
    return put(messenger.clanEntries, messenger.clanEntryPool(), static_cast<int32_t>(entry.clanIndex),
               entry);
}

/// Unlinks the record from the by-size list too, which would otherwise keep a freed record.
bool remove5317d0(CMessengerClient& messenger, int32_t clanIndex) {
    return discardThrough(
        messenger.clanEntries.lookup(clanIndex).get(),
        [&](clanListEntry& entry) {
            giveBack::resetClanEntry(&entry);
            giveBack::pushClanEntry(&messenger, entry);
        },
        messenger.clanEntries, messenger.clanEntriesBySize);
}

void clearClanList(CMessengerClient& messenger) {
    discardAll(messenger.clanEntryPool(), messenger.clanEntries, messenger.clanEntriesBySize);
}

void clanMarkOf(const CMessengerClient& messenger, std::string_view clanName, int32_t& front, int32_t& back) {
    // The view may run on past the text's end, so it is cut at the first zero; without one, find
    // answers npos and the whole view stays.
    const std::string_view name = clanName.substr(0, clanName.find('\0'));
    if (name.empty()) {
        front = back = -1;
        return;
    }
    const CodePage page = resolveCodePage((*codePageFunction)());
    for (const auto& [clanIndex, clan] : messenger.clanEntries) {
        // The given name is narrow already, so each clan's name is converted to match and cut in
        // the same way. Names that the code page renders alike count as the same, and the first in
        // the store's order wins.
        const std::string narrow = toCodePage(page, clan->name.view());
        if (std::string_view(narrow).substr(0, narrow.find('\0')) == name) {
            front = clan->emblemFront;
            back = clan->emblemBack;
            return;
        }
    }
}

}  // namespace vantorel
