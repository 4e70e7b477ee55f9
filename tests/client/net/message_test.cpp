/*
 * Checks how values turn into message bytes and back: plain fields, texts, records and arrays,
 * both through C++ helpers and through functions called at the client's own addresses. Numbers are
 * little-endian, and a wide text is the byte 02, the size of its length field, the length, and two
 * bytes per character. The record checks use one sample to test the order on the wire and the
 * place of each field in memory. Damaged messages show what a failed read leaves behind, which
 * differs between fields, texts, records and arrays.
 */
#include "client/host/heap.h"
#include "client/host/patches.h"
#include "client/net/message_values.h"
#include "client/net/wire_forms.h"
#include "client/runtime/cstring.h"
#include "client/state/rmi_parts.h"
#include "support/client.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

using Tolva::CMessage;

// Gives the wire form of one value by writing it into an empty message and copying the bytes out
// before that message goes away.
template <class T>
Bytes written(const T& value) {
    CMessage message{ByteSpan()};
    writeValue(message, value);
    return {message.bytes().begin(), message.bytes().end()};
}

TEST(MessageFields, RawReadsStartAtAWholeByteAndTakeAllOrNothing) {
    CMessage message(hex("11 22 33"));
    uint32_t value = 7;
    // Three bits into the first byte. A read of no bytes succeeds and stays there, while any other
    // read first moves on to bit 8.
    message.readBit = 3;
    EXPECT_TRUE(computeRead(message, &value, 0));
    EXPECT_EQ(message.readBit, 3);
    // From bit 8 only two bytes are left, so a read of three fails. It leaves the value at 7 but
    // keeps the move to the whole byte, which is why the next read starts at 22.
    EXPECT_FALSE(computeRead(message, &value, 3));
    EXPECT_EQ(std::pair(value, message.readBit), std::pair(7u, 8));
    EXPECT_TRUE(computeRead(message, &value, 2));
    // Only the two low bytes are written; the upper ones are 0 because the value was 7 before.
    EXPECT_EQ(value, 0x3322u);
    // Unlike a raw read, a failed host read does change its target: it sets it to noHost, so no
    // earlier id is left there to be used by mistake.
    EXPECT_FALSE(readHost(message, value));
    EXPECT_EQ(value, noHost);
}

TEST(MessageFields, TextsAreWrittenWide) {
    EXPECT_EQ(written(cstring()), hex("02 0100"));
    EXPECT_EQ(written(ClientVector<cstring>{u"a", u"bc"}), hex("02000000 02 0101 6100 02 0102 62006300"));
}

TEST(MessageFields, TextsAreReadWithoutTrustingTheirLength) {
    // The first byte tells wide text (02) from narrow (00), the second gives the size of the
    // length field. A zero character ends the text early. A wide text cut short leaves the target
    // empty, whereas a narrow one keeps the old text, and so does a length that cannot be used.
    // The length 7fffffff would no longer fit in 31 bits once doubled into bytes.
    const struct {
        const char* bytes;
        bool read;
        const char16_t* text;
    } cases[] = {
        {"02 0103 6100 6200 6300", true, u"abc"},
        {"02 0103 6100 0000 6300", true, u"a"},
        {"00 0103 414243", true, u"ABC"},
        {"02 0100", true, u""},
        {"02 0103 6100 6200", false, u""},
        {"00 0105 41424344", false, u"old"},
        {"02 01ff", false, u"old"},
        {"02 03", false, u"old"},
        {"02 04 ffffff7f 6100", false, u""},
        {"01 04 ffffff7f 61", false, u"old"},
    };
    for (const auto& each : cases) {
        CMessage message(hex(each.bytes));
        cstring text = u"old";
        // Taken after the old text exists, so that the comparison below sees only what the read
        // allocates. A failed read may allocate nothing, whatever length the message claimed.
        const uint64_t allocations = gameHeapUse().allocations;
        EXPECT_EQ(readString(message, text), each.read) << each.bytes;
        EXPECT_TRUE(text == each.text) << each.bytes;
        EXPECT_TRUE(each.read || gameHeapUse().allocations == allocations) << each.bytes;
    }
}

