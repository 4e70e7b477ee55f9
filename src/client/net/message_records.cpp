// The wire form of every record: one list of fields, in wire order, for reading and writing alike.
#include "client/net/message_values.h"

#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"

#include <tuple>

namespace vantorel {
namespace {

using Tolva::CMessage;

/// A field that holds a host id, which reads as 0 when the message lacks it.
struct Host {
    HostId& id;
};

/// A double of a record that is packed to four bytes.
struct Unaligned {
    void* bytes;
};

template <class... Fields>
std::tuple<Fields...> inOrder(Fields&&... fields) {
    return {std::forward<Fields>(fields)...};
}

template <class T, size_t Count>
auto wireFields(std::array<T, Count>& r) {
    return std::apply([](auto&... elements) { return inOrder(elements...); }, r);
}
auto wireFields(Vec3& r) {
    return inOrder(r.x, r.y, r.z);
}
auto wireFields(WornItem& r) {
    return inOrder(r.serial, r.item);
}
auto wireFields(ClanResults& r) {
    return inOrder(r.points, r.wins, r.losses);
}

auto wireFields(channelInfo& r) {
    return inOrder(r.players, r.capacity, r.rooms, r.minExperience, r.maxExperience, r.open, r.nation,
                   r.number, r.grade);
}
auto wireFields(channelUser& r) {
    return inOrder(r.name, r.userIndex, r.state, r.clanIndex, r.experience, Host{r.hostId}, r.room,
                   r.clanName);
}
auto wireFields(giftInfo& r) {
    return inOrder(r.key, r.itemCode, r.receiverIndex, r.senderIndex, r.rentalDays, r.price, r.state,
                   r.receiverName, r.senderName, r.itemName, r.message, r.date);
}
auto wireFields(itemInfo& r) {
    return inOrder(r.ownerName, r.ownerIndex, r.code, r.expiryDate, r.category, r.usesLeft, r.rentalDays,
                   r.price, r.quantity, Unaligned{&r.secondsLeft}, r.giverIndex, r.serial, r.counted,
                   r.usable, r.expiryNoticeWanted, r.name, r.purchaseDate, r.flags);
}
auto wireFields(logonInfo& r) {
    return inOrder(r.userIndex, r.name, r.level, r.experience, r.money, r.qiv, Host{r.hostId}, r.accessLevel,
                   r.trophyMask, r.recommendationsLeft, r.keySlots, r.clanIndex, r.character, r.clanName,
                   r.comment, r.mustChooseCharacter);
}
auto wireFields(roomSignal& r) {
    return inOrder(r.slot, r.steering, r.keys, r.mapLoaded, r.roomMaster, r.medals, r.roomState, r.clanIndex,
                   r.hasClan, r.clanName, r.emblemBack, r.emblemFront, r.trophies);
}
auto wireFields(racingSignal& r) {
    return inOrder(r.slot, r.timeStamp, r.topSpeed, r.position, r.direction, r.across, r.up, r.groundHeight,
                   r.groundNormal, r.targetSlot, r.shadowScale, r.speed, r.airborne, r.progress, r.finished,
                   r.shieldUp, r.hitPoints, r.shield, r.mapLoaded, r.finishSeconds, r.finishMinutes,
                   r.finishSixtieths, r.finalPlace, r.currentPlace, r.missionReward, r.missionObjects,
                   r.statusWord, r.statusFlag, r.velocity);
}
auto wireFields(avatarInfo& r) {
    return inOrder(r.userIndex, Host{r.hostId}, r.character, r.car, r.selected, r.accessories);
}
auto wireFields(roomInfo& r) {
    return inOrder(r.number, r.state, r.limit, r.players, r.capacity, r.type, r.map, r.laps, r.channel,
                   r.title, r.masterName, r.password, r.attribute, r.mission, r.randomMap, r.slotOpen,
                   r.hasPassword);
}
auto wireFields(roomMember& r) {
    return inOrder(Host{r.hostId}, r.name, r.clanName, r.userIndex, r.address, r.port, r.state, r.slot,
                   r.ready, r.experience, r.team, r.master, r.spectator, r.emblemFront, r.emblemBack);
}
auto wireFields(startGameInfo& r) {
    return inOrder(r.map, r.recordHolder, r.minutes, r.seconds, r.sixtieths, r.laps, r.recordDate);
}
auto wireFields(roomSlotUser& r) {
    return inOrder(r.name, r.clanName, r.userIndex, r.experience, r.emblemFront, r.emblemBack, r.master);
}
auto wireFields(rankEntry& r) {
    return inOrder(r.map, r.laps, r.place, r.name, r.minutes, r.seconds, r.sixtieths, r.experience,
                   r.clanName, r.date);
}
auto wireFields(rankInfo& r) {
    return inOrder(r.position, r.emblemFront, r.emblemBack, r.points, r.index, r.name, r.clanName);
}
auto wireFields(messageInfo& r) {
    return inOrder(r.id, r.senderIndex, r.receiverIndex, r.flag, r.state, r.senderName, r.text, r.date);
}
auto wireFields(clanBoardInfo& r) {
    return inOrder(r.id, r.clanIndex, r.authorIndex, r.isNotice, r.author, r.text, r.date);
}
auto wireFields(clanJoinUser& r) {
    return inOrder(r.clanIndex, r.userIndex, r.name, r.date, r.text);
}
auto wireFields(clanInvitation& r) {
    return inOrder(r.id, r.clanIndex, r.senderIndex, r.clanName, r.senderName, r.text);
}
auto wireFields(avatarLook& r) {
    return inOrder(r.colour, r.character, r.car, r.parts);
}
auto wireFields(friendInfo& r) {
    return inOrder(r.room, r.userIndex, Host{r.hostId}, r.name, r.look, r.nation, r.channel, r.online,
                   r.relation, r.points, r.date, r.clanName);
}
auto wireFields(clanMemberInfo& r) {
    return inOrder(r.clanIndex, r.userIndex, r.clanName, r.name, r.grade, r.points, r.money, r.clanPoints,
                   r.hostId, r.itemRaces, r.speedRaces, r.nation, r.channel, r.room, r.clanRaceWins,
                   r.clanRaceLosses, r.level, r.date, r.rank, r.online);
}
auto wireFields(clanInfo& r) {
    return inOrder(r.clanIndex, r.name, r.masterName, r.masterIndex, r.memberCount, r.maxMembers, r.level,
                   r.experience, r.money, r.rank, r.previousRank, r.itemRaces, r.speedRaces, r.emblemFront,
                   r.emblemBack, r.ownedEmblems, r.clanRaceWins, r.clanRaceLosses, r.valid, r.foundedDate,
                   r.introduction, r.welcomeText, r.optionA, r.optionB, r.optionC, r.state, r.grade);
}
auto wireFields(clanListEntry& r) {
    return inOrder(r.clanIndex, r.memberCount, r.points, r.emblemFront, r.emblemBack, r.name, r.masterName,
                   r.introduction, r.closed);
}

template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<ClientVector<T>> : std::true_type {};

template <class Fields>
struct LeastOfFields;

/// The fewest bytes that a value of this type takes in a message: a text has its kind and a length.
template <class T>
constexpr size_t leastBytes() {
    if constexpr (std::is_same_v<T, Host>)
        return sizeof(HostId);
    else if constexpr (std::is_same_v<T, Unaligned>)
        return sizeof(double);
    else if constexpr (WireNumber<T>)
        return sizeof(T);
    else if constexpr (std::is_same_v<T, cstring>)
        return leastTextBytes;
    else if constexpr (IsArray<T>::value)
        return sizeof(int32_t);
    else
        return LeastOfFields<decltype(wireFields(std::declval<T&>()))>::value;
}

template <class... Fields>
struct LeastOfFields<std::tuple<Fields...>> {
    static constexpr size_t value = (leastBytes<std::remove_cvref_t<Fields>>() + ... + 0);
};

bool readField(CMessage& message, auto& field) {
    return readValue(message, field);
}
bool readField(CMessage& message, Host& host) {
    return readHost(message, host.id);
}
bool readField(CMessage& message, Unaligned& number) {
    return computeRead(message, number.bytes, sizeof(double));
}

void writeField(CMessage& message, const auto& field) {
    writeValue(message, field);
}
void writeField(CMessage& message, const Host& host) {
    writeValue(message, host.id);
}
void writeField(CMessage& message, const Unaligned& number) {
    messageWrite(message, number.bytes, sizeof(double));
}

template <class T>
CMessage& writeChained(CMessage& message, const T& value) {
    writeValue(message, value);
    return message;
}

/// Registers a record's reader or writer as a group of its own.
template <class Function>
void installCodec(const char* group, Address address, uint32_t frameSize, Function* host) {
    ByteWriter prologue;
    if (frameSize > INT8_MAX)
        prologue.append(hex("55 8bec 81ec")).write(frameSize);
    else
        prologue.append(hex("55 8bec 83ec")).write(static_cast<uint8_t>(frameSize));
    replace(group, address, prologue.bytes(), reinterpret_cast<void*>(host));
}

template <class Record>
void installReader(const char* group, Address address, uint32_t frameSize) {
    installCodec(group, address, frameSize, readChained<Record>);
}

template <class Record>
void installWriter(const char* group, Address address, uint32_t frameSize) {
    installCodec(group, address, frameSize, writeChained<Record>);
}

template <class... Elements>
Rows arrayRows() {
    return {row(arrayReader<Elements>, "55 8bec 6aff", readChained<ClientVector<Elements>>, "read_array")...};
}

/// The client's reader of its unnamed 52-byte record, which friend lists are made of.
CMessage& readStruct(CMessage& message, friendInfo& record) {
    return readChained(message, record);
}

}  // namespace

/// Every field is read, also after one that the message lacks: a smaller one may still follow.
template <class Record>
bool readFields(CMessage& message, Record& record) {
    return std::apply([&](auto&&... fields) { return (readField(message, fields) & ... & true); },
                      wireFields(record));
}

template <class Record>
void writeFields(CMessage& message, const Record& record) {
    std::apply([&](const auto&... fields) { (writeField(message, fields), ...); },
               wireFields(const_cast<Record&>(record)));
}

template <class Record>
size_t leastRecordBytes() {
    return leastBytes<Record>();
}

#define MESSAGE_RECORD(Record)                                                                               \
    template bool readFields(CMessage&, Record&);                                                            \
    template void writeFields(CMessage&, const Record&);                                                     \
    template size_t leastRecordBytes<Record>()

MESSAGE_RECORD(avatarInfo);
MESSAGE_RECORD(avatarLook);
MESSAGE_RECORD(channelInfo);
MESSAGE_RECORD(channelUser);
MESSAGE_RECORD(clanBoardInfo);
MESSAGE_RECORD(clanInfo);
MESSAGE_RECORD(clanInvitation);
MESSAGE_RECORD(clanJoinUser);
MESSAGE_RECORD(clanListEntry);
MESSAGE_RECORD(clanMemberInfo);
MESSAGE_RECORD(friendInfo);
MESSAGE_RECORD(giftInfo);
MESSAGE_RECORD(itemInfo);
MESSAGE_RECORD(logonInfo);
MESSAGE_RECORD(messageInfo);
MESSAGE_RECORD(racingSignal);
MESSAGE_RECORD(rankEntry);
MESSAGE_RECORD(rankInfo);
MESSAGE_RECORD(roomInfo);
MESSAGE_RECORD(roomMember);
MESSAGE_RECORD(roomSignal);
MESSAGE_RECORD(roomSlotUser);
MESSAGE_RECORD(startGameInfo);

bool readArrayCount(CMessage& message, Address reader, ElementSize element, uint32_t& count) {
    int32_t stated = 0;
    const bool read = computeRead(message, &stated, sizeof stated);
    // The last element may lack fields at the end of the message, as any value may.
    const auto fits = [&] {
        return (static_cast<size_t>(stated) - 1) * element.leastOnWire < message.remaining();
    };
    if (!read || stated < 0 || stated >= *arrayLimit || (stated > 0 && !fits())) {
        log("re_arrays: reader 0x%x: count %d%s, limit %d", reader, stated, read ? "" : " (not read)",
            *arrayLimit);
        return false;
    }
    // Half of what is left, so that the game can still answer and draw.
    if (uint64_t{static_cast<uint32_t>(stated)} * element.inMemory > gameHeapRoom() / 2) {
        log("re_arrays: reader 0x%x: %d elements of %zu bytes would not fit in the game's memory", reader,
            stated, element.inMemory);
        return false;
    }
    count = static_cast<uint32_t>(stated);
    return true;
}

void installReMessages() {
    installReader<channelInfo>("re_channel_info", 0x587df0, 0x38);
    installReader<channelUser>("re_channel_user", 0x587b30, 0x28);
    installReader<giftInfo>("re_gift_info", 0x55f180, 0x3c);
    installReader<itemInfo>("re_item_info", 0x55e000, 0x6c);
    installReader<logonInfo>("re_logon_info", 0x55dcf0, 0x78);
    installReader<avatarInfo>("re_avatar_info", 0x55e370, 0xa0);
    installReader<roomInfo>("re_room_info", 0x55e800, 0x40);
    installReader<roomMember>("re_room_member", 0x55ecc0, 0x54);
    installReader<startGameInfo>("re_start_game_info", 0x55efc0, 0x2c);
    installReader<roomSlotUser>("re_room_slot_user", 0x588470, 0x24);
    installReader<rankEntry>("re_rank_entry", 0x5888c0, 0x3c);
    installReader<rankInfo>("re_rank_info", 0x588bd0, 0x2c);
    installReader<messageInfo>("re_message_info", 0x570580, 0x20);
    installReader<clanBoardInfo>("re_clan_board_info", 0x570be0, 0x1c);
    installReader<clanJoinUser>("re_clan_join_user", 0x570d80, 0x14);
    installReader<clanInvitation>("re_clan_invitation", 0x570ed0, 0x1c);
    installReader<avatarLook>("re_avatar_look", 0x5711e0, 0x20);
    installReader<clanListEntry>("re_clan_list_entry", 0x589550, 0x2c);
    installReader<clanMemberInfo>("re_clan_member_info", 0x570750, 0x88);
    installReader<clanInfo>("re_clan_info", 0x570060, 0x74);
    installReader<roomSignal>("re_room_signal", 0x560da0, 0x64);
    installReader<racingSignal>("re_racing_signal", 0x561220, 0x94);
    replaceQuiet(row(0x571040, readStruct, "read_struct"));
}

void installReMessageWriters() {
    installWriter<avatarInfo>("re_write_avatar_info", 0x5730f0, 0xf0);
    installWriter<roomInfo>("re_write_room_info", 0x573f80, 0x108);
    installWriter<roomSignal>("re_write_room_signal", 0x57c4f0, 0xc8);
    installWriter<racingSignal>("re_write_racing_signal", 0x57cc00, 0x184);
    installWriter<clanInfo>("re_write_clan_info", 0x583810, 0x124);
    installWriter<ClientVector<cstring>>("re_write_names", 0x589b40, 0x30);
}

void installReArrays() {
    if (settingInt("Patches", "re_arrays", 1) == 0)
        return log("%-14s off", "re_arrays");
    const Rows rows = arrayRows<clanMemberInfo, itemInfo, giftInfo, channelUser, channelInfo, roomMember,
                                avatarInfo, roomSlotUser, roomInfo, rankEntry, rankInfo, friendInfo,
                                clanJoinUser, messageInfo, clanListEntry, clanBoardInfo, clanInvitation>();
    int replaced = 0;
    for (const Row& each : rows)
        replaced += replaceQuiet(each) != nullptr;
    log("%-14s %d array readers replaced", "re_arrays", replaced);
}

}  // namespace vantorel
