// The primitives that every field of a message is read and written with.
#include "client/net/message.h"

#include "client/host/patches.h"
#include "wire/compact.h"

namespace vantorel {
namespace {

using Tolva::CMessage;

constexpr int32_t bitsPerByte = 8;
constexpr uint8_t splitterByte = 0xfe;
/// The kind byte of a string of UTF-16 units. Every other kind means 8-bit text.
constexpr uint8_t wideKind = 2;

void alignReadPosition(CMessage& message) {
    const int32_t roundUp = message.readBit < 0 ? 0 : bitsPerByte - 1;
    message.readBit = (message.readBit + roundUp) / bitsPerByte * bitsPerByte;
}

void checkSplitter(CMessage& message) {
    if (!message.testSplitter)
        return;
    const ByteSpan rest = message.bytes().last(message.remaining());
    if (!rest.empty())
        message.readBit += bitsPerByte;
    if (rest.empty() || rest[0] != splitterByte) {
        const int32_t thisCallLength = messageLength(message);
        throwTolvaException(formatWide(u"CMessage: Test splitter failure(reading=%d,length=%d)",
                                       message.readBit / bitsPerByte, thisCallLength));
    }
}

bool readWideText(CMessage& message, cstring& text, int32_t length) {
    text.clear();
    if (static_cast<size_t>(length) > message.remaining() / sizeof(char16_t))
        return false;
    if (length == 0)
        return true;
    char16_t* characters = text.getBuffer(length);
    characters[0] = u'\0';  // A failed read leaves the text empty.
    const bool read = computeRead(message, characters, length * static_cast<int32_t>(sizeof(char16_t)));
    const std::u16string_view units(characters, static_cast<size_t>(length));
    text.releaseBuffer(static_cast<int32_t>(std::min(units.find(u'\0'), units.size())));
    return read;
}

bool readNarrowText(CMessage& message, cstring& text, int32_t length) {
    if (static_cast<size_t>(length) > message.remaining())
        return false;
    std::string narrow(static_cast<size_t>(length), '\0');
    if (!computeRead(message, narrow.data(), length))
        return false;
    text = wideString(narrow.c_str());
    return true;
}

void writeMarker(CMessage& message) {
    if (message.testSplitter)
        message.buffer.append({&splitterByte, 1});
}

template <class Value>
void writeNumber(CMessage& message, Value value) {
    messageWrite(message, &value, sizeof value);
}

void writeByte(CMessage& message, uint8_t value) {
    writeNumber(message, value);
}

void write_u8(CMessage& message, uint8_t value) {  // NOLINT(readability-identifier-naming)
    writeNumber(message, value);
}

void write_u32(CMessage& message, uint32_t value) {  // NOLINT(readability-identifier-naming)
    writeNumber(message, value);
}

void computeWriteText(CMessage& message, std::u16string_view text) {
    writeNumber(message, wideKind);
    writeCompact(message, static_cast<int64_t>(text.size()));
    messageWrite(message, text.data(), static_cast<uint32_t>(text.size() * sizeof(char16_t)));
}

void writeWstring(CMessage& message, const char16_t* text) {
    computeWriteText(message, text);
}

/// Each of these rows is a group of its own, under its name.
void replaceEach(std::initializer_list<Row> rows) {
    for (const Row& each : rows)
        replace(each.name, each);
}

}  // namespace

bool computeRead(CMessage& message, void* destination, int32_t length) {
    if (length == 0)
        return true;
    alignReadPosition(message);
    if (message.buffer.isNull())
        throwTolvaException(u"Cannot read from Null pointer message!");
    if (length < 0 || static_cast<size_t>(length) > message.remaining())
        return false;
    std::memcpy(destination, message.bytes().data() + message.readBit / bitsPerByte,
                static_cast<size_t>(length));
    message.readBit += length * bitsPerByte;
    checkSplitter(message);
    return true;
}

bool computeCompact(CMessage& message, int64_t& value) {
    ByteReader bytes(message.bytes());
    if (message.readBit < 0 || !bytes.skip(static_cast<size_t>(message.readBit / bitsPerByte)))
        return false;
    const auto compact = wire::decodeCompact(bytes.rest());
    if (!compact)
        return false;
    value = compact->value;
    message.readBit += static_cast<int32_t>(compact->size) * bitsPerByte;
    // The writers put a splitter after a compact scalar too, so a message with splitters reads back whole.
    checkSplitter(message);
    return true;
}

bool readHost(CMessage& message, HostId& host) {
    host = noHost;
    HostId read = noHost;
    if (!computeRead(message, &read, sizeof read))
        return false;
    host = read;
    return true;
}

namespace {

bool computeString(CMessage& message, cstring& text) {
    uint8_t kind = 0;
    int64_t statedLength = 0;
    if (!readMessageByte(message, kind) || !computeCompact(message, statedLength))
        return false;
    const auto length = static_cast<int32_t>(statedLength);
    if (length < 0)
        return false;
    return kind == wideKind ? readWideText(message, text, length) : readNarrowText(message, text, length);
}

}  // namespace

bool readString(CMessage& message, cstring& text) {
    return computeString(message, text);
}

bool readRmiId(CMessage& message, uint32_t& id) {
    uint16_t shortId = 0;
    const bool read = computeRead(message, &shortId, sizeof shortId);
    id = shortId;
    return read;
}

void messageWrite(CMessage& message, const void* data, uint32_t length) {
    message.writeBit = 0;
    if (length == 0)
        return;
    message.buffer.append({static_cast<const uint8_t*>(data), length});
    writeMarker(message);
}

void writeCompact(CMessage& message, int64_t value) {
    const wire::CompactBytes compact(value);
    messageWrite(message, compact.bytes().data(), static_cast<uint32_t>(compact.bytes().size()));
}

void writeCstring(CMessage& message, const cstring& text) {
    computeWriteText(message, text.view());
}

void installReMessageRead() {
    replaceEach({row(0x5f8f00, "56 57 8b7c2410", computeRead, "re_message_read")});
}

void installReMessageFields() {
    replaceEach({
        row(0x5f9ad0, "56 8b742408", readHost, "re_read_host"),
        row(0x5f9650, "81eca8000000", computeCompact, "re_read_compact"),
    });
    const char* const group = "re_read_string";
    if (replace(group, row(0x5fa650, "64a100000000", readString, group)))
        replaceQuiet(row(0x5fa900, "e9 4b fd ff ff", readString, group));
}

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
