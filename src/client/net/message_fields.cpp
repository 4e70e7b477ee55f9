// The primitives that every field of a message is read and written with.
#include "client/net/message.h"

#include "client/host/patches.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/string_functions.h"
#include "wire/compact.h"

#include <vector>

namespace vantorel {
namespace {

using Tolva::CMessage;
using Tolva::MessageBuffer;

// The read position is kept in bits although fields take whole bytes here. The readers add eight
// for each byte taken and divide by eight to index the buffer, so a readBit of 24 means byte 3.
constexpr int32_t bitsPerByte = 8;
// Writing and reading must agree on testSplitter as well as on this value: a reader without the
// flag would take the marker for the first byte of the next field.
constexpr uint8_t splitterByte = 0xfe;
/// The kind byte of a string of UTF-16 units. Every other kind means 8-bit text.
constexpr uint8_t wideKind = 2;

constexpr ClientFunction<0x4f43b0, CA2W&(CA2W&, const char*)> textFrom;
constexpr ClientFunction<0x4f4340, cstring&(cstring&, const char16_t*)> assignText;

/// How the game's primitives reach one another and the message's buffer: through the client addresses,
/// so that each reaches the replacements of the others.
struct ThroughClient {
    static constexpr ClientFunction<0x5f8f00, bool(CMessage&, void*, int32_t)> read{};
    static constexpr ClientFunction<0x5d86c0, bool(CMessage&, uint8_t&)> readByte{};
    static constexpr ClientFunction<0x5f9650, bool(CMessage&, int64_t&)> readCompact{};
    // Takes the whole message where arrayCount takes its buffer. It only supplies the length shown
    // in the splitter failure text.
    static constexpr ClientFunction<0x5d5500, int32_t(const CMessage&)> thisCallLength{};
    static constexpr auto& arrayCount = Tolva::tolvaArrayCountHandle;
    static constexpr auto& arrayData = Tolva::tolvaArrayDataHandle;
    static constexpr auto& append = Tolva::checkedHostCallHandle;
    static constexpr ClientFunction<0x416a20, char16_t*(cstring&, int32_t)> getBuffer{};
    static constexpr ClientFunction<0x416f20, void(cstring&, int32_t)> releaseBuffer{};

