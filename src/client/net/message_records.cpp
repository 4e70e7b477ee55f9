// The wire form of every record: one list of fields, in wire order, for reading and writing alike.
#include "client/net/message_values.h"

#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace vantorel {
namespace {

using Tolva::CMessage;

/// How a record's field travels; a kind above `host` is read as 4 raw bytes.
enum class FieldKind : uint8_t { u8, u16, u32, f64, string, host };

struct field {
    FieldKind kind;
    uint16_t offset;  ///< In the client record.
};

// clang-format off
// The field of each kind at an offset, as the lists name them: `u32(4)`.
constexpr field u8(uint16_t offset) { return {FieldKind::u8, offset}; }
constexpr field u16(uint16_t offset) { return {FieldKind::u16, offset}; }
constexpr field u32(uint16_t offset) { return {FieldKind::u32, offset}; }
constexpr field f64(uint16_t offset) { return {FieldKind::f64, offset}; }
constexpr field text(uint16_t offset) { return {FieldKind::string, offset}; }
constexpr field host(uint16_t offset) { return {FieldKind::host, offset}; }
// clang-format on

template <class... Fields>
constexpr std::array<field, sizeof...(Fields)> fields(Fields... each) {
    return {each...};
}

/// One list followed by another.
template <size_t First, size_t Second>
constexpr std::array<field, First + Second> join(const std::array<field, First>& first,
                                                 const std::array<field, Second>& second) {
    std::array<field, First + Second> joined{};
    std::ranges::copy(second, std::ranges::copy(first, joined.begin()).out);
    return joined;
}

/// The single bytes from `first` to `last`.
template <uint16_t First, uint16_t Last>
constexpr std::array<field, Last - First + 1> bytesFrom() {
    std::array<field, Last - First + 1> bytes{};
    for (uint16_t at = First; at <= Last; ++at)
        bytes[at - First] = u8(at);
    return bytes;
}

/// The list of a record that lies `by` bytes into another.
template <size_t Count>
constexpr std::array<field, Count> movedBy(const std::array<field, Count>& list, uint16_t by) {
    std::array<field, Count> moved = list;
    for (field& each : moved)
        each.offset = static_cast<uint16_t>(each.offset + by);
    return moved;
}

/// The bytes that a field of this kind takes at its offset.
constexpr uint32_t sizeOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::u8: return 1;
    case FieldKind::u16: return 2;
    case FieldKind::f64: return 8;
    case FieldKind::string: return sizeof(cstring);
    default: return 4;
    }
}

template <size_t Count>
constexpr bool fitsIn(const std::array<field, Count>& list, size_t recordSize) {
    return std::ranges::all_of(list,
                               [&](field each) { return each.offset + sizeOf(each.kind) <= recordSize; });
}

// The fields of each record, in wire order.

constexpr auto channelInfoFields =
    fields(u32(4), u32(8), u32(12), u32(16), u32(20), u8(24), u8(25), u8(26), u8(27));
constexpr auto channelUserFields =
    fields(text(4), u32(8), u8(26), u32(12), u32(16), host(20), u16(24), text(28));
constexpr auto giftInfoFields = fields(u32(4), u32(8), u32(12), u32(16), u16(20), u32(24), u32(28), text(32),
                                       text(36), text(40), text(44), text(48));
constexpr auto itemInfoFields =
    fields(text(72), u32(8), u32(12), text(16), u16(20), u16(22), u16(24), u32(28), u32(32), f64(40), u32(48),
           u32(52), u16(26), u8(56), u8(57), text(60), text(64), u32(68));
constexpr auto logonInfoFields =
    fields(u32(4), text(8), u16(12), u32(16), u32(20), u32(24), host(76), u8(80), u32(28), u32(32), u32(36),
           u32(40), u32(44), u32(48), u32(52), u32(56), u16(60), text(64), text(68), u8(72));