TEST(MessageFields, TestSplittersFollowEveryField) {
    CMessage message{ByteSpan()};
    message.testSplitter = true;
    writeCstring(message, u"a");
    // A text counts as three fields, its kind, its length and its characters, and each is followed
    // by the splitter fe.
    EXPECT_THAT(message.bytes(), testing::ElementsAreArray(hex("02 fe 0101 fe 6100 fe")));
    cstring text;
    EXPECT_TRUE(readString(message, text) && text == u"a");

    // From the start again, a two-byte read swallows 02 and the first splitter and then finds 01
    // where a splitter should be. That ends the process with code 3, so the read runs in a child
    // process.
    message.readBit = 0;
    uint16_t misread = 0;
    EXPECT_EXIT(readValue(message, misread), testing::ExitedWithCode(3), "");
}

// Walks the sample and the record side by side. A form starts with t for a text or with a width in
// bytes, and from its third character on gives the offset in the record: width 2 and offset 14
// mean that the next two bytes of the sample must be found at byte 14.
void expectFieldsAtTheirOffsets(const char* name, const void* record, ByteSpan sample) {
    ByteReader fields(sample);
    for (const std::string_view form : split(test::recordForms.at(name), ' ')) {
        const auto* field = static_cast<const uint8_t*>(record) + leadingInt(form.substr(2));
        if (form[0] == 't') {
            // Sample texts are one wide character long, so three bytes come first: the kind, the
            // size of the length and the length.
            fields.skip(3);
            const auto& text = *reinterpret_cast<const cstring*>(field);
            EXPECT_TRUE(text == std::u16string(1, fields.read<char16_t>())) << name << ' ' << form;
        } else {
            const ByteSpan expected = fields.take(static_cast<size_t>(leadingInt(form)));
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), field)) << name << ' ' << form;
        }
    }
}

// Reads the sample into a record, compares the memory field by field, and writes the record back.
// The offsets catch two fields swapped in both directions, which comparing the bytes alone would
// miss. The name must have an entry in recordForms.
template <class Record>
void checkRecord(const char* name) {
    test::SampleWriter sample;
    sample.add(name);
    CMessage message(sample.out.bytes());
    Record record;
    readValue(message, record);
    expectFieldsAtTheirOffsets(name, &record, sample.out.bytes());
    EXPECT_EQ(written(record), sample.out.bytes()) << name;
    // Array counts are held to it, so it must be what an empty record takes.
    EXPECT_EQ(leastRecordBytes<Record>(), written(Record{}).size()) << name;
}

TEST(MessageRecords, EveryFieldTravelsFromAndToItsOffset) {
    checkRecord<channelInfo>("channelInfo");
    checkRecord<channelUser>("channelUser");
    checkRecord<giftInfo>("giftInfo");
    checkRecord<itemInfo>("itemInfo");
    checkRecord<logonInfo>("logonInfo");
    checkRecord<roomSignal>("roomSignal");
    checkRecord<racingSignal>("racingSignal");
    checkRecord<avatarInfo>("avatarInfo");
    checkRecord<roomInfo>("roomInfo");
    checkRecord<roomMember>("roomMember");
    checkRecord<startGameInfo>("startGameInfo");
    checkRecord<roomSlotUser>("roomSlotUser");
    checkRecord<rankEntry>("rankEntry");
    checkRecord<rankInfo>("rankInfo");
    checkRecord<messageInfo>("messageInfo");
    checkRecord<clanBoardInfo>("clanBoardInfo");
    checkRecord<clanJoinUser>("clanJoinUser");
    checkRecord<clanInvitation>("clanInvitation");
    checkRecord<avatarLook>("avatarLook");
    checkRecord<clanMemberInfo>("clanMemberInfo");
    checkRecord<clanInfo>("clanInfo");
    checkRecord<clanListEntry>("clanListEntry");
    checkRecord<friendInfo>("friendInfo");
}

TEST(MessageRecords, TheGameReadsAndWritesThemAtTheClientsAddresses) {
    constexpr ClientFunction<0x55e800, CMessage&(CMessage&, roomInfo&)> readRoom;
    // The last two bytes travel in the opposite order to their places in memory: 0f comes first
    // and goes to offset 15, then 0e goes to offset 14.
    CMessage message(hex("0100 0200 0300 0a 0b 0c 0d 0f 0e"));
    roomInfo room{};
    EXPECT_EQ(&readRoom(message, room), &message);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&room);
    EXPECT_EQ(std::pair(bytes[14], bytes[15]), std::pair(uint8_t{0x0e}, uint8_t{0x0f}));

    constexpr ClientFunction<0x5730f0, CMessage&(CMessage&, const avatarInfo&)> writeAvatar;
    constexpr ClientFunction<0x55e370, CMessage&(CMessage&, avatarInfo&)> readAvatar;
    test::SampleWriter sample;
    sample.add("avatarInfo");
    CMessage sent{ByteSpan()};
    avatarInfo avatar;
    // The record is filled by the client's reader and written by its writer, so the two must agree
    // on every byte of the sample.
    CMessage given(sample.out.bytes());
    readAvatar(given, avatar);
    writeAvatar(sent, avatar);
    EXPECT_THAT(sent.bytes(), testing::ElementsAreArray(sample.out.bytes()));

    constexpr ClientFunction<0x571040, CMessage&(CMessage&, friendInfo&)> readFriend;
    test::SampleWriter friendSample;
    friendSample.add("friendInfo");
    CMessage friendMessage(friendSample.out.bytes());
    friendInfo buddy;
    readFriend(friendMessage, buddy);
    expectFieldsAtTheirOffsets("friendInfo", &buddy, friendSample.out.bytes());
}