    /// Through the client's narrow-to-wide conversion and its assignment.
    static void assignNarrow(cstring& text, const char* narrow) {
        // The converted text lies either in the converter's own buffer or in memory from the C
        // runtime heap. Only the latter may be freed, and not before assignText has read it.
        CA2W converted;
        textFrom(converted, narrow);
        assignText(text, converted.text.get());
        if (converted.text.get() != converted.buffer)
            crt::free(converted.text.get());
    }
};

/// The same steps in a process without a client image, as the local servers are.
struct Direct {
    // Defined further down, since the templates that do the work must be declared first.
    static bool read(CMessage& message, void* destination, int32_t length);
    static bool readByte(CMessage& message, uint8_t& value) { return read(message, &value, 1); }
    static bool readCompact(CMessage& message, int64_t& value);
    static int32_t arrayCount(const MessageBuffer& buffer) {
        return static_cast<int32_t>(buffer.bytes().size());
    }
    static const uint8_t* arrayData(const MessageBuffer& buffer) { return buffer.bytes().data(); }
    static int32_t thisCallLength(const CMessage& message) { return arrayCount(message.buffer); }
    static void append(CMessage& message, const uint8_t* bytes, int32_t count) {
        message.buffer.append({bytes, static_cast<size_t>(count)});
    }
    static char16_t* getBuffer(cstring& text, int32_t length) { return text.getBuffer(length); }
    static void releaseBuffer(cstring& text, int32_t length) { text.releaseBuffer(length); }
    static void assignNarrow(cstring& text, const char* narrow) { text = wideString(narrow); }
};

// Rounds up to the next whole byte. Integer division cuts toward zero, which already moves a
// negative position up, so 7 is added only to the others: 9 becomes 16, 16 stays, and -9 becomes
// -8, which computeReadWith then refuses.
void alignReadPosition(CMessage& message) {
    const int32_t roundUp = message.readBit < 0 ? 0 : bitsPerByte - 1;
    message.readBit = (message.readBit + roundUp) / bitsPerByte * bitsPerByte;
}

/// Whole bytes after the read position.
template <class Calls>
int64_t bytesLeft(const CMessage& message) {
    // Rounds up as alignReadPosition does, but in 64 bits and without moving the position. In a
    // message of 10 bytes a readBit of 17 gives position 3, so 7 bytes are left; a position past
    // the end gives 0.
    const int64_t position =
        message.readBit < 0 ? 0 : (int64_t{message.readBit} + bitsPerByte - 1) / bitsPerByte;
    return std::max<int64_t>(0, Calls::arrayCount(message.buffer) - position);
}

// Runs after a field has been taken, so the caller's destination is already filled when a wrong or
// missing marker raises the exception.
template <class Calls>
void checkSplitter(CMessage& message) {
    if (!message.testSplitter)
        return;
    const int32_t at = message.readBit / bitsPerByte;
    const bool present = at < Calls::arrayCount(message.buffer);
    // The test for presence comes first, so that the byte past the end is never looked at.
    const bool matches = present && Calls::arrayData(message.buffer)[at] == splitterByte;
    // A wrong byte is stepped over too, so the position in the failure text is the one after it; a
    // missing one leaves the position as it was.
    if (present)
        message.readBit += bitsPerByte;
    if (!matches) {
        const int32_t thisCallLength = Calls::thisCallLength(message);
        throwTolvaException(formatWide(u"CMessage: Test splitter failure(reading=%d,length=%d)",
                                       message.readBit / bitsPerByte, thisCallLength));
    }
}

template <class Calls>
bool computeReadWith(CMessage& message, void* destination, int32_t length) {
    // Succeeds even on a null message, without aligning or expecting a marker. appendField
    // likewise writes nothing for an empty field, so the two stay in step.
    if (length == 0)
        return true;
    alignReadPosition(message);
    if (message.buffer.isNull())
        throwTolvaException(u"Cannot read from Null pointer message!");
    // The sum is made in 64 bits so that a huge length cannot wrap round and pass. With 10 bytes
    // and readBit at 24, a length of 7 just fits (3 + 7 = 10) and 8 is refused. A refusal keeps
    // the aligned position.
    if (message.readBit < 0 || length < 0 ||
        message.readBit / bitsPerByte + int64_t{length} > Calls::arrayCount(message.buffer))
        return false;
    std::memcpy(destination, Calls::arrayData(message.buffer) + message.readBit / bitsPerByte,
                static_cast<size_t>(length));
    message.readBit += length * bitsPerByte;
    checkSplitter<Calls>(message);
    return true;
}

// Decodes straight from the buffer, because the size of a compact number is known only once it is
// decoded. On failure neither the value nor the read position changes.
template <class Calls>
bool computeCompactWith(CMessage& message, int64_t& value) {
    if (message.buffer.isNull())
        arrayPointerNull();
    if (message.readBit < 0)
        return false;
    // Starts at the byte that holds the read position, with no rounding up as in computeReadWith.
    const int32_t at = message.readBit / bitsPerByte;
    const int32_t remaining = Calls::arrayCount(message.buffer) - at;
    if (remaining <= 0)
        return false;
    // The decoder is given only the bytes that remain, so a number cut short by the end of the
    // message cannot draw on memory behind it.
    const auto compact =
        wire::decodeCompact({Calls::arrayData(message.buffer) + at, static_cast<size_t>(remaining)});
    if (!compact)
        return false;
    value = compact->value;
    message.readBit += static_cast<int32_t>(compact->size) * bitsPerByte;
    // The writers put a splitter after a compact scalar too, so a message with splitters reads back whole.
    checkSplitter<Calls>(message);
    return true;
}

// The id is read into a local first, so the caller's host stays noHost even when a splitter
// failure leaves by exception after the bytes were copied.
template <class Calls>
bool readHostWith(CMessage& message, HostId& host) {
    host = noHost;
    HostId read = noHost;
    if (!Calls::read(message, &read, sizeof read))
        return false;
    host = read;
    return true;
}

/// A length that the rest of the message cannot hold is refused before any buffer is taken for it.
template <class Calls>
bool readWideText(CMessage& message, cstring& text, int32_t length) {
    if (length > bytesLeft<Calls>(message) / static_cast<int64_t>(sizeof(char16_t))) {
        text.clear();  // As a read that falls short would leave it.
        return false;
    }
    // One unit more than the text, for the terminator. The length check above bounds this, so the
    // addition cannot overflow.
    char16_t* characters = Calls::getBuffer(text, length + 1);
    // If the read fails, this zero makes the search below stop at once and the text ends up empty.
    characters[0] = u'\0';
    characters[length] = u'\0';
    const bool read = Calls::read(message, characters, length * static_cast<int32_t>(sizeof(char16_t)));
    const std::u16string_view units(characters, static_cast<size_t>(length));
    // The text ends at its first zero unit: of 5 units with a zero at index 2, 2 are kept. Without
    // a zero, find gives the largest size_t and min falls back to the full length.
    Calls::releaseBuffer(text, static_cast<int32_t>(std::min(units.find(u'\0'), units.size())));
    return read;
}

template <class Calls>
bool readNarrowText(CMessage& message, cstring& text, int32_t length) {
    if (length > bytesLeft<Calls>(message))
        return false;
    // The extra zero byte ends the text for assignNarrow, which takes no length; a zero inside the
    // bytes ends it earlier.
    std::vector<char> narrow(static_cast<size_t>(length) + 1, '\0');
    const bool read = Calls::read(message, narrow.data(), length);
    if (read)
        Calls::assignNarrow(text, narrow.data());
    return read;
}

// Reads kind, length and characters in the order computeWriteText sends them. A failure does not
// rewind: the parts already read stay consumed.
template <class Calls>
bool computeString(CMessage& message, cstring& text) {
    uint8_t kind = 0;
    int64_t statedLength = 0;
    if (!Calls::readByte(message, kind) || !Calls::readCompact(message, statedLength))
        return false;
    const auto length = static_cast<int32_t>(statedLength);
    // Must precede the readers below, which compare the length only with an upper bound and then
    // size a buffer by it.
    if (length < 0)
        return false;
    // The length counts characters, not bytes: a stated 5 needs 10 bytes as wide text and 5 as
    // 8-bit text.
    return kind == wideKind ? readWideText<Calls>(message, text, length)
                            : readNarrowText<Calls>(message, text, length);
}

// Appends the byte directly, not through appendField, which would follow it with another marker.
template <class Calls>
void writeMarkerWith(CMessage& message) {
    if (message.testSplitter)
        Calls::append(message, &splitterByte, 1);
}

/// Every field but the marker starts a new write at bit 0.
template <class Calls>
void appendField(CMessage& message, const void* data, uint32_t length) {
    message.writeBit = 0;
    if (length == 0)
        return;
    Calls::append(message, static_cast<const uint8_t*>(data), static_cast<int32_t>(length));
    writeMarkerWith<Calls>(message);
}

// Sends the value's bytes as they lie in memory, and the argument's type sets the width: a uint8_t
// takes 1 byte, a uint32_t takes 4.
template <class Calls, class Value>
void appendNumber(CMessage& message, Value value) {
    appendField<Calls>(message, &value, sizeof value);
}

// The encoded number goes out as one field, so a single marker follows it however many bytes it
// takes, as computeCompactWith expects.
template <class Calls>
void writeCompactWith(CMessage& message, int64_t value) {
    const wire::CompactBytes compact(value);
    appendField<Calls>(message, compact.bytes().data(), static_cast<uint32_t>(compact.bytes().size()));
}

// Text always goes out as the wide kind. The length counts UTF-16 units, so 3 units state a 3 and
// send 6 bytes. An empty text ends after its length, with no character field and no marker for
// one.
template <class Calls>
void computeWriteText(CMessage& message, std::u16string_view text) {
    appendNumber<Calls>(message, wideKind);
    // A text's length takes 1, 2 or 4 bytes: no text is long enough for 8.
    writeCompactWith<Calls>(message, static_cast<int32_t>(text.size()));
    appendField<Calls>(message, text.data(), static_cast<uint32_t>(text.size() * sizeof(char16_t)));
}

bool Direct::read(CMessage& message, void* destination, int32_t length) {
    return computeReadWith<Direct>(message, destination, length);
}

bool Direct::readCompact(CMessage& message, int64_t& value) {
    return computeCompactWith<Direct>(message, value);
}

void writeMarker(CMessage& message) {
    writeMarkerWith<ThroughClient>(message);
}

void writeByte(CMessage& message, uint8_t value) {
    appendNumber<ThroughClient>(message, value);
}

// Does the same as writeByte but replaces a different client function, so each has its own row and
// switch.
void write_u8(CMessage& message, uint8_t value) {  // NOLINT(readability-identifier-naming)
    appendNumber<ThroughClient>(message, value);
}

void write_u32(CMessage& message, uint32_t value) {  // NOLINT(readability-identifier-naming)
    appendNumber<ThroughClient>(message, value);
}

// The text must be zero-terminated and not null, since its length is found by scanning for the
// zero.
void writeWstring(CMessage& message, const char16_t* text) {
    computeWriteText<ThroughClient>(message, text);
}

/// Each of these rows is a group of its own, under its name.
void replaceEach(std::initializer_list<Row> rows) {
    for (const Row& each : rows)
        replace(each.name, each);
}

}  // namespace

// Registered at the address that ThroughClient::read calls, so once installed it also serves
// readHost and readString. It does not call that address itself.
bool computeRead(CMessage& message, void* destination, int32_t length) {
    return computeReadWith<ThroughClient>(message, destination, length);
}

bool computeCompact(CMessage& message, int64_t& value) {
    return computeCompactWith<ThroughClient>(message, value);
}

bool readHost(CMessage& message, HostId& host) {
    return readHostWith<ThroughClient>(message, host);
}

bool readString(CMessage& message, cstring& text) {
    return computeString<ThroughClient>(message, text);
}

// The id travels as 2 bytes and is widened to 32 bits. When the read fails the id becomes 0, the
// starting value of shortId.
bool readRmiId(CMessage& message, uint32_t& id) {
    uint16_t shortId = 0;
    const bool read = computeRead(message, &shortId, sizeof shortId);
    id = shortId;
    return read;
}

void messageWrite(CMessage& message, const void* data, uint32_t length) {
    appendField<ThroughClient>(message, data, length);
}

void writeCompact(CMessage& message, int64_t value) {
    writeCompactWith<ThroughClient>(message, value);
}

void writeCstring(CMessage& message, const cstring& text) {
    computeWriteText<ThroughClient>(message, text.view());
}

namespace direct {

bool computeRead(CMessage& message, void* destination, int32_t length) {
    return computeReadWith<Direct>(message, destination, length);
}

bool readHost(CMessage& message, HostId& host) {
    return readHostWith<Direct>(message, host);
}

// Like the game's readRmiId, it sets the id to 0 on failure.
bool readRmiId(CMessage& message, uint32_t& id) {
    uint16_t shortId = 0;
    const bool read = Direct::read(message, &shortId, sizeof shortId);
    id = shortId;
    return read;
}

bool readString(CMessage& message, cstring& text) {
    return computeString<Direct>(message, text);
}

void messageWrite(CMessage& message, const void* data, uint32_t length) {
    appendField<Direct>(message, data, length);
}

void writeCstring(CMessage& message, const cstring& text) {
    computeWriteText<Direct>(message, text.view());
}

}  // namespace direct

void installReMessageRead() {
    replaceEach({row(0x5f8f00, "56 57 8b7c2410", computeRead, "re_message_read")});
}

void installReMessageFields() {
    replaceEach({
        row(0x5f9ad0, "56 8b742408", readHost, "re_read_host"),
        row(0x5f9650, "81eca8000000", computeCompact, "re_read_compact"),
    });
    const char* const group = "re_read_string";
    // The reader is reachable at two client addresses. The second is tried only once the first has
    // been replaced, and both share one group name.
    if (replace(group, row(0x5fa650, "64a100000000", readString, group)))
        replaceQuiet(row(0x5fa900, "e9 4b fd ff ff", readString, group));
}

// The writers append through ThroughClient::append, not through messageWrite, so each row works
// whether or not the others are installed.
void installReMessageWrite() {
    replaceEach({
        row(0x5729a0, "55 8bec 81ec68010000", messageWrite, "re_write"),
        row(0x579fc0, "55 8bec 81ec1c010000", writeByte, "re_write_byte"),
        row(0x573600, "55 8bec 81ec0c010000", writeMarker, "re_write_marker"),
        row(0x574270, "55 8bec 81ec1c010000", write_u8, "re_write_u8"),
        row(0x57a030, "55 8bec 81ec1c010000", write_u32, "re_write_u32"),
        row(0x5fa890, "81ec84000000", writeCompact, "re_write_compact"),
        row(0x5faac0, "8b442404 8b00", writeCstring, "re_write_string"),
        row(0x5fab20, "53 8b5c2408", writeWstring, "re_write_wstring"),
    });
}

}  // namespace vantorel
