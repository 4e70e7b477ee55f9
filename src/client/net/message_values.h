// Reads and writes any argument of an RMI: a number, a text, a record or an array of these.
//
// These typed forms call the primitives directly, as the local servers, which share them, have no client
// image to call through. A value that the message does not hold keeps what it had, and its read answers
// false, as does an array whose count cannot be true. The readers registered for the game's own use go on
// past a missing field.
#pragma once

#include "client/containers/client_vector.h"
#include "client/containers/records/records.h"
#include "client/net/message.h"

namespace vantorel {

template <class T>
concept WireNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// A count must stay below this.
inline constexpr Global<int32_t> arrayLimit{0x9e6a88};

/// Defined for the records that travel in messages. False when the message lacks a field.
template <class Record>
bool readFields(Tolva::CMessage& message, Record& record);
template <class Record>
void writeFields(Tolva::CMessage& message, const Record& record);

/// The fewest bytes that a record takes in a message.
template <class Record>
size_t leastRecordBytes();

/// Of a text: its kind and the shortest length.
inline constexpr size_t leastTextBytes = 3;

template <class T>
size_t leastWireBytes() {
    if constexpr (WireNumber<T>)
        return sizeof(T);
    else if constexpr (std::is_same_v<T, cstring>)
        return leastTextBytes;
    else
        return leastRecordBytes<T>();
}

/// An array's elements on the wire and in memory.
struct ElementSize {
    size_t leastOnWire;
    size_t inMemory;
};

/// Reads an array's count, and refuses with a log line one that is missing or cannot be true: more
/// elements than the rest of the message holds, or more than the game's memory has room for.
bool readArrayCount(Tolva::CMessage& message, Address reader, ElementSize element, uint32_t& count);

/// The client address under which the reader of an array of `T` is known.
template <class T>
inline constexpr Address arrayReader = 0;
// clang-format off
template <> inline constexpr Address arrayReader<clanMemberInfo> = 0x5872b0;
template <> inline constexpr Address arrayReader<itemInfo> = 0x5873b0;
template <> inline constexpr Address arrayReader<giftInfo> = 0x587890;
template <> inline constexpr Address arrayReader<channelUser> = 0x587a30;
template <> inline constexpr Address arrayReader<channelInfo> = 0x587cf0;
template <> inline constexpr Address arrayReader<roomMember> = 0x588030;
template <> inline constexpr Address arrayReader<avatarInfo> = 0x588130;
template <> inline constexpr Address arrayReader<roomSlotUser> = 0x588370;
template <> inline constexpr Address arrayReader<roomInfo> = 0x588620;
template <> inline constexpr Address arrayReader<rankEntry> = 0x5887c0;
template <> inline constexpr Address arrayReader<rankInfo> = 0x588ad0;
template <> inline constexpr Address arrayReader<uint8_t> = 0x588d80;
template <> inline constexpr Address arrayReader<friendInfo> = 0x588ed0;
template <> inline constexpr Address arrayReader<clanJoinUser> = 0x589070;
template <> inline constexpr Address arrayReader<messageInfo> = 0x589210;
template <> inline constexpr Address arrayReader<clanListEntry> = 0x589450;
template <> inline constexpr Address arrayReader<clanBoardInfo> = 0x589740;
template <> inline constexpr Address arrayReader<clanInvitation> = 0x5898e0;
// clang-format on

template <class T>
bool readValue(Tolva::CMessage& message, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        uint8_t byte = value;
        const bool held = readValue(message, byte);
        value = byte != 0;
        return held;
    } else if constexpr (WireNumber<T>) {
        return direct::computeRead(message, &value, sizeof value);
    } else if constexpr (std::is_same_v<T, RmiHost>) {
        return direct::readHost(message, value.id);
    } else if constexpr (std::is_same_v<T, cstring>) {
        return direct::readString(message, value);
    } else {
        return readFields(message, value);
    }
}

/// Replaces the old elements with `count` new ones, each with the fields that the message holds; false
/// when an element lacks some.
template <class T>
bool readElements(Tolva::CMessage& message, ClientVector<T>& elements, uint32_t count) {
    elements.clear();
    elements.resize(count);
    bool whole = true;
    for (T& element : elements)
        whole = readValue(message, element) && whole;
    return whole;
}

template <class T>
bool readValue(Tolva::CMessage& message, ClientVector<T>& elements) {
    uint32_t count = 0;
    if (!readArrayCount(message, arrayReader<T>, {leastWireBytes<T>(), sizeof(T)}, count))
        return false;
    return readElements(message, elements, count);
}

/// A reader in the form that is registered: it answers the message.
template <class T>
Tolva::CMessage& readChained(Tolva::CMessage& message, T& value) {
    readValue(message, value);
    return message;
}

template <class T>
void writeValue(Tolva::CMessage& message, const T& value) {
    if constexpr (WireNumber<T>)
        direct::messageWrite(message, &value, sizeof value);
    else if constexpr (std::is_same_v<T, RmiHost>)
        direct::messageWrite(message, &value.id, sizeof value.id);
    else if constexpr (std::is_same_v<T, cstring>)
        direct::writeCstring(message, value);
    else
        writeFields(message, value);
}

template <class T>
void writeValue(Tolva::CMessage& message, const ClientVector<T>& elements) {
    writeValue(message, elements.size());
    for (const T& element : elements)
        writeValue(message, element);
}

void installReMessages();
void installReMessageWriters();
void installReArrays();

}  // namespace vantorel