TEST(MessageRecords, ANamesListIsItsCountAndItsTexts) {
    constexpr ClientFunction<0x589b40, CMessage&(CMessage&, const ClientVector<cstring>&)> writeNames;
    const auto sent = [&](const ClientVector<cstring>& names) {
        CMessage message{ByteSpan()};
        writeNames(message, names);
        return Bytes(message.bytes().begin(), message.bytes().end());
    };
    EXPECT_EQ(sent({}), hex("00000000"));
    EXPECT_EQ(sent({u"a", u"bc"}), hex("02000000 02 0101 6100 02 0102 62006300"));
    // A vector that once held a text and was then cleared must be written like one that never held
    // any: by its count and not by its storage.
    ClientVector<cstring> emptied{u"a"};
    emptied.clear();
    EXPECT_EQ(sent(emptied), hex("00000000"));
}

TEST(MessageGlue, FixedReadsStoreOnlyWhatTheMessageHeldAndAppendsGoWhereTheBytesAre) {
    constexpr ClientFunction<0x55dc50, CMessage&(CMessage&, uint32_t&)> readWord;
    constexpr ClientFunction<0x587170, bool(CMessage&, uint16_t&)> readHalfOk;
    CMessage message(hex("11223344 55"));
    uint32_t word = 7;
    EXPECT_EQ(&readWord(message, word), &message);
    EXPECT_EQ(word, 0x44332211u);
    // Only the byte 55 is left for a read of four, so the word keeps its value. This reader still
    // returns the message, so its caller gets no sign of the failure; the two-byte reader below
    // returns false.
    EXPECT_EQ(&readWord(message, word), &message);
    EXPECT_EQ(word, 0x44332211u) << "an exhausted message leaves the value as it was";
    uint16_t half = 9;
    EXPECT_FALSE(readHalfOk(message, half));
    EXPECT_EQ(half, 9u);

    constexpr ClientFunction<0x572a80, void(Tolva::MessageBuffer&, const uint8_t*, int32_t)> appendEither;
    const Bytes more = hex("66 77");
    appendEither(message.buffer, more.data(), 2);
    EXPECT_EQ(Bytes(message.bytes().begin(), message.bytes().end()), hex("11223344 55 6677"));
    auto* room = gameNewArray<uint8_t>(4);
    CMessage external;
    // One of four bytes is in use, so the two new bytes fit into the caller's memory and must land
    // there, at index 1 and 2.
    external.buffer.external = {.data = room, .length = 1, .capacity = 4};
    appendEither(external.buffer, more.data(), 2);
    EXPECT_EQ(external.buffer.external.length, 3);
    EXPECT_EQ(room[1], 0x66);
    // Taken out of the message before the memory is freed, so that the message holds no dead
    // pointer when it is destroyed.
    external.buffer.external = {};
    gameDeleteArray(room);
}

TEST(MessageRecords, FieldsThatTheMessageLacksKeepTheirValues) {
    CMessage message(hex("0100 0200"));
    roomInfo room{.limit = 15, .title = u"kept"};
    readValue(message, room);
    // The message covers number and state only. The limit and the title keep what the test gave
    // them, and the capacity of 8 is the one that a new roomInfo starts with.
    EXPECT_EQ(std::tuple(room.number, room.state, room.limit, room.capacity), std::tuple(1, 2, 15, 8));
    EXPECT_TRUE(room.title == u"kept");
}

