/*
 * Creates, fills, reads and releases messages whose bytes lie either in an external array of fixed
 * capacity or in a growing array behind a slot of their own; where both are possible, the external
 * array is asked first. A new message has neither, so useInternalBuffer must come before an append
 * unless external data was set. The readers wrap the client's raw, host and string reads in two
 * forms, one that answers success and one that answers the message. Two functions list all this by
 * client address, and several steps call one another through those addresses instead of directly.
 * The last function sets the globals that the constructors and the vector reader consult.
 */
#include "client/net/message.h"

#include "client/host/image.h"
#include "client/host/log.h"
#include "client/net/message_values.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/memory.h"

#include <algorithm>
#include <cstddef>

namespace vantorel {
namespace {

using Tolva::CMessage;
using Tolva::MessageBuffer;

constexpr Global<bool> testSplitterDefault{0x6cf118};
constexpr ImageWideText externalArrayUnset{0x6cf0b0, u"ArrayWithExternalBuffer is uninitialized yet"};

/// The message's readers of raw bytes, of a host id and of a string.
constexpr ClientFunction<0x5f8f00, bool(CMessage&, void*, int32_t)> rawRead;
constexpr ClientFunction<0x5f9ad0, bool(CMessage&, HostId&)> hostReader;
constexpr ClientFunction<0x5fa900, bool(CMessage&, cstring&)> stringReader;
constexpr ClientFunction<0x5d2c70, Tolva::Exception&(Tolva::Exception&, const char16_t*)> makeTolvaException;
constexpr ClientFunction<0x5d2f00, void()> invalidArgument;
// This address, the next one and that of dropSlot are the ones that addTolvanetMessageTypes lists
// for bufferAppendChecked, bufferAppend and dropBufferSlot.
constexpr ClientFunction<0x586740, void(Tolva::ExternalArray&, const uint8_t*, int32_t)> appendChecked;
constexpr ClientFunction<0x5860c0, void(Tolva::ByteArray&, const uint8_t*, int32_t)> appendGrowing;
constexpr ClientFunction<0x5fbb10, void(Ptr32<Tolva::BufferSlot>&)> dropSlot;
constexpr Global<uint32_t> unassignedAddress{0x9e6c08};
constexpr Global<uint16_t> unassignedPort{0x9e6c0c};

// The sign is tested before the cast, which would turn -1 into the largest size_t. A count of 0
// gives an empty span.
ByteSpan checkedBytes(const uint8_t* bytes, int32_t count) {
    if (count < 0)
        throw_invalid_argument();
    return {bytes, static_cast<size_t>(count)};
}

// Changes the length within the capacity and never allocates: with a capacity of 100, lengths 0 to
// 100 are accepted. An array without data raises the client's exception, so callers that may hold
// none must test first.
void bufferSetLength(Tolva::ExternalArray& array, int32_t length) {
    if (!array.data) {
        // The client's own constructor builds the exception, so it gets raw storage of the right
        // size and alignment.
        alignas(Tolva::Exception) std::byte storage[sizeof(Tolva::Exception)];
        const Tolva::Exception& exception =
            makeTolvaException(*reinterpret_cast<Tolva::Exception*>(storage), externalArrayUnset.get());
        throwClientException(&exception, ThrowInfo::tolvaException);
    }
    if (length < 0 || length > array.capacity)
        invalidArgument();
    array.length = length;
}

void bufferAppendChecked(Tolva::ExternalArray& array, const uint8_t* bytes, int32_t count) {
    const ByteSpan more = checkedBytes(bytes, count);
    // Compares with the room left instead of adding first, so a huge count cannot overflow the
    // sum. With capacity 100 and length 90, a count of 10 fits and 11 throws. This relies on the
    // length never exceeding the capacity, which bufferSetLength keeps.
    if (count > array.capacity - array.length)
        throw_invalid_argument();
    bufferSetLength(array, array.length + count);
    // The length has already grown, so the old end lies count bytes before the new one: 90 plus 10
    // made 100, and the copy starts at 90.
    std::ranges::copy(more, array.data.get() + array.length - count);
}

void bufferAppend(Tolva::ByteArray& array, const uint8_t* bytes, int32_t count) {
    array.append(checkedBytes(bytes, count));
}

// External data has a fixed capacity and takes the checked append; a slot's array can grow. With
// neither there is nowhere to write, and the null array is reported.
void hostCallEither(MessageBuffer& buffer, const uint8_t* bytes, int32_t count) {
    if (buffer.external.data)
        appendChecked(buffer.external, bytes, count);
    else if (buffer.slot)
        appendGrowing(*buffer.slot->array, bytes, count);
    else
        arrayPointerNullHandle();
}

constexpr ClientFunction<0x572a80, void(MessageBuffer&, const uint8_t*, int32_t)> hostCallEitherHandle;

/// The message write of raw bytes: a null message is reported before the append is asked.
void checkedHostCall(CMessage& message, const uint8_t* bytes, int32_t count) {
    if (message.buffer.isNull())
        arrayPointerNullHandle();
    hostCallEitherHandle(message.buffer, bytes, count);
}

void dropBufferSlot(Ptr32<Tolva::BufferSlot>& slot) {
    gameDelete(slot);
}

// Calling it again keeps the existing slot and its bytes. External data is refused with an error
// and the message stays as it was, since the two kinds of buffer exclude each other.
void useInternalBuffer(CMessage& message) {
    if (message.buffer.external.data)
        tolvaError("a message with external data cannot take a buffer of its own");
    else if (!message.buffer.slot)
        message.buffer.slot = gameNew<Tolva::BufferSlot>();
}

// Constructs in memory that the caller provides, so the caller must also end the message's life,
// for which hostHolderDestructor serves.
CMessage& messageInit(CMessage& storage) {
    return *new (&storage) CMessage;
}

Tolva::CReceivedMessage& receivedMessageInit(Tolva::CReceivedMessage& storage) {
    return *new (&storage) Tolva::CReceivedMessage;
}

void hostHolderDestructor(CMessage& message) {
    dropSlot(message.buffer.slot);
    // Gone now: the message's own destructor must not free it again.
    message.buffer.slot = nullptr;
    // External memory is not freed here, just marked empty. The test is needed because
    // bufferSetLength raises an exception for an array without data.
    if (message.buffer.external.data)
        bufferSetLength(message.buffer.external, 0);
    std::destroy_at(&message);
}

int32_t tolvaArrayCount(const MessageBuffer& buffer) {
    return static_cast<int32_t>(buffer.bytes().size());
}

const uint8_t* tolvaArrayData(const MessageBuffer& buffer) {
    return buffer.bytes().data();
}

// Reads straight into the caller's value, without the temporary that readRawInto uses.
template <class Value>
bool readRawOk(CMessage& message, Value& value) {
    return computeRead(message, &value, sizeof value);
}

/// Reads the value's bytes into a cleared temporary through the message's raw read, and stores them only
/// when the read succeeded.
template <class Value>
bool readRawInto(CMessage& message, Value& value) {
    Value read{};
    const bool held = rawRead(message, &read, sizeof read);
    if (held)
        value = read;
    return held;
}

// This and readStringThrough give the client's readers the plain function form that readWith takes
// as a template argument.
bool readHostThrough(CMessage& message, HostId& host) {
    return hostReader(message, host);
}
bool readStringThrough(CMessage& message, cstring& text) {
    return stringReader(message, text);
}

/// A reader in the form that answers the message.
template <class Value, bool (*Reader)(CMessage&, Value&) = readRawInto<Value>>
CMessage& readWith(CMessage& message, Value& value) {
    // The reader's result is dropped, so callers of this form cannot tell a failed read from the
    // answer. With readRawInto the value then keeps what it held before.
    Reader(message, value);
    return message;
}

}  // namespace

int32_t messageLength(const CMessage& message) {
    return tolvaArrayCount(message.buffer);
}

bool readMessageByte(CMessage& message, uint8_t& value) {
    return readRawOk(message, value);
}

// The span points into the buffer itself, so an append that makes the array grow, or the release
// of the slot, can leave it dangling.
ByteSpan MessageBuffer::bytes() const {
    if (isNull())
        arrayPointerNull();
    return external.data ? checkedBytes(external.data, external.length) : slot->array->bytes();
}

void MessageBuffer::append(ByteSpan more) {
    if (external.data)
        bufferAppendChecked(external, more.data(), static_cast<int32_t>(more.size()));
    else if (slot)
        slot->array->append(more);
    else
        arrayPointerNull();
}

CMessage::CMessage() : testSplitter(*testSplitterDefault) {}

// The delegated constructor leaves the message without a buffer, so the slot has to be made before
// the append.
CMessage::CMessage(ByteSpan content) : CMessage() {
    useInternalBuffer(*this);
    buffer.append(content);
}

// The message owns its slot but not external data, which stays with whoever supplied it.
CMessage::~CMessage() {
    dropBufferSlot(buffer.slot);
}

size_t CMessage::remaining() const {
    const size_t size = bytes().size();
    // A partly read byte counts as used: at bit 9 of a 10-byte message, (9 + 7) / 8 is 2, so 8
    // bytes remain. The minimum keeps a position past the end at 0 instead of wrapping around, and
    // a negative position also gives 0.
    return readBit < 0 ? 0 : size - std::min(size, (static_cast<size_t>(readBit) + 7) / 8);
}

// An address that nobody filled in holds the client's unassigned values, which describeMessages
// sets to all ones, not to zero.
Tolva::AddrPort::AddrPort() : address(*unassignedAddress), port(*unassignedPort) {}

void addTolvanetMessageTypes(Rows& rows) {
    addRows(rows, {
                      row(0x5f9030, messageInit, "message_init"),
                      row(Tolva::receivedMessageInitHandle, receivedMessageInit, "received_message_init"),
                      row(Tolva::useInternalBufferHandle, useInternalBuffer, "use_internal_buffer"),
                      row(0x5d5500, messageLength, "message_length"),
                      row(Tolva::tolvaArrayCountHandle, tolvaArrayCount, "tolva_array_count"),
                      row(Tolva::tolvaArrayDataHandle, tolvaArrayData, "tolva_array_data"),
                      row(0x5d86c0, readMessageByte, "read_message_byte"),
                      row(0x5f9a50, readRmiId, "read_rmi_id"),
                      row(0x5fbb10, dropBufferSlot, "drop_buffer_slot"),
                      row(0x586740, bufferAppendChecked, "buffer_append_checked"),
                      row(0x5860c0, bufferAppend, "buffer_append"),
                  });
}

/// The message reader of byte vectors: the count, then each byte appended, 0 for one the message lacks. A
/// count that cannot be true leaves the vector as it was, with a log line, where the client raises its
/// array-length error, which would end the process: any server could end the game.
CMessage& readByteVector(CMessage& message, ClientVector<uint8_t>& bytes) {
    constexpr ClientFunction<0x5f8f00, bool(CMessage&, void*, int32_t)> readRaw;
    constexpr ClientFunction<0x58c310, void(vectorValue<uint8_t>&, uint32_t)> reserveBytes;
    constexpr ClientFunction<0x58f080, void(ClientVector<uint8_t>&, uint32_t, uint8_t)> resizeBytes;
    constexpr ClientFunction<0x51e600, void(vectorValue<uint8_t>&, const uint8_t&)> pushByte;
    int32_t count = 0;
    // A message too short for the count is treated as an empty vector, so the old contents are
    // still cleared below.
    if (!readRaw(message, &count, sizeof count))
        count = 0;
    // The limit itself is already too much: with the 1 << 20 that describeMessages sets, 1048575
    // passes and 1048576 is refused.
    if (count < 0 || count >= *arrayLimit) {
        log("re_arrays: reader 0x%x: count %d, limit %d", arrayReader<uint8_t>, count, *arrayLimit);
        return message;
    }
    reserveBytes(bytes.layout(), static_cast<uint32_t>(count));
    // The old contents go only now, after the count was accepted; the pushes below then fill the
    // vector from its start.
    resizeBytes(bytes, 0, 0);
    for (int32_t read = 0; read < count; ++read) {
        uint8_t byte = 0;
        if (!readRaw(message, &byte, sizeof byte))
            byte = 0;
        // Pushes even after a failed read, so the vector always ends with the announced length: a
        // count of 5 with 3 bytes left gives those 3 and two zeros.
        pushByte(bytes.layout(), byte);
    }
    return message;
}

// One function serves several addresses where the client has the same reader more than once. The
// rows with readWith answer the message, those with readRawInto answer whether the read succeeded,
// so the two cannot be swapped.
void addMessageGlue(Rows& rows) {
    for (const Address address : {0x55db90, 0x55dbd0})
        rows.push_back(row(address, readWith<uint8_t>, "read_raw"));
    for (const Address address : {0x55dc50, 0x570010})
        rows.push_back(row(address, readWith<uint32_t>, "read_raw"));
    for (const Address address : {0x5871b0, 0x5871f0, 0x587230, 0x587270})
        rows.push_back(row(address, readRawInto<uint32_t>, "read_raw_ok"));
    addRows(rows, {
                      row(0x55dc10, readWith<uint16_t>, "read_raw"),
                      row(0x587170, readRawInto<uint16_t>, "read_raw_ok"),
                      row(0x55db70, readWith<cstring, readStringThrough>, "read_with"),
                      row(0x55dc90, readWith<HostId, readHostThrough>, "read_with"),
                      row(0x587020, bufferSetLength, "buffer_set_length"),
                      row(Tolva::checkedHostCallHandle, "55 8bec 81ec0c010000", checkedHostCall,
                          "checked_host_call"),
                      row(hostCallEitherHandle, hostCallEither, "host_call_either"),
                      row(Tolva::hostHolderDestructorHandle, hostHolderDestructor, "host_holder_destructor"),
                      row(arrayReader<uint8_t>, readByteVector, "read_byte_vector"),
                  });
}

// These values are read when a message or an address is constructed and when a byte vector is
// read; changing one here changes those defaults and that limit.
void describeMessages(ImageBuilder& image) {
    image.set(testSplitterDefault, false);
    image.set(unassignedAddress, UINT32_MAX);
    image.set(unassignedPort, UINT16_MAX);
    image.set(arrayLimit, 1 << 20);
    image.text(externalArrayUnset);
}

}  // namespace vantorel