constexpr auto roomSignalFields =
    fields(u32(16), u32(36), u8(4), u8(5), u8(6), u8(7), u8(8), u8(9), u8(10), u8(11), u8(12), u8(13), u8(14),
           u8(40), u8(48), u32(60), u32(64), u32(68), u32(72), u32(76), u8(92), text(88), u32(80), u32(84),
           u32(28), u32(32));
constexpr auto racingSignalFields =
    fields(u32(52), u32(172), u32(80), u32(40), u32(44), u32(48), u32(4), u32(8), u32(12), u32(28), u32(32),
           u32(36), u32(16), u32(20), u32(24), u32(68), u32(56), u32(60), u32(64), u32(96), u32(72), u32(76),
           u8(104), u32(100), u8(105), u8(106), u32(108), u32(112), u8(116), u32(120), u32(124), u32(128),
           u32(132), u32(136), u32(144), u16(140), u32(148), u8(152), u32(160), u32(164), u32(168));
constexpr auto avatarInfoFields =
    fields(u32(4), host(8), u32(12), u32(16), u32(20), u32(24), u8(28), u32(32), u32(36), u32(40), u32(44),
           u32(48), u32(52), u32(56), u32(60), u32(64), u32(68), u32(72), u32(76), u32(80), u32(84));
constexpr auto roomInfoFields =
    join(join(fields(u16(4), u16(6), u16(8), u8(10), u8(11), u8(12), u8(13), u8(15), u8(14), text(16),
                     text(20), text(24), u8(28), u8(38), u8(39)),
              bytesFrom<29, 36>()),
         fields(u8(37)));
constexpr auto roomMemberFields = fields(host(28), text(32), text(36), u32(40), u32(44), u32(48), u32(4),
                                         u32(8), u8(52), u32(12), u32(16), u8(53), u8(54), u32(20), u32(24));
constexpr auto startGameInfoFields = fields(u32(4), text(8), u32(12), u32(16), u32(20), u32(24), text(28));
constexpr auto roomSlotUserFields = fields(text(4), text(8), u32(12), u32(16), u16(20), u16(22), u8(24));
constexpr auto rankEntryFields =
    fields(u32(4), u32(8), u32(12), text(16), u32(20), u32(24), u32(28), u32(32), text(36), text(40));
constexpr auto rankInfoFields = fields(u16(4), u16(6), u16(8), u32(12), u32(16), text(20), text(24));
constexpr auto messageInfoFields =
    fields(u32(4), u32(8), u32(12), u8(16), u8(17), text(20), text(24), text(28));
constexpr auto clanBoardInfoFields = fields(u32(4), u32(8), u32(12), u8(16), text(20), text(24), text(28));
constexpr auto clanJoinUserFields = fields(u32(0), u32(4), text(8), text(12), text(16));
constexpr auto clanInvitationFields = fields(u32(4), u32(8), u32(12), text(16), text(20), text(24));
constexpr auto avatarLookFields = join(fields(u32(4), u16(0), u16(2)), bytesFrom<8, 15>());
constexpr auto clanMemberInfoFields =
    fields(u32(4), u32(8), text(12), text(16), u16(20), u32(24), u32(28), u32(32), u32(36), u32(40), u32(44),
           u32(48), u32(52), u32(56), u32(60), u8(64), u8(65), u16(66), u16(68), u16(70), u16(72), text(76),
           u16(80), u8(82));
constexpr auto clanInfoFields =
    fields(u32(4), text(84), text(88), u32(8), u32(12), u32(16), u32(20), u32(24), u32(28), u32(32), u32(36),
           u32(40), u32(44), u32(48), u32(52), u32(56), u32(60), u16(64), u16(66), u16(68), u16(70), u16(72),
           u16(74), u16(76), u16(78), u16(80), u8(104), text(92), text(96), text(100), u8(105), u8(106),
           u8(107), u8(108), u8(109));
constexpr auto clanListEntryFields =
    fields(u32(4), u32(8), u32(12), u16(16), u16(18), text(20), text(24), text(28), u8(32));