TEST(MessageArrays, TheGamesReadersMakeEachElementWithTheClientsFunctions) {
    constexpr ClientFunction<0x588ad0, CMessage&(CMessage&, ClientVector<rankInfo>&)> readRanks;
    ClientVector<rankInfo> ranks;
    // Three old elements with 9 points: neither their number nor their points may show after two
    // new ones are read.
    ranks.resize(3, {.points = 9});
    CMessage message(hex("02000000 0100 0200 0300 04000000 05000000 02 0100 02 0100 "
                         "0700 0000 0000 08000000"));
    EXPECT_EQ(&readRanks(message, ranks), &message);
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(std::tuple(int{ranks[0].position}, ranks[0].points, ranks[0].index), std::tuple(1, 4, 5u));
    // The second is cut short: it keeps what it read, and what its constructor made of the rest.
    EXPECT_EQ(std::tuple(int{ranks[1].position}, ranks[1].points, ranks[1].index), std::tuple(7, 8, 0u));

    CMessage refused(hex("ffffffff"));
    readRanks(refused, ranks);
    // A refused count leaves the array alone, so the two elements from the first read are still
    // there.
    EXPECT_EQ(ranks.size(), 2u);
    EXPECT_THAT(test::logText(), testing::HasSubstr("reader 0x588ad0: count -1, limit 1048576"));
}

TEST(MessageArrays, ReplaceTheOldElementsUnlessTheCountIsImpossible) {
    ClientVector<rankInfo> ranks;
    ranks.resize(5, {.points = 9});
    // More elements than the bytes left hold, each taking at least its numbers and the shortest texts.
    for (const char* bad : {"ffffffff 00", "00001000 00", "03000000 0000", "010000", "02000000 0700"}) {
        CMessage message(hex(bad));
        EXPECT_FALSE(readValue(message, ranks)) << bad;
    }
    EXPECT_THAT(test::logText(), testing::HasSubstr("reader 0x588ad0: count 0 (not read), limit 1048576"));

    // However short on the wire, elements must fit in the game's memory.
    CMessage tooMany(hex("02000000 0000"));
    uint32_t count = 0;
    // Each element is given as one byte on the wire but a little over a quarter of the free heap
    // in memory, so two of them would take more than half of it and are refused.
    EXPECT_FALSE(readArrayCount(tooMany, 0x588ad0, {1, size_t(gameHeapRoom() / 4 + 1)}, count));
    EXPECT_THAT(test::logText(), testing::HasSubstr("reader 0x588ad0: 2 elements of"));

    // An element cut short is kept as far as it came, but the read says it was not whole.
    CMessage cutShort(hex("01000000 0700"));
    EXPECT_FALSE(readValue(cutShort, ranks));
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(std::pair(int{ranks[0].position}, ranks[0].points), std::pair(7, 0));
}

TEST(MessageArrays, AByteVectorTakesItsCountOfBytesAndZerosForThoseTheMessageLacks) {
    constexpr ClientFunction<0x588d80, CMessage&(CMessage&, ClientVector<uint8_t>&)> readBytes;
    ClientVector<uint8_t> bytes{7, 7, 7, 7};
    CMessage message(hex("03000000 0a0b"));
    EXPECT_EQ(&readBytes(message, bytes), &message);
    // Three bytes were announced and two came, so the third is 0 and not the 7 that stood there
    // before.
    EXPECT_EQ(std::vector(bytes.begin(), bytes.end()), (std::vector<uint8_t>{0x0a, 0x0b, 0}));

    CMessage empty(hex("00000000"));
    readBytes(empty, bytes);
    EXPECT_EQ(bytes.size(), 0u);

    bytes.push_back(5);
    // The first count is exactly the limit, 1048576, which is already too many; the second is -1.
    // Both leave the vector with its one byte.
    for (const char* refused : {"00001000", "ffffffff"}) {
        CMessage impossible(hex(refused));
        readBytes(impossible, bytes);
        EXPECT_EQ(bytes.size(), 1u) << refused;
    }
    EXPECT_THAT(test::logText(), testing::HasSubstr("reader 0x588d80: count 1048576, limit 1048576"));
}

TEST(StubNotices, TheCallNoticeLetsGoOfItsTwoTextsOnce) {
    test::prepareClientOnce();
    constexpr ClientFunction<0x510f00, void(Tolva::IRmiStub&, uint32_t, cstring, cstring)> callNotice;
    Tolva::IRmiStub stub{};
    const cstring name(u"Logon_CLGS");
    // Each text goes in as a copy that shares the buffer of name. The function must release both
    // copies, and each only once, so that the count returns to 1 and name stays readable.
    callNotice(stub, 0, name, name);
    EXPECT_EQ(name.referenceCount(), 1);
    EXPECT_EQ(name.view(), u"Logon_CLGS");
}

}  // namespace
}  // namespace vantorel
