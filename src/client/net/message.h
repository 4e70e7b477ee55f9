// The buffer that RMIs are written into and read from, and its field encodings.
#pragma once

#include "client/net/tolva_support.h"
#include "wire/protocol.h"

namespace vantorel {
namespace Tolva {

/// Bytes in room that belongs to somebody else.
struct ExternalArray {
    Ptr32<uint8_t> data{};
    int32_t length = 0;
    int32_t capacity = 0;
};

struct BufferSlot {
    Ptr32<ByteArray> array = &storage;
    ByteArray storage;
};

/// A message's bytes: external ones, else those of its own slot. With neither it is a null message.
struct MessageBuffer {
    Ptr32<BufferSlot> slot{};
    ExternalArray external;

    bool isNull() const { return !slot && !external.data; }
    ByteSpan bytes() const;
    void append(ByteSpan more);
};

struct CMessage {
    int32_t readBit = 0;
    uint32_t writeBit = 0;
    MessageBuffer buffer;
    /// A debugging aid: every field is followed by a marker byte, which reading checks.
    bool testSplitter;

    /// A null message.
    CMessage();
    /// A message with a buffer of its own that starts with these bytes.
    explicit CMessage(ByteSpan content);
    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;
    ~CMessage();

    ByteSpan bytes() const { return buffer.bytes(); }
    /// Whole bytes that have not been read.
    size_t remaining() const;
};
CLIENT_OFFSET(CMessage, buffer.slot, 8);
CLIENT_OFFSET(CMessage, buffer.external, 12);
CLIENT_SIZE(CMessage, 28);

/// The length and the first byte of a message's bytes, by which the library's senders read a message.
inline constexpr ClientFunction<0x5d5430, int32_t(const MessageBuffer&)> tolvaArrayCountHandle;
inline constexpr ClientFunction<0x5dcbe0, const uint8_t*(const MessageBuffer&)> tolvaArrayDataHandle;

struct AddrPort {
    VirtualTable table{0x6cb7f4};
    uint32_t address;
    uint32_t port;

    /// The unassigned address.
    AddrPort();
};
CLIENT_SIZE(AddrPort, 12);

struct CReceivedMessage {
    CMessage message;
    HostId sender = noHost;
    AddrPort senderAddress{};
    bool relayed = false;
    double deliveryTime = 0;
};
CLIENT_OFFSET(CReceivedMessage, sender, 28);
CLIENT_OFFSET(CReceivedMessage, relayed, 44);
CLIENT_SIZE(CReceivedMessage, 56);

/// The library's own steps of a received message's life, by which the event pump builds and ends one.
inline constexpr ClientFunction<0x5de350, CReceivedMessage&(CReceivedMessage&)> receivedMessageInitHandle;
inline constexpr ClientFunction<0x5f87a0, void(CMessage&)> useInternalBufferHandle;
inline constexpr ClientFunction<0x572a00, void(CMessage&, const uint8_t*, int32_t)> checkedHostCallHandle;
inline constexpr ClientFunction<0x572af0, void(CMessage&)> hostHolderDestructorHandle;

}  // namespace Tolva

/// The length of the message's bytes.
int32_t messageLength(const Tolva::CMessage& message);

// The readers answer whether the message held the field. These are the game's: registered under their
// client addresses, they reach one another through those addresses.

/// Reads from the next whole byte on. On failure the destination is left alone.
bool computeRead(Tolva::CMessage& message, void* destination, int32_t length);
bool readMessageByte(Tolva::CMessage& message, uint8_t& value);
bool computeCompact(Tolva::CMessage& message, int64_t& value);
/// On failure the id is 0.
bool readHost(Tolva::CMessage& message, HostId& host);
/// A wide text that is cut short empties the string; every other failure leaves it alone.
bool readString(Tolva::CMessage& message, cstring& text);
bool readRmiId(Tolva::CMessage& message, uint32_t& id);

void messageWrite(Tolva::CMessage& message, const void* data, uint32_t length);
void writeCompact(Tolva::CMessage& message, int64_t value);
void writeCstring(Tolva::CMessage& message, const cstring& text);

/// The same primitives for a process without a client image, as the local servers are: they reach one
/// another and the message's buffer directly.
namespace direct {
bool computeRead(Tolva::CMessage& message, void* destination, int32_t length);
bool readHost(Tolva::CMessage& message, HostId& host);
bool readString(Tolva::CMessage& message, cstring& text);
bool readRmiId(Tolva::CMessage& message, uint32_t& id);
void messageWrite(Tolva::CMessage& message, const void* data, uint32_t length);
void writeCstring(Tolva::CMessage& message, const cstring& text);
}  // namespace direct

void installReMessageRead();
void installReMessageFields();
void installReMessageWrite();

void addTolvanetMessageTypes(Rows& rows);
/// The message helpers that belong to the group re_stl.
void addMessageGlue(Rows& rows);
void describeMessages(ImageBuilder& image);

}  // namespace vantorel
