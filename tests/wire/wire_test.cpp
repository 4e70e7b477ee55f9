/*
 * Pins the bytes of the wire format, from compact numbers through frames and messages to keys and
 * envelopes. Many expected values are written out as hex, so a change made alike in writer and
 * reader still fails. Other cases read back what was written, or offer input that is cut short,
 * out of order or too long and must be refused.
 */
#include "client/host/patches.h"
#include "wire/envelope.h"
#include "wire/frames.h"
#include "wire/messages.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace vantorel::wire {
namespace {

Bytes copyOf(ByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(Compact, TakesTheNarrowestWidthAndReadsBack) {
    // The first byte gives the width, the rest the signed value with its low byte first. 128 does
    // not fit a signed byte, so it takes two: 02 8000.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "01 00"},
        {-128, "01 80"},
        {127, "01 7f"},
        {128, "02 8000"},
        {-129, "02 7fff"},
        {32768, "04 00800000"},
        {2147483648, "08 00000080 00000000"},
    };
    for (const auto& [value, bytes] : cases) {
        EXPECT_EQ(copyOf(CompactBytes(value).bytes()), hex(bytes));
        EXPECT_EQ(decodeCompact(hex(bytes))->value, value);
    }
    // No width at all, widths of 0, 3 and 255, and a width of 4 with only three bytes after it.
    for (const char* bad : {"", "00 00", "03 000000", "ff 00", "04 000000"})
        EXPECT_FALSE(decodeCompact(hex(bad))) << bad;
}

TEST(Frames, SurviveAnyPortioning) {
    // An empty message must survive too. The long one is filled with the marker's first byte, so a
    // search for markers inside it could go astray, and its length of 300 needs two bytes: 2c01.
    const std::vector<Bytes> messages{hex("010203"), {}, Bytes(300, 0x13)};
    Bytes stream;
    for (const Bytes& message : messages)
        appendFrame(stream, message);
    EXPECT_EQ(copyOf(ByteSpan(stream).first(16)), hex("1357 0103 010203  1357 0100  1357 022c01"));

    for (const size_t portion : {size_t{1}, size_t{7}, stream.size()}) {
        FrameSplitter splitter;
        std::vector<Bytes> found;
        for (ByteReader rest(stream); rest.remaining() > 0;) {
            splitter.feed(rest.take(std::min(portion, rest.remaining())));
            // One portion may complete several messages, so the splitter is emptied each time; 300
            // is just enough for the longest.
            while (const auto message = splitter.next(300))
                found.push_back(copyOf(*message));
        }
        EXPECT_EQ(found, messages);
    }
}

TEST(Messages, HaveTheirWireLayouts) {
    const Bytes text = hex("aabb");
    const HostId hosts[] = {5, 6};
    const RelayTarget targets[] = {{5, 9}};
    const Guid tag{{1, 2, 3, 4}};
    const std::string tagBytes = "01000000 02000000 03000000 04000000";
    const std::pair<Bytes, std::string> cases[] = {
        {encode(ServerHello{}),
         "04 00  00 00000100 0000000000002440 00 003c0000 01 28000000 00 01 01 01 00000000 00 00"},
        {encode(ConnectRequest{text, tag}), "07 0102aabb" + tagBytes + "69000300"},
        {encode(ConnectSuccess{7, tag, {}, {{127, 0, 0, 1}, 0x1234}}),
         "0a 07000000" + tagBytes + "0100 7f000001 3412"},
        {encode(ServerPingReply{1.0, 2.0}), "1c 000000000000f03f 0000000000000040"},
        {encode(ReliableRelayRequest{{targets}, text}), "14 0101 05000000 09000000 0102aabb"},
        {encode(UnreliableRelayRequest{3, {}, {hosts}, text}), "15 03 0100 0102 05000000 06000000 0102aabb"},
        {encode(RelayedReliable{5, 9, text}), "17 05000000 09000000 0102aabb"},
        {encode(RelayedUnreliable{5, text}), "18 05000000 0102aabb"},
        {encode(MemberJoin{8, 5, {}, 2, text, 9, tag}),
         "01 f5fb 08000000 05000000 0100 02000000 0102aabb 09000000" + tagBytes + "00 0000"},
        {encode(MemberLeave{5, 8}), "01 fafb 05000000 08000000"},
    };
    for (const auto& [encoded, expected] : cases)
        EXPECT_EQ(encoded, hex(expected)) << expected;
}

TEST(Messages, DecodeOnlyWhenWhole) {
    EXPECT_TRUE(decode<RelayedUnreliable>(hex("18 05000000 0102aabb")));
    // In turn: another message's type, a text cut short, a byte left over, a length of -1 and a
    // length beyond any input.
    for (const char* bad : {"17 05000000 0102aabb", "18 05000000 0102aa", "18 05000000 0102aabbcc",
                            "18 05000000 01ff", "18 05000000 08ffffffffffffff7f"})
        EXPECT_FALSE(decode<RelayedUnreliable>(hex(bad))) << bad;
}

TEST(Keys, Rc4MatchesThePublishedStreamAndPadsShortKeys) {
    const auto streamOf = [](const char* key) {
        // RC4 XORs its key stream into the data, so zeros in give the stream itself.
        Bytes stream(8);
        rc4(hex(key), stream);
        return stream;
    };
    EXPECT_EQ(streamOf("0102030405060708090a0b0c0d0e0f10"), hex("9ac7cc9a609d1ef7"));
    EXPECT_EQ(streamOf("0102030405"), streamOf("0102030405 0000000000000000000000"));
}

TEST(Keys, TravelInTheirBlobs) {
    const auto pair = os::RsaKeyPair::generate(exchangeKeyBits);
    const Bytes publicBlob = publicKeyBlob(pair->publicKey());
    // 20 bytes of header and 128 of modulus, for a key of 1024 bits.
    ASSERT_EQ(publicBlob.size(), 148u);
    EXPECT_EQ(copyOf(ByteSpan(publicBlob).first(20)), hex("06020000 00a40000 52534131 00040000 01000100"));
    EXPECT_EQ(publicBlob.back(), pair->publicKey().modulus.front());
    EXPECT_EQ(parsePublicKeyBlob(publicBlob), pair->publicKey());
    EXPECT_FALSE(parsePublicKeyBlob(ByteSpan(publicBlob).first(147)));

    const SessionKey key = hex("0102030405");
    const Bytes blob = *sessionKeyBlob(key, pair->publicKey());
    EXPECT_EQ(copyOf(ByteSpan(blob).first(12)), hex("01020000 01680000 00a40000"));
    // Leaves out the 12 bytes of header and turns the rest round, since the blob keeps the
    // encrypted key low byte first.
    EXPECT_EQ(pair->decrypt(Bytes(blob.rbegin(), blob.rend() - 12)), key);
    EXPECT_EQ(parseSessionKeyBlob(blob, *pair), key);
}

TEST(Envelopes, ReliableOnesOpenOnlyInOrder) {
    Cipher sender(hex("0102030405"));
    Cipher receiver = sender;
    const Bytes message = hex("01 e903");
    const Bytes first = sender.seal(message, true);
    const Bytes second = sender.seal(message, true);
    EXPECT_EQ(copyOf(ByteSpan(first).first(4)), hex("24 01 0105"));

    // A refused envelope must not move the receiver on, or the first would no longer open.
    EXPECT_FALSE(receiver.open(second, 100));
    EXPECT_EQ(receiver.open(first, 100), message);
    EXPECT_FALSE(receiver.open(first, 100));
    // An unreliable one opens in between and leaves the order alone: the second reliable one still
    // comes next.
    EXPECT_EQ(receiver.open(sender.seal(message, false), 100), message);
    EXPECT_EQ(receiver.open(second, 100), message);
}

TEST(Envelopes, CompressedOnesKeepToTheirStatedLength) {
    const Bytes message(100, 7);
    Bytes packed(64);
    uLongf size = packed.size();
    ASSERT_EQ(compress(packed.data(), &size, message.data(), message.size()), Z_OK);
    const auto envelope = [&](uint8_t statedLength) {
        // Each 1 is the width of the length after it; one signed byte is enough because both
        // lengths stay below 128.
        const uint8_t head[] = {38, 1, static_cast<uint8_t>(size), 1, statedLength};
        return ByteWriter().append(head).append({packed.data(), size}).take();
    };
    EXPECT_EQ(Cipher().open(envelope(100), 100), message);
    EXPECT_FALSE(Cipher().open(envelope(100), 99));
    // The message unpacks to 100 bytes, so a stated 99 or 101 is refused though the limit of 200
    // allows both.
    EXPECT_FALSE(Cipher().open(envelope(99), 200));
    EXPECT_FALSE(Cipher().open(envelope(101), 200));
}

}  // namespace
}  // namespace vantorel::wire