/// The 52-byte record of friend lists reads its look with the look's own reader between its other fields.
constexpr auto friendHeadFields = fields(u16(4), u32(8), host(12), text(16));
constexpr uint16_t friendLookAt = 20;
constexpr auto friendTailFields = fields(u8(36), u8(37), u8(38), u8(39), u32(40), text(44), text(48));
constexpr auto friendInfoFields =
    join(join(friendHeadFields, movedBy(avatarLookFields, friendLookAt)), friendTailFields);

template <class Record>
constexpr std::span<const field> wireFieldsOf;

#define WIRE_FIELDS(Record)                                                                                  \
    static_assert(fitsIn(Record##Fields, sizeof(Record)));                                                   \
    template <>                                                                                              \
    constexpr std::span<const field> wireFieldsOf<Record> = Record##Fields

WIRE_FIELDS(channelInfo);
WIRE_FIELDS(channelUser);
WIRE_FIELDS(giftInfo);
WIRE_FIELDS(itemInfo);
WIRE_FIELDS(logonInfo);
WIRE_FIELDS(roomSignal);
WIRE_FIELDS(racingSignal);
WIRE_FIELDS(avatarInfo);
WIRE_FIELDS(roomInfo);
WIRE_FIELDS(roomMember);
WIRE_FIELDS(startGameInfo);
WIRE_FIELDS(roomSlotUser);
WIRE_FIELDS(rankEntry);
WIRE_FIELDS(rankInfo);
WIRE_FIELDS(messageInfo);
WIRE_FIELDS(clanBoardInfo);
WIRE_FIELDS(clanJoinUser);
WIRE_FIELDS(clanInvitation);
WIRE_FIELDS(avatarLook);
WIRE_FIELDS(clanMemberInfo);
WIRE_FIELDS(clanInfo);
WIRE_FIELDS(clanListEntry);
WIRE_FIELDS(friendInfo);
#undef WIRE_FIELDS

/// The field readers of the message code, called directly: the local servers share them, and have no
/// client image to call through.
struct DirectReads {
    static bool host(CMessage& message, HostId& id) { return direct::readHost(message, id); }
    static bool string(CMessage& message, cstring& value) { return direct::readString(message, value); }
    static bool bytes(CMessage& message, void* to, int32_t count) {
        return direct::computeRead(message, to, count);
    }
};

/// The same readers as the game reaches them, through their client addresses.
struct ClientReads {
    static constexpr ClientFunction<0x5f9ad0, bool(CMessage&, HostId&)> host{};
    static constexpr ClientFunction<0x5fa900, bool(CMessage&, cstring&)> string{};
    static constexpr ClientFunction<0x5f8f00, bool(CMessage&, void*, int32_t)> bytes{};
};

/// Reads every field of the list into the record, also after one that the message lacks: a smaller one may
/// still follow. False when some field was missing.
template <class Reads>
bool readFieldList(std::span<const field> list, CMessage& message, uint8_t* record) {
    bool whole = true;
    for (const field each : list) {
        uint8_t* const at = record + each.offset;
        if (each.kind == FieldKind::host) {
            HostId id = noHost;
            whole = Reads::host(message, id) && whole;
            std::memcpy(at, &id, sizeof id);
        } else if (each.kind == FieldKind::string) {
            whole = Reads::string(message, *reinterpret_cast<cstring*>(at)) && whole;
        } else {
            uint8_t value[8];
            const uint32_t width = sizeOf(each.kind);
            const bool read = Reads::bytes(message, value, static_cast<int32_t>(width));
            if (read)
                std::memcpy(at, value, width);
            whole = read && whole;
        }
    }
    return whole;
}

/// How a record's field is written; numbered apart from the kinds read.
enum class WrittenKind : uint8_t { u8 = 0, u16 = 1, u32 = 2, string = 3, stringVector = 6 };

struct writtenField {
    WrittenKind kind;
    uint16_t offset;
};

/// A record's fields as its writer sends them: the wire order, offsets and widths of its reader's list,
/// a host id as four bytes.
template <size_t Count>
consteval std::array<writtenField, Count> asWritten(const std::array<field, Count>& list) {
    std::array<writtenField, Count> written{};
    for (size_t at = 0; at < Count; ++at) {
        const field each = list[at];
        if (each.kind == FieldKind::f64)
            throw "no writer sends a double";
        written[at] = {each.kind == FieldKind::u8       ? WrittenKind::u8
                       : each.kind == FieldKind::u16    ? WrittenKind::u16
                       : each.kind == FieldKind::string ? WrittenKind::string
                                                        : WrittenKind::u32,
                       each.offset};
    }
    return written;
}

constexpr auto avatarInfoWritten = asWritten(avatarInfoFields);
constexpr auto roomInfoWritten = asWritten(roomInfoFields);
constexpr auto roomSignalWritten = asWritten(roomSignalFields);
constexpr auto racingSignalWritten = asWritten(racingSignalFields);
constexpr auto clanInfoWritten = asWritten(clanInfoFields);
/// The record is a vector of texts itself: its first and last element pointers are at +4 and +8.
constexpr std::array namesWritten{writtenField{WrittenKind::stringVector, 4}};

/// The field writers as the game reaches them, through their client addresses.
struct ClientWrites {
    static constexpr ClientFunction<0x5729a0, void(CMessage&, const void*, uint32_t)> bytes{};
    static constexpr ClientFunction<0x5faac0, void(CMessage&, const cstring&)> string{};
};

Ptr32<const cstring> pointerAt(const uint8_t* at) {
    uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return Ptr32<const cstring>::fromValue(value);
}

void writeFieldList(std::span<const writtenField> list, CMessage& message, const uint8_t* record) {
    for (const writtenField each : list) {
        const uint8_t* const at = record + each.offset;
        switch (each.kind) {
        case WrittenKind::u8: ClientWrites::bytes(message, at, 1); break;
        case WrittenKind::u16: ClientWrites::bytes(message, at, 2); break;
        case WrittenKind::u32: ClientWrites::bytes(message, at, 4); break;
        case WrittenKind::string: ClientWrites::string(message, *reinterpret_cast<const cstring*>(at)); break;
        case WrittenKind::stringVector: {
            const Ptr32<const cstring> first = pointerAt(at), last = pointerAt(at + 4);
            const uint32_t count = first ? static_cast<uint32_t>(last.get() - first.get()) : 0;
            ClientWrites::bytes(message, &count, sizeof count);
            for (const cstring* name = first.get(); first && name < last.get(); ++name)
                ClientWrites::string(message, *name);
            break;
        }
        }
    }
}

/// One record's reader or writer: its registry name, which is also its group switch, the client's function
/// that it replaces, and that function's stack frame, by which its first bytes are known. Built at start-up
/// from the lists above, before the installers run; each frees its list at exit.
template <class Field>
struct codec {
    const char* name;
    Address address;
    uint32_t frameSize;
    std::vector<Field> fields;
};
using reader = codec<field>;
using writer = codec<writtenField>;

template <class Field, size_t Count>
codec<Field> describe(const char* name, Address address, uint32_t frameSize,
                      const std::array<Field, Count>& list) {
    return {name, address, frameSize, {list.begin(), list.end()}};
}

const reader channelInfoReader = describe("re_channel_info", 0x587df0, 0x38, channelInfoFields);
const reader channelUserReader = describe("re_channel_user", 0x587b30, 0x28, channelUserFields);
const reader giftInfoReader = describe("re_gift_info", 0x55f180, 0x3c, giftInfoFields);
const reader itemInfoReader = describe("re_item_info", 0x55e000, 0x6c, itemInfoFields);
const reader logonInfoReader = describe("re_logon_info", 0x55dcf0, 0x78, logonInfoFields);
const reader roomSignalReader = describe("re_room_signal", 0x560da0, 0x64, roomSignalFields);
const reader racingSignalReader = describe("re_racing_signal", 0x561220, 0x94, racingSignalFields);
const reader avatarInfoReader = describe("re_avatar_info", 0x55e370, 0xa0, avatarInfoFields);
const reader roomInfoReader = describe("re_room_info", 0x55e800, 0x40, roomInfoFields);
const reader roomMemberReader = describe("re_room_member", 0x55ecc0, 0x54, roomMemberFields);
const reader startGameInfoReader = describe("re_start_game_info", 0x55efc0, 0x2c, startGameInfoFields);
const reader roomSlotUserReader = describe("re_room_slot_user", 0x588470, 0x24, roomSlotUserFields);
const reader rankEntryReader = describe("re_rank_entry", 0x5888c0, 0x3c, rankEntryFields);
const reader rankInfoReader = describe("re_rank_info", 0x588bd0, 0x2c, rankInfoFields);
const reader messageInfoReader = describe("re_message_info", 0x570580, 0x20, messageInfoFields);
const reader clanBoardInfoReader = describe("re_clan_board_info", 0x570be0, 0x1c, clanBoardInfoFields);
const reader clanJoinUserReader = describe("re_clan_join_user", 0x570d80, 0x14, clanJoinUserFields);
const reader clanInvitationReader = describe("re_clan_invitation", 0x570ed0, 0x1c, clanInvitationFields);
const reader avatarLookReader = describe("re_avatar_look", 0x5711e0, 0x20, avatarLookFields);
const reader clanMemberInfoReader = describe("re_clan_member_info", 0x570750, 0x88, clanMemberInfoFields);
const reader clanInfoReader = describe("re_clan_info", 0x570060, 0x74, clanInfoFields);
const reader clanListEntryReader = describe("re_clan_list_entry", 0x589550, 0x2c, clanListEntryFields);

const writer avatarInfoWriter = describe("re_write_avatar_info", 0x5730f0, 0xf0, avatarInfoWritten);
const writer roomInfoWriter = describe("re_write_room_info", 0x573f80, 0x108, roomInfoWritten);
const writer roomSignalWriter = describe("re_write_room_signal", 0x57c4f0, 0xc8, roomSignalWritten);
const writer racingSignalWriter = describe("re_write_racing_signal", 0x57cc00, 0x184, racingSignalWritten);
const writer clanInfoWriter = describe("re_write_clan_info", 0x583810, 0x124, clanInfoWritten);
const writer namesWriter = describe("re_write_names", 0x589b40, 0x30, namesWritten);

/// The host entry of a record's reader, in the client's form: it answers the message.
template <const reader& Descriptor>
CMessage& readRecord(CMessage& message, uint8_t* record) {
    readFieldList<ClientReads>(Descriptor.fields, message, record);
    return message;
}

template <const writer& Descriptor>
CMessage& writeRecord(CMessage& message, const uint8_t* record) {
    writeFieldList(Descriptor.fields, message, record);
    return message;
}

/// Registers a record's reader or writer as a group of its own, known by the first bytes of the client's
/// function: its frame is made with a short or a long operand.
template <class Descriptor, class Function>
void installCodec(const Descriptor& descriptor, Function* host) {
    ByteWriter prologue;
    if (descriptor.frameSize > INT8_MAX)
        prologue.append(hex("55 8bec 81ec")).write(descriptor.frameSize);
    else
        prologue.append(hex("55 8bec 83ec")).write(static_cast<uint8_t>(descriptor.frameSize));
    replace(descriptor.name, descriptor.address, prologue.bytes(), reinterpret_cast<void*>(host));
}

template <const reader& Descriptor>
void installReader() {
    installCodec(Descriptor, readRecord<Descriptor>);
}

template <const writer& Descriptor>
void installWriter() {
    installCodec(Descriptor, writeRecord<Descriptor>);
}

constexpr ClientFunction<0x5711e0, CMessage&(CMessage&, avatarLook&)> readAvatarLook;

/// The client's reader of its unnamed 52-byte record, which friend lists are made of.
CMessage& readStruct(CMessage& message, friendInfo& record) {
    auto* const bytes = reinterpret_cast<uint8_t*>(&record);
    readFieldList<ClientReads>(friendHeadFields, message, bytes);
    readAvatarLook(message, *reinterpret_cast<avatarLook*>(bytes + friendLookAt));
    readFieldList<ClientReads>(friendTailFields, message, bytes);
    return message;
}

}  // namespace

template <class Record>
bool readFields(CMessage& message, Record& record) {
    return readFieldList<DirectReads>(wireFieldsOf<Record>, message, reinterpret_cast<uint8_t*>(&record));
}

/// As the record's writer does, by the list that its reader reads, with the writers called directly.
template <class Record>
void writeFields(CMessage& message, const Record& record) {
    const auto* const bytes = reinterpret_cast<const uint8_t*>(&record);
    for (const field each : wireFieldsOf<Record>) {
        if (each.kind == FieldKind::string)
            direct::writeCstring(message, *reinterpret_cast<const cstring*>(bytes + each.offset));
        else
            direct::messageWrite(message, bytes + each.offset, sizeOf(each.kind));
    }
}

template <class Record>
size_t leastRecordBytes() {
    size_t least = 0;
    for (const field each : wireFieldsOf<Record>)
        least += each.kind == FieldKind::string ? leastTextBytes : sizeOf(each.kind);
    return least;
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

namespace {

/// Whether a count read from a message can be true; a missing one, or one that cannot, is logged.
bool acceptedCount(const CMessage& message, Address arrayAt, ElementSize element, int32_t stated, bool read,
                   int32_t limit) {
    // The last element may lack fields at the end of the message, as any value may.
    const auto fits = [&] {
        return (static_cast<size_t>(stated) - 1) * element.leastOnWire < message.remaining();
    };
    if (!read || stated < 0 || stated >= limit || (stated > 0 && !fits())) {
        log("re_arrays: reader 0x%x: count %d%s, limit %d", arrayAt, stated, read ? "" : " (not read)",
            limit);
        return false;
    }
    // Half of what is left, so that the game can still answer and draw.
    if (uint64_t{static_cast<uint32_t>(stated)} * element.inMemory > gameHeapRoom() / 2) {
        log("re_arrays: reader 0x%x: %d elements of %zu bytes would not fit in the game's memory", arrayAt,
            stated, element.inMemory);
        return false;
    }
    return true;
}

/// The client's vector of any element type; the row's functions know the element.
using anyVector = vectorValue<uint8_t>;

/// One array of records as the client reads it: its reader, the global that holds the limit a count must
/// stay under, and the client functions of one element and of the vector of them.
struct arrayRow {
    Address arrayReader;
    Global<int32_t> limit;
    uint32_t elementSize;
    Address constructor, elementReader, destructor;
    Address reserve, resize, pushBack;
    Address vectorConstructor, vectorDestructor;
    size_t (*leastOnWire)();  ///< The fewest bytes that an element takes in a message.
};

/// A row whose element size and reader are those of `T`, which also gives the size on the wire.
template <class T>
consteval arrayRow arrayOf(arrayRow row) {
    if (row.elementSize != sizeof(T) || row.arrayReader != arrayReader<T>)
        throw "the row does not describe an array of this record";
    row.leastOnWire = &leastWireBytes<T>;
    return row;
}

// clang-format off
constexpr arrayRow arrayTable[] = {
    arrayOf<clanMemberInfo>({0x5872b0, arrayLimit, 84, 0x67a8c0, 0x570750, 0x67a860, 0x589bf0, 0x58d9b0, 0x589eb0, 0x586a70, 0x548c30}),
    arrayOf<itemInfo>({0x5873b0, arrayLimit, 80, 0x678190, 0x55e000, 0x678120, 0x58a310, 0x58ddd0, 0x58a5d0, 0x586ab0, 0x51e1c0}),
    arrayOf<giftInfo>({0x587890, arrayLimit, 52, 0x678390, 0x55f180, 0x678310, 0x58a6a0, 0x58e020, 0x58a960, 0x586ad0, 0x51e320}),
    arrayOf<channelUser>({0x587a30, arrayLimit, 32, 0x677f20, 0x587b30, 0x677ec0, 0x58aa30, 0x58e230, 0x58ace0, 0x586af0, 0x51dae0}),
    arrayOf<channelInfo>({0x587cf0, arrayLimit, 28, 0x678d20, 0x587df0, 0x678da0, 0x58adb0, 0x58e420, 0x58b070, 0x586b10, 0x51d980}),
    arrayOf<roomMember>({0x588030, arrayLimit, 56, 0x678700, 0x55ecc0, 0x6786a0, 0x58b140, 0x58e630, 0x58b400, 0x586b30, 0x51dda0}),
    arrayOf<avatarInfo>({0x588130, arrayLimit, 88, 0x6775e0, 0x55e370, 0x677520, 0x589f80, 0x58dbc0, 0x58a240, 0x586a90, 0x50c130}),
    arrayOf<roomSlotUser>({0x588370, arrayLimit, 28, 0x6796e0, 0x588470, 0x679680, 0x58b4d0, 0x58e840, 0x58b790, 0x586b50, 0x51df00}),
    arrayOf<roomInfo>({0x588620, arrayLimit, 40, 0x677130, 0x55e800, 0x6770d0, 0x58b860, 0x58ea50, 0x58bb20, 0x586b70, 0x51dc40}),
    arrayOf<rankEntry>({0x5887c0, arrayLimit, 44, 0x6798f0, 0x5888c0, 0x679890, 0x58bbf0, 0x58ec60, 0x58beb0, 0x586b90, 0x51e480}),
    arrayOf<rankInfo>({0x588ad0, arrayLimit, 28, 0x677cd0, 0x588bd0, 0x677c70, 0x58bf80, 0x58ee70, 0x58c240, 0x586bb0, 0x51e060}),
    arrayOf<friendInfo>({0x588ed0, arrayLimit, 52, 0x67a5a0, 0x571040, 0x67a540, 0x58c530, 0x58f1e0, 0x58c7f0, 0x586bf0, 0x548d90}),
    arrayOf<clanJoinUser>({0x589070, arrayLimit, 20, 0x67af50, 0x570d80, 0x67aef0, 0x58c8c0, 0x58f3f0, 0x58cb90, 0x586c10, 0x548ef0}),
    arrayOf<messageInfo>({0x589210, arrayLimit, 32, 0x67aca0, 0x570580, 0x67ac40, 0x58cc60, 0x58f600, 0x58cf10, 0x586c30, 0x549050}),
    arrayOf<clanListEntry>({0x589450, arrayLimit, 36, 0x67b190, 0x589550, 0x67b130, 0x58cfe0, 0x58f7f0, 0x58d2a0, 0x586c50, 0x5491b0}),
    arrayOf<clanBoardInfo>({0x589740, arrayLimit, 32, 0x67a320, 0x570be0, 0x67a2c0, 0x58d370, 0x58fa00, 0x537c90, 0x586c70, 0x537c70}),
    arrayOf<clanInvitation>({0x5898e0, arrayLimit, 28, 0x67b450, 0x570ed0, 0x67b3f0, 0x58d620, 0x58fb40, 0x58d8e0, 0x586c90, 0x549450}),
};
// clang-format on

/// The entries that may be registered, one for each row from the first.
constexpr size_t entryCount = 32;
static_assert(std::size(arrayTable) <= entryCount);

/// Filled from the table at start-up; the entries find their rows in it.
const std::vector<arrayRow> arrayRows(std::begin(arrayTable), std::end(arrayTable));

/// Elements are made here, one at a time, before they are copied into the vector.
constexpr size_t scratchSize = 256;

/// The function at a client address that a row names.
template <class Signature>
Signature* clientAt(Address address) {
    return reinterpret_cast<Signature*>(codeAddress(address));
}

/// Makes the vector hold `count` elements read from the message, each made in a scratch area, read by the
/// element reader, copied in and destroyed, all by the client's functions.
void readElements(const arrayRow& row, CMessage& message, anyVector& vector, uint32_t count) {
    const auto destroy = clientAt<void(void*)>(row.destructor);
    clientAt<void(anyVector&, uint32_t)>(row.reserve)(vector, count);
    for (uint8_t* element = vector.first.get(); vector.first && element < vector.last.get();
         element += row.elementSize)
        destroy(element);
    vector.last = vector.first;

    alignas(8) std::array<uint8_t, scratchSize> scratch{};
    for (uint32_t made = 0; made < count; ++made) {
        clientAt<void*(void*)>(row.constructor)(scratch.data());
        clientAt<CMessage&(CMessage&, void*)>(row.elementReader)(message, scratch.data());
        clientAt<void(anyVector&, const void*)>(row.pushBack)(vector, scratch.data());
        destroy(scratch.data());
    }
}

/// A count that cannot be true refuses the array with a log line where the client raises its array-length
/// error, which would end the process: any server could end the game. One whose elements the rest of the
/// message could not hold, or that the game's memory could not, is refused too: a peer could make the
/// client allocate without bound.
CMessage& readArray(const arrayRow& row, CMessage& message, anyVector& vector) {
    int32_t stated = 0;
    const bool read = ClientReads::bytes(message, &stated, sizeof stated);
    if (acceptedCount(message, row.arrayReader, {row.leastOnWire(), row.elementSize}, stated, read,
                      *row.limit))
        readElements(row, message, vector, static_cast<uint32_t>(stated));
    return message;
}

template <size_t Index>
CMessage& entry(CMessage& message, anyVector& vector) {
    return readArray(arrayRows[Index], message, vector);
}

template <size_t... Index>
constexpr auto entriesOf(std::index_sequence<Index...>) {
    return std::array{&entry<Index>...};
}
constexpr auto entries = entriesOf(std::make_index_sequence<entryCount>());

}  // namespace

bool readArrayCount(CMessage& message, Address arrayAt, ElementSize element, uint32_t& count) {
    int32_t stated = 0;
    const bool read = direct::computeRead(message, &stated, sizeof stated);
    if (!acceptedCount(message, arrayAt, element, stated, read, *arrayLimit))
        return false;
    count = static_cast<uint32_t>(stated);
    return true;
}

void installReMessages() {
    installReader<channelInfoReader>();
    installReader<channelUserReader>();
    installReader<giftInfoReader>();
    installReader<itemInfoReader>();
    installReader<logonInfoReader>();
    installReader<avatarInfoReader>();
    installReader<roomInfoReader>();
    installReader<roomMemberReader>();
    installReader<startGameInfoReader>();
    installReader<roomSlotUserReader>();
    installReader<rankEntryReader>();
    installReader<rankInfoReader>();
    installReader<messageInfoReader>();
    installReader<clanBoardInfoReader>();
    installReader<clanJoinUserReader>();
    installReader<clanInvitationReader>();
    installReader<avatarLookReader>();
    installReader<clanListEntryReader>();
    installReader<clanMemberInfoReader>();
    installReader<clanInfoReader>();
    installReader<roomSignalReader>();
    installReader<racingSignalReader>();
    replaceQuiet(row(0x571040, readStruct, "read_struct"));
}

void installReMessageWriters() {
    installWriter<avatarInfoWriter>();
    installWriter<roomInfoWriter>();
    installWriter<roomSignalWriter>();
    installWriter<racingSignalWriter>();
    installWriter<clanInfoWriter>();
    installWriter<namesWriter>();
}

void installReArrays() {
    if (settingInt("Patches", "re_arrays", 1) == 0)
        return log("%-14s off", "re_arrays");
    int replaced = 0;
    for (size_t index = 0; index < std::min(arrayRows.size(), entryCount); ++index) {
        const arrayRow& each = arrayRows[index];
        if (each.elementSize <= scratchSize)
            replaced +=
                replaceQuiet(row(each.arrayReader, "55 8bec 6aff", entries[index], "read_array")) != nullptr;
    }
    log("%-14s %d array readers replaced", "re_arrays", replaced);
}

}  // namespace vantorel
