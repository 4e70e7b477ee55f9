// The special members of the message and lobby records that the client's compiler made: constructors,
// copies, assignments, resets and destructors. Each is a list of field operations, and one interpreter
// runs them all, behind an entry of its own for each client address.

#include "client/containers/rows/families.h"
#include "client/runtime/cstring.h"
#include "client/runtime/string_functions.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace vantorel::structs {
namespace {

/// One step of a special member, on the object and, for those that take one, a source object.
struct operation {
    // `run` has a case for each of these. A new kind needs one there too, or the `default` case
    // skips its steps without a word.
    enum Kind : uint8_t {
        setTable,     ///< Stores `value`; the virtual table word.
        emptyText,    ///< Makes the text field the shared empty text.
        store,        ///< Stores the low `length` bytes of `value`.
        copy,         ///< Copies `length` bytes from the source at offset `value`.
        shareText,    ///< Shares the source's text field at offset `value`.
        assignText,   ///< Assigns the text at client address `value`.
        releaseText,  ///< Releases the text field.
        runRow,       ///< Runs the row of client address `value` on the same objects.
    };

    uint8_t kind;
    // Counted in bytes from the start of the object. `runRow` does not read it, as the row it
    // names brings offsets of its own.
    uint16_t offset;  ///< In the object.
    // What this means depends on the kind: a number to store, an offset in the source, or a client
    // address.
    uint32_t value;
    // Read for `setTable`, `store` and `copy`; the text steps and `runRow` ignore it. A store must
    // not exceed 4, because `value` has no more bytes to give and a shift by 32 is undefined.
    uint8_t length;  ///< 1, 2 or 4.
};

// The table word is the first four bytes of a record that has one. Constructors, copies and
// destructors set it; assignments and resets leave it alone, as the object already has its table.
constexpr operation virtualTable(uint32_t table) {
    return {operation::setTable, 0, table, 4};
}
// The length defaults to a full word, so narrower fields must state theirs: `store(6, 9, 2)`
// writes bytes 6 and 7, while without the 2 it would also wipe bytes 8 and 9.
constexpr operation store(uint16_t offset, uint32_t value, uint8_t length = 4) {
    return {operation::store, offset, value, length};
}
// The offset goes in twice, since source and object have the same layout: `copy(28, 1)` takes byte
// 28 of the source to byte 28 of the object.
constexpr operation copy(uint16_t offset, uint8_t length = 4) {
    return {operation::copy, offset, offset, length};
}
// For a source of another layout. The endpoint rows read a socket address this way: `copyFrom(10,
// 2, 2)` takes the port from byte 2 of the source to byte 10 of the record.
constexpr operation copyFrom(uint16_t offset, uint32_t from, uint8_t length = 4) {
    return {operation::copy, offset, from, length};
}
// The step for raw memory. Constructors and copies run it on a text field before any step that
// assigns to that field, because an assignment replaces a text that must already be there.
constexpr operation emptyText(uint16_t offset) {
    return {operation::emptyText, offset, 0, 4};
}
// Needs a source, so it belongs in rows marked `withSource`. The field must already hold a text: a
// copy constructor gets one from `emptyText` first, an assignment finds the old one.
constexpr operation shareText(uint16_t offset) {
    return {operation::shareText, offset, offset, 4};
}
// Unlike `emptyText`, this replaces a text that the field already holds, which is why resets use
// it. Run on raw memory, it would take leftover bytes for a text.
constexpr operation assignEmptyText(uint16_t offset) {
    return {operation::assignText, offset, cstring::sharedEmpty, 4};
}
// Destructors list these from the highest offset down, the reverse of the order in which
// constructors set the texts up. After this step the field must not be used as a text until
// `emptyText` has run on it again.
constexpr operation releaseText(uint16_t offset) {
    return {operation::releaseText, offset, 0, 4};
}
// Takes a client address and not a place in the table, so rows can move without breaking it. The
// `logonInfo` constructor uses it to run the reset of the same record after its texts are set up.
constexpr operation runRow(Address address) {
    return {operation::runRow, 0, address, 4};
}

/// One replaced client function.
struct function {
    // Also the key by which a `runRow` step finds its row. The search stops at the first match, so
    // an address should stand in the table once.
    Address address;
    const char* prologue;  ///< The client function's first code bytes, as hexadecimal pairs.
    // Chooses between the entry that takes a source and the one that does not. A row with a `copy`
    // or `shareText` step must have this set, or that step would read from a null source.
    bool takesSource;
    // Run from first to last, and the order counts: a text field is set up before it is assigned.
    std::vector<operation> ops;
};

// Names for the two values of `takesSource`, so that the rows read without a bare true or false.
constexpr bool alone = false, withSource = true;

/// The steps of `head`, then those of `rest`.
std::vector<operation> followedBy(std::vector<operation> head, const std::vector<operation>& rest) {
    // `head` is a copy of its own and may grow; `rest` stays as it is and can serve several rows.
    // The shared lists must stand above `functions`, because globals of one file are set up in the
    // order they are written and their steps are copied at that moment.
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

// The resets and assignments, whose steps the constructor and the copy of the same record repeat after
// steps of their own.
// clang-format off
const std::vector<operation> roomInfoAssignment = {
    copy(4, 2), copy(6, 2), copy(8, 2), copy(10, 1), copy(11, 1), copy(12, 1), copy(13, 1), copy(15, 1),
    copy(14, 1), shareText(16), shareText(20), shareText(24), copy(28, 1), copy(38, 1), copy(39, 1),
    copy(29, 1), copy(30, 1), copy(31, 1), copy(32, 1), copy(33, 1), copy(34, 1), copy(35, 1), copy(36, 1),
    copy(37, 1)};
// Stops at byte 28. The words at 32 to 84 keep what they had, and as the constructor is the table
// word plus this list, a new record does not have them cleared either.
const std::vector<operation> avatarInfoReset = {
    store(4, 0), store(8, 0), store(12, 0), store(16, 0), store(20, 0), store(24, 0), store(28, 0, 1)};
// Takes the words at 32 to 84 along, which the reset leaves alone. The record has no text fields,
// so its copy needs nothing before this list but the table word.
const std::vector<operation> avatarInfoAssignment = {
    copy(4), copy(8), copy(12), copy(16), copy(20), copy(24), copy(28, 1), copy(32), copy(36), copy(40),
    copy(44), copy(48), copy(52), copy(56), copy(60), copy(64), copy(68), copy(72), copy(76), copy(80),
    copy(84)};
// The steps do not follow the offsets: 76 and 80 come before 28. The fields do not overlap, so the
// result is the same in either order. Texts lie at 8, 64 and 68, and the copy row sets up those
// three first.
const std::vector<operation> logonInfoAssignment = {
    copy(4), shareText(8), copy(12, 2), copy(16), copy(20), copy(24), copy(76), copy(80, 1), copy(28),
    copy(32), copy(36), copy(40), copy(44), copy(48), copy(52), copy(56), copy(60, 2), shareText(64),
    shareText(68), copy(72, 1)};
// Clears three socket addresses of 16 bytes, at 8, 24 and 40, and the fields after them. The word
// at 4 is left out, so a reset record keeps it; the constructor clears it in a step of its own.
const std::vector<operation> endpointRecordReset = {
    store(8, 0), store(12, 0), store(16, 0), store(20, 0), store(24, 0), store(28, 0), store(32, 0),
    store(36, 0), store(40, 0), store(44, 0), store(48, 0), store(52, 0), store(56, 0, 1), store(57, 0, 1),
    store(60, 0), store(64, 0)};
// Bytes 10 and 11 are skipped: the field at 8 is two bytes long and the next one starts at 12.
// Steps name fields, so a copy does not carry the padding between them.
const std::vector<operation> rankInfoAssignment = {
    copy(4, 2), copy(6, 2), copy(8, 2), copy(12), copy(16), shareText(20), shareText(24)};
// The word at 8 becomes 0xffffffff, which is -1 if read as signed, and not 0 like the other
// numbers. The constructor runs this list too, after `emptyText` on 4 and 28, so new and reset
// users are alike.
const std::vector<operation> channelUserReset = {
    assignEmptyText(4), store(8, 0xffffffff), store(26, 0, 1), store(12, 0), store(16, 0), store(20, 0),
    store(24, 0, 2), assignEmptyText(28)};
// Names the same fields as the reset, in the same order. A field added to one list belongs in the
// other, or it would be cleared but not copied.
const std::vector<operation> channelUserAssignment = {
    shareText(4), copy(8), copy(26, 1), copy(12), copy(16), copy(20), copy(24, 2), shareText(28)};
// Includes the word at 4, which the reset row of this record does not touch. A gift that is reset
// keeps that word until an assignment or other code writes it.
const std::vector<operation> giftInfoAssignment = {
    copy(4), copy(8), copy(12), copy(16), copy(20, 2), copy(24), copy(28), shareText(32), shareText(36),
    shareText(40), shareText(44), shareText(48)};
// Covers the fields that the constructor sets, among them the two that do not start at 0: 40
// starts at 0xffffffff and 4 at 1. The single bytes 52, 53 and 54 are separate fields, and 55 is
// not written.
const std::vector<operation> roomMemberAssignment = {
    copy(28), shareText(32), shareText(36), copy(40), copy(44), copy(48), copy(4), copy(8), copy(52, 1),
    copy(12), copy(16), copy(53, 1), copy(54, 1), copy(20), copy(24)};
// Five words and four single bytes fill 4 to 27 without a gap. The constructor is the table word
// and this list, so a new channel record equals a reset one.
const std::vector<operation> channelInfoReset = {
    store(4, 0), store(8, 0), store(12, 0), store(16, 0), store(20, 0), store(24, 0, 1), store(25, 0, 1),
    store(26, 0, 1), store(27, 0, 1)};
// Plain numbers, so an assignment leaves nothing shared between the two records.
const std::vector<operation> channelInfoAssignment = {
    copy(4), copy(8), copy(12), copy(16), copy(20), copy(24, 1), copy(25, 1), copy(26, 1), copy(27, 1)};
// The texts at 8 and 28 are shared and the rest is copied by value. The copy row puts `emptyText`
// on both first; the assignment row runs this list alone, on a record that already holds texts.
const std::vector<operation> startGameInfoAssignment = {
    copy(4), shareText(8), copy(12), copy(16), copy(20), copy(24), shareText(28)};
// The two halves at 20 and 22 are separate fields of two bytes; with the default length, the step
// for 20 would take both.
const std::vector<operation> roomSlotUserAssignment = {
    shareText(4), shareText(8), copy(12), copy(16), copy(20, 2), copy(22, 2), copy(24, 1)};
// Texts at 16, 36 and 40 stand among the numbers, so the offsets here must match the `emptyText`
// steps of the copy and the `releaseText` steps of the destructor. A text copied as a plain word
// would be released twice.
const std::vector<operation> rankEntryAssignment = {
    copy(4), copy(8), copy(12), shareText(16), copy(20), copy(24), copy(28), copy(32), shareText(36),
    shareText(40)};
// The texts at 84 to 100 are assigned, so they must exist already; the constructor puts
// `emptyText` on those five before it runs this list. The numbers are four bytes long up to 60,
// two bytes from 64 to 80, and one byte from 104 to 109.
const std::vector<operation> clanInfoReset = {
    store(4, 0), assignEmptyText(84), assignEmptyText(88), store(8, 0), store(12, 0), store(16, 0),
    store(20, 0), store(24, 0), store(28, 0), store(32, 0), store(36, 0), store(40, 0), store(44, 0),
    store(48, 0), store(52, 0), store(56, 0), store(60, 0), store(64, 0, 2), store(66, 0, 2), store(68, 0, 2),
    store(70, 0, 2), store(72, 0, 2), store(74, 0, 2), store(76, 0, 2), store(78, 0, 2), store(80, 0, 2),
    store(104, 0, 1), assignEmptyText(92), assignEmptyText(96), assignEmptyText(100), store(105, 0, 1),
    store(106, 0, 1), store(107, 0, 1), store(108, 0, 1), store(109, 0, 1)};
// Goes through the fields in the order of the reset, which makes the two lists easy to compare.
// The table word at 0 is left out, so the target keeps its own.
const std::vector<operation> clanInfoAssignment = {
    copy(4), shareText(84), shareText(88), copy(8), copy(12), copy(16), copy(20), copy(24), copy(28),
    copy(32), copy(36), copy(40), copy(44), copy(48), copy(52), copy(56), copy(60), copy(64, 2), copy(66, 2),
    copy(68, 2), copy(70, 2), copy(72, 2), copy(74, 2), copy(76, 2), copy(78, 2), copy(80, 2), copy(104, 1),
    shareText(92), shareText(96), shareText(100), copy(105, 1), copy(106, 1), copy(107, 1), copy(108, 1),
    copy(109, 1)};
// Leaves the word at 4 alone. The pool of board posts runs this reset on each record of a new
// array; the constructor has cleared the word by then, in a step that stands before this list.
const std::vector<operation> clanBoardInfoReset = {
    store(8, 0), store(12, 0), store(16, 0, 1), assignEmptyText(20), assignEmptyText(24),
    assignEmptyText(28)};
// Copies the word at 4 as well, so an assigned post takes over the value that a reset would have
// kept.
const std::vector<operation> clanBoardInfoAssignment = {
    copy(4), copy(8), copy(12), copy(16, 1), shareText(20), shareText(24), shareText(28)};
// Takes the words at 20 to 32 along, which neither the constructor nor the reset sets. Those two
// rows also differ from each other: the constructor stores 0xff at 36 and 37, the reset stores 0,
// so neither can stand in for the other.
const std::vector<operation> friendRecordAssignment = {
    copy(4, 2), copy(8), copy(12), shareText(16), copy(20), copy(24), copy(28), copy(32), copy(36, 1),
    copy(37, 1), copy(38, 1), copy(39, 1), copy(40), shareText(44), shareText(48)};
// Bytes 64 and 65 become 0xff here, not 0. Constructor and reset share this list, so unlike the
// friend record a clan member looks the same when new and when reset.
const std::vector<operation> clanMemberInfoReset = {
    store(4, 0), store(8, 0), assignEmptyText(12), assignEmptyText(16), store(20, 0, 2), store(24, 0),
    store(28, 0), store(32, 0), store(36, 0), store(40, 0), store(44, 0), store(48, 0), store(52, 0),
    store(56, 0), store(60, 0), store(64, 0xff, 1), store(65, 0xff, 1), store(66, 0, 2), store(68, 0, 2),
    store(70, 0, 2), store(72, 0, 2), assignEmptyText(76), store(80, 0, 2), store(82, 0, 1)};
// The lengths change often near the end: single bytes at 64 and 65, two bytes each from 66 to 72,
// a text at 76, then two bytes and one. A wrong length would copy into a neighbour or lose half a
// field.
const std::vector<operation> clanMemberInfoAssignment = {
    copy(4), copy(8), shareText(12), shareText(16), copy(20, 2), copy(24), copy(28), copy(32), copy(36),
    copy(40), copy(44), copy(48), copy(52), copy(56), copy(60), copy(64, 1), copy(65, 1), copy(66, 2),
    copy(68, 2), copy(70, 2), copy(72, 2), shareText(76), copy(80, 2), copy(82, 1)};
// The word at 4 keeps its value through a reset, and the constructor clears it separately. Bytes
// 16 and 17 are two fields of their own.
const std::vector<operation> messageInfoReset = {
    store(8, 0), store(12, 0), store(16, 0, 1), store(17, 0, 1), assignEmptyText(20), assignEmptyText(24),
    assignEmptyText(28)};
// Copies the word at 4, then the fields that the reset clears. The three texts at 20, 24 and 28
// come last, by sharing.
const std::vector<operation> messageInfoAssignment = {
    copy(4), copy(8), copy(12), copy(16, 1), copy(17, 1), shareText(20), shareText(24), shareText(28)};
// This record has no table word, so its first field lies at 0 and is cleared like any other. A
// `virtualTable` step in one of its rows would overwrite that field.
const std::vector<operation> clanJoinUserReset = {
    store(0, 0), store(4, 0), assignEmptyText(8), assignEmptyText(12), assignEmptyText(16)};
// Starts at 0 for the same reason. In a record with a table, a copy of word 0 would replace the
// target's table with the source's.
const std::vector<operation> clanJoinUserAssignment = {
    copy(0), copy(4), shareText(8), shareText(12), shareText(16)};
// The byte at 32 ends as 1, not 0. The word at 4 is cleared here, so the constructor needs no
// extra step for it.
const std::vector<operation> clanListEntryReset = {
    store(4, 0), store(8, 0), store(12, 0), store(16, 0, 2), store(18, 0, 2), assignEmptyText(20),
    assignEmptyText(24), assignEmptyText(28), store(32, 1, 1)};
// The byte at 32 is copied like the others, so an assignment can turn the 1 of a fresh entry into
// whatever the source holds.
const std::vector<operation> clanListEntryAssignment = {
    copy(4), copy(8), copy(12), copy(16, 2), copy(18, 2), shareText(20), shareText(24), shareText(28),
    copy(32, 1)};
// The word at 4 is missing on purpose of the row split: the constructor stores 0 there before this
// list runs, and a later reset keeps what has been put there since.
const std::vector<operation> clanInvitationReset = {
    store(8, 0), store(12, 0), assignEmptyText(16), assignEmptyText(20), assignEmptyText(24)};
// Used as it stands by the assignment row. The copy row first sets the table and puts `emptyText`
// on 16, 20 and 24, since its target is raw memory.
const std::vector<operation> clanInvitationAssignment = {
    copy(4), copy(8), copy(12), shareText(16), shareText(20), shareText(24)};

// Each client function with its prologue, then its operations in the order they run.
const std::vector<function> functions = {
    // roomInfo destructor
    {0x6770d0, "6aff6876ef6a00", alone,
     {virtualTable(0x9bb698), releaseText(24), releaseText(20), releaseText(16)}},
    // roomInfo constructor
    {0x677130, "6aff68a1ef6a00", alone,
     {virtualTable(0x9bb698), emptyText(16), emptyText(20), emptyText(24), store(4, 0, 2), store(6, 9, 2),
      store(8, 0, 2), store(10, 0, 1), store(11, 8, 1), store(12, 0, 1), store(13, 0, 1), store(15, 0, 1),
      store(14, 0xff, 1), assignEmptyText(16), assignEmptyText(20), assignEmptyText(24), store(28, 0, 1),
      store(38, 0, 1), store(39, 0, 1), store(29, 0x1010101), store(33, 0x1010101), store(37, 0, 1)}},
    // roomInfo copy
    {0x677230, "6aff68d1ef6a00", withSource,
     followedBy({virtualTable(0x9bb698), emptyText(16), emptyText(20), emptyText(24)}, roomInfoAssignment)},
    // roomInfo reset
    {0x677360, "5333db568bf1", alone,
     {store(6, 9, 2), store(8, 0, 2), store(10, 0, 1), store(11, 0, 1), store(12, 0, 1), store(13, 0, 1),
      store(15, 0, 1), store(14, 0xff, 1), assignEmptyText(16), assignEmptyText(20), assignEmptyText(24),
      store(28, 0, 1), store(38, 0, 1), store(39, 0, 1), store(29, 0x1010101), store(33, 0x1010101),
      store(37, 0, 1)}},
    // roomInfo assignment
    {0x6773d0, "568bf1578b7c240c", withSource, roomInfoAssignment},
    // avatarInfo copy
    {0x677490, "8bc18b4c2404", withSource,
     followedBy({virtualTable(0x9bb69c)}, avatarInfoAssignment)},
    // avatarInfo destructor
    {0x677520, "c7019cb69b00", alone,
     {virtualTable(0x9bb69c)}},
    // avatarInfo reset
    {0x677530, "33c0894104", alone, avatarInfoReset},
    // avatarInfo assignment
    {0x677550, "8bc18b4c2404", withSource, avatarInfoAssignment},
    // avatarInfo constructor
    {0x6775e0, "8bc133c9c7009cb69b00", alone,
     followedBy({virtualTable(0x9bb69c)}, avatarInfoReset)},
    // logonInfo destructor
    {0x677620, "6aff68f6ef6a00", alone,
     {virtualTable(0x9bb6a0), releaseText(68), releaseText(64), releaseText(8)}},
    // logonInfo copy
    {0x6776a0, "6aff6821f06a00", withSource,
     followedBy({virtualTable(0x9bb6a0), emptyText(8), emptyText(64), emptyText(68)}, logonInfoAssignment)},
    // logonInfo reset
    {0x6777b0, "53568bf133db", alone,
     {store(4, 0), assignEmptyText(8), store(12, 0, 2), store(16, 0), store(20, 0), store(24, 0),
      store(76, 0), store(80, 0, 1), store(28, 0), store(32, 0), store(36, 0), store(40, 0), store(44, 0),
      store(48, 0), store(52, 0), store(56, 0), store(60, 0, 2), assignEmptyText(64), assignEmptyText(68),
      store(72, 0, 1)}},
    // logonInfo assignment
    {0x677820, "56578b7c240c", withSource, logonInfoAssignment},
    // logonInfo constructor
    {0x6778c0, "6aff6851f06a00", alone,
     {virtualTable(0x9bb6a0), emptyText(8), emptyText(64), emptyText(68), runRow(0x6777b0)}},
    // endpoint record constructor
    {0x677940, "568bc1c700a4b69b00", alone,
     followedBy({virtualTable(0x9bb6a4), store(4, 0)}, endpointRecordReset)},
    // endpoint record copy
    {0x677990, "8bc18b4c2404", withSource,
     {virtualTable(0x9bb6a4), copy(4), copy(8), copy(12), copy(16), copy(20), copy(24), copy(28), copy(32),
      copy(36), copy(40), copy(44), copy(48), copy(52), copy(56, 1), copy(57, 1), copy(60), copy(64)}},
    // endpoint record destructor
    {0x677a20, "c701a4b69b00", alone,
     {virtualTable(0x9bb6a4)}},
    // endpoint record reset
    {0x677a30, "33c08d5108", alone, endpointRecordReset},
    // endpoint record: first address from an IPv4 socket address (port at +2, address at +4)
    {0x677a70, "8b4424048b5004", withSource,
     {copyFrom(12, 4), store(8, 2, 2), copyFrom(10, 2, 2)}},
    // endpoint record: third address from an IPv4 socket address
    {0x677a90, "8b4424048b5004", withSource,
     {copyFrom(44, 4), store(40, 2, 2), copyFrom(42, 2, 2)}},
    // endpoint record assignment
    {0x677ab0, "8bc18b4c2404", withSource,
     {copy(4), copy(12), copy(8, 2), copy(10, 2), copy(28), copy(24, 2), copy(26, 2), copy(44), copy(40, 2),
      copy(42, 2), copy(56, 1), copy(57, 1), copy(60), copy(64)}},
    // rankInfo destructor
    {0x677c70, "6aff686bf06a00", alone,
     {virtualTable(0x9bb6b8), releaseText(24), releaseText(20)}},
    // rankInfo reset
    {0x677d80, "33c0568bf1", alone,
     {store(4, 0, 2), store(6, 0, 2), store(8, 0, 2), store(12, 0), store(16, 0), assignEmptyText(20),
      assignEmptyText(24)}},
    // rankInfo copy
    {0x677dc0, "6aff68b6f06a00", withSource,
     followedBy({virtualTable(0x9bb6b8), emptyText(20), emptyText(24)}, rankInfoAssignment)},
    // rankInfo assignment
    {0x677e70, "568bf1578b7c240c", withSource, rankInfoAssignment},
    // channelUser destructor
    {0x677ec0, "6aff68cbf06a00", alone,
     {virtualTable(0x9bb6bc), releaseText(28), releaseText(4)}},
    // channelUser constructor
    {0x677f20, "6aff68f6f06a00", alone,
     followedBy({virtualTable(0x9bb6bc), emptyText(4), emptyText(28)}, channelUserReset)},
    // channelUser reset
    {0x677fe0, "568bf1688cc26b00", alone, channelUserReset},
    // channelUser copy
    {0x678020, "6aff6816f16a00", withSource,
     followedBy({virtualTable(0x9bb6bc), emptyText(4), emptyText(28)}, channelUserAssignment)},
    // channelUser assignment
    {0x6780d0, "56578b7c240c", withSource, channelUserAssignment},
    // itemInfo destructor
    {0x678120, "6aff6841f16a00", alone,
     {store(0, 0x6c2378), releaseText(72), releaseText(64), releaseText(60), releaseText(16)}},
    // giftInfo destructor
    {0x678310, "6aff68bcf16a00", alone,
     {virtualTable(0x9bb6c0), releaseText(48), releaseText(44), releaseText(40), releaseText(36),
      releaseText(32)}},
    // giftInfo copy
    {0x6784b0, "6aff6857f26a00", withSource,
     followedBy({virtualTable(0x9bb6c0), emptyText(32), emptyText(36), emptyText(40), emptyText(44),
                 emptyText(48)},
                giftInfoAssignment)},
    // giftInfo reset
    {0x6785c0, "33c0568bf1", alone,
     {store(8, 0), store(12, 0), store(16, 0), store(20, 0, 2), store(24, 0), store(28, 0),
      assignEmptyText(32), assignEmptyText(36), assignEmptyText(40), assignEmptyText(44),
      assignEmptyText(48)}},
    // giftInfo assignment
    {0x678620, "568bf1578b7c240c", withSource, giftInfoAssignment},
    // roomMember destructor
    {0x6786a0, "6aff687bf26a00", alone,
     {virtualTable(0x9bb6c4), releaseText(36), releaseText(32)}},
    // roomMember constructor
    {0x678700, "6aff68a6f26a00", alone,
     {virtualTable(0x9bb6c4), emptyText(32), emptyText(36), store(28, 0), assignEmptyText(32),
      assignEmptyText(36), store(44, 0), store(48, 0), store(8, 0), store(52, 0, 1), store(12, 0),
      store(16, 0), store(53, 0, 1), store(54, 0, 1), store(20, 0), store(24, 0), store(40, 0xffffffff),
      store(4, 1)}},
    // roomMember copy
    {0x6787d0, "6aff68c6f26a00", withSource,
     followedBy({virtualTable(0x9bb6c4), emptyText(32), emptyText(36)}, roomMemberAssignment)},
    // roomMember assignment
    {0x6788b0, "56578b7c240c", withSource, roomMemberAssignment},
    // RealTime_Room_Packet destructor
    {0x678930, "6aff68dbf26a00", alone,
     {store(0, 0x6c1a38), releaseText(88), releaseText(52)}},
    // RealTime_Room_Packet common reset
    {0x678990, "5333db568bf1", alone,
     {store(10, 0, 1), store(5, 0, 1), store(13, 0, 1), store(8, 0, 1), store(11, 0, 1), store(14, 0, 1),
      store(7, 0, 1), store(9, 0, 1), store(12, 0, 1), store(4, 0, 1), store(16, 0), store(36, 0),
      store(40, 0, 1), store(44, 0), store(48, 0, 1), store(56, 0, 1), store(60, 0), store(64, 0),
      store(68, 0), store(76, 0), store(80, 0), store(84, 0), assignEmptyText(88), store(92, 0, 1)}},
    // RealTime_Room_Packet common copy
    {0x6789f0, "568bf1578b7c240c", withSource,
     {copy(4, 1), copy(5, 1), copy(6, 1), copy(7, 1), copy(16), copy(36), copy(40, 1), copy(44), copy(48, 1),
      copy(56, 1), copy(60), copy(64), copy(68), copy(72), copy(76), copy(80), copy(84), shareText(88),
      copy(92, 1)}},
    // RealTime_Room_Packet constructor
    {0x678a80, "6aff6806f36a00", alone,
     {store(0, 0x6c1a38), emptyText(52), emptyText(88), runRow(0x678990)}},
    // RealTime_Racing_Packet common reset
    {0x678af0, "33c0894104", alone,
     {store(4, 0), store(8, 0), store(12, 0), store(16, 0), store(20, 0), store(24, 0), store(28, 0),
      store(32, 0), store(36, 0), store(40, 0), store(44, 0), store(48, 0), store(52, 0), store(56, 0),
      store(60, 0), store(64, 0), store(68, 0), store(72, 0), store(76, 0), store(80, 0), store(84, 0),
      store(88, 0), store(92, 0), store(96, 0), store(100, 0), store(104, 0, 1), store(105, 0, 1),
      store(106, 0, 1), store(108, 0), store(112, 0), store(116, 0, 1), store(120, 0), store(124, 0),
      store(128, 0), store(132, 0), store(136, 0), store(140, 0, 2), store(144, 0), store(152, 0, 1)}},
    // RealTime_Racing_Packet common copy
    {0x678b80, "8bc18b4c2404", withSource,
     {copy(4), copy(8), copy(12), copy(16), copy(20), copy(24), copy(28), copy(32), copy(36), copy(40),
      copy(44), copy(48), copy(52), copy(56), copy(60), copy(64), copy(68), copy(72), copy(76), copy(80),
      copy(84), copy(88), copy(92), copy(96), copy(100), copy(104, 1), copy(105, 1), copy(106, 1), copy(108),
      copy(112), copy(116, 1), copy(120), copy(124), copy(128), copy(132), copy(136), copy(140, 2), copy(144),
      copy(152, 1), copy(160), copy(164), copy(168), copy(172)}},
    // RealTime_Racing_Packet constructor
    {0x678cd0, "568bf1c706401a6c00", alone,
     {store(0, 0x6c1a40), emptyText(156), runRow(0x678af0)}},
    // channelInfo constructor
    {0x678d20, "8bc133c9c700c8b69b00", alone,
     followedBy({virtualTable(0x9bb6c8)}, channelInfoReset)},
    // channelInfo copy
    {0x678d50, "8bc18b4c2404", withSource,
     followedBy({virtualTable(0x9bb6c8)}, channelInfoAssignment)},
    // channelInfo destructor
    {0x678da0, "c701c8b69b00", alone,
     {virtualTable(0x9bb6c8)}},
    // channelInfo reset
    {0x678db0, "33c0894104", alone, channelInfoReset},
    // channelInfo assignment
    {0x678dd0, "8bc18b4c2404", withSource, channelInfoAssignment},
    // startGameInfo destructor
    {0x679180, "6aff681bf36a00", alone,
     {virtualTable(0x9bb708), releaseText(28), releaseText(8)}},
    // startGameInfo copy
    {0x679330, "6aff6876f36a00", withSource,
     followedBy({virtualTable(0x9bb708), emptyText(8), emptyText(28)}, startGameInfoAssignment)},
    // startGameInfo assignment
    {0x6794e0, "56578b7c240c", withSource, startGameInfoAssignment},
    // byte buffer destructor
    {0x679530, "8bc1c7000cb79b00", alone,
     {virtualTable(0x9bb70c)}},
    // roomSlotUser destructor
    {0x679680, "6aff68abf36a00", alone,
     {virtualTable(0x9bb710), releaseText(8), releaseText(4)}},
    // roomSlotUser constructor
    {0x6796e0, "6aff68d6f36a00", alone,
     {virtualTable(0x9bb710), emptyText(4), emptyText(8), assignEmptyText(4), assignEmptyText(8),
      store(12, 0), store(16, 0), store(20, 0, 2), store(22, 0, 2), store(24, 0, 1)}},
    // roomSlotUser copy
    {0x679790, "6aff68f6f36a00", withSource,
     followedBy({virtualTable(0x9bb710), emptyText(4), emptyText(8)}, roomSlotUserAssignment)},
    // roomSlotUser assignment
    {0x679840, "56578b7c240c", withSource, roomSlotUserAssignment},
    // rankEntry destructor
    {0x679890, "6aff6816f46a00", alone,
     {virtualTable(0x9bb714), releaseText(40), releaseText(36), releaseText(16)}},
    // rankEntry copy
    {0x679ac0, "6aff6881f46a00", withSource,
     followedBy({virtualTable(0x9bb714), emptyText(16), emptyText(36), emptyText(40)}, rankEntryAssignment)},
    // rankEntry assignment
    {0x679d00, "56578b7c240c", withSource, rankEntryAssignment},
    // clanInfo destructor
    {0x679d60, "6aff68dcf46a00", alone,
     {virtualTable(0x9bb718), releaseText(100), releaseText(96), releaseText(92), releaseText(88),
      releaseText(84)}},
    // clanInfo constructor
    {0x679de0, "6aff6827f56a00", alone,
     followedBy({virtualTable(0x9bb718), emptyText(84), emptyText(88), emptyText(92), emptyText(96),
                 emptyText(100)},
                clanInfoReset)},
    // clanInfo copy
    {0x679f40, "6aff6877f56a00", withSource,
     followedBy({virtualTable(0x9bb718), emptyText(84), emptyText(88), emptyText(92), emptyText(96),
                 emptyText(100)},
                clanInfoAssignment)},
    // clanInfo reset
    {0x67a0f0, "53568bf133db", alone, clanInfoReset},
    // clanInfo assignment
    {0x67a1a0, "56578b7c240c", withSource, clanInfoAssignment},
    // clanBoardInfo destructor
    {0x67a2c0, "6aff68a6f56a00", alone,
     {virtualTable(0x9bb71c), releaseText(28), releaseText(24), releaseText(20)}},
    // clanBoardInfo constructor
    {0x67a320, "6aff68d1f56a00", alone,
     followedBy({virtualTable(0x9bb71c), emptyText(20), emptyText(24), emptyText(28), store(4, 0)},
                clanBoardInfoReset)},
    // clanBoardInfo reset
    {0x67a3f0, "568bf133c0", alone, clanBoardInfoReset},
    // clanBoardInfo copy
    {0x67a430, "6aff6801f66a00", withSource,
     followedBy({virtualTable(0x9bb71c), emptyText(20), emptyText(24), emptyText(28)},
                clanBoardInfoAssignment)},
    // clanBoardInfo assignment
    {0x67a4f0, "568bf1578b7c240c", withSource, clanBoardInfoAssignment},
    // friend record destructor
    {0x67a540, "6aff6826f66a00", alone,
     {virtualTable(0x9bb720), releaseText(48), releaseText(44), releaseText(16)}},
    // friend record constructor
    {0x67a5a0, "6aff6851f66a00", alone,
     {virtualTable(0x9bb720), emptyText(16), emptyText(44), emptyText(48), store(4, 0, 2), store(8, 0),
      store(12, 0), assignEmptyText(16), store(36, 0xff, 1), store(37, 0xff, 1), store(38, 0, 1),
      store(39, 0, 1), store(40, 0), assignEmptyText(44), assignEmptyText(48)}},
    // friend record copy
    {0x67a680, "6aff6881f66a00", withSource,
     followedBy({virtualTable(0x9bb720), emptyText(16), emptyText(44), emptyText(48)},
                friendRecordAssignment)},
    // friend record reset
    {0x67a780, "53568bf133db", alone,
     {store(4, 0, 2), store(8, 0), store(12, 0), assignEmptyText(16), store(36, 0, 1), store(37, 0, 1),
      store(38, 0, 1), store(39, 0, 1), store(40, 0), assignEmptyText(44), assignEmptyText(48)}},
    // friend record assignment
    {0x67a7d0, "56578b7c240c", withSource, friendRecordAssignment},
    // clanMemberInfo destructor
    {0x67a860, "6aff68a6f66a00", alone,
     {virtualTable(0x9bb724), releaseText(76), releaseText(16), releaseText(12)}},
    // clanMemberInfo constructor
    {0x67a8c0, "6aff68d1f66a00", alone,
     followedBy({virtualTable(0x9bb724), emptyText(12), emptyText(16), emptyText(76)}, clanMemberInfoReset)},
    // clanMemberInfo copy
    {0x67a9d0, "6aff6801f76a00", withSource,
     followedBy({virtualTable(0x9bb724), emptyText(12), emptyText(16), emptyText(76)},
                clanMemberInfoAssignment)},
    // clanMemberInfo reset
    {0x67ab00, "53568bf133db", alone, clanMemberInfoReset},
    // clanMemberInfo assignment
    {0x67ab80, "56578b7c240c", withSource, clanMemberInfoAssignment},
    // messageInfo destructor
    {0x67ac40, "6aff6826f76a00", alone,
     {virtualTable(0x9bb728), releaseText(28), releaseText(24), releaseText(20)}},
    // messageInfo constructor
    {0x67aca0, "6aff6851f76a00", alone,
     followedBy({virtualTable(0x9bb728), emptyText(20), emptyText(24), emptyText(28), store(4, 0)},
                messageInfoReset)},
    // messageInfo copy
    {0x67ad80, "6aff6881f76a00", withSource,
     followedBy({virtualTable(0x9bb728), emptyText(20), emptyText(24), emptyText(28)},
                messageInfoAssignment)},
    // messageInfo reset
    {0x67ae50, "568bf133c0", alone, messageInfoReset},
    // messageInfo assignment
    {0x67ae90, "568bf1578b7c240c", withSource, messageInfoAssignment},
    // clanJoinUser destructor
    {0x67aef0, "6aff68a6f76a00", alone,
     {releaseText(16), releaseText(12), releaseText(8)}},
    // clanJoinUser constructor
    {0x67af50, "6aff68d1f76a00", alone,
     followedBy({emptyText(8), emptyText(12), emptyText(16)}, clanJoinUserReset)},
    // clanJoinUser copy
    {0x67b000, "6aff6801f86a00", withSource,
     followedBy({emptyText(8), emptyText(12), emptyText(16)}, clanJoinUserAssignment)},
    // clanJoinUser reset
    {0x67b0b0, "568bf1688cc26b00", alone, clanJoinUserReset},
    // clanJoinUser assignment
    {0x67b0f0, "56578b7c240c", withSource, clanJoinUserAssignment},
    // clanListEntry destructor
    {0x67b130, "6aff6826f86a00", alone,
     {virtualTable(0x9bb72c), releaseText(28), releaseText(24), releaseText(20)}},
    // clanListEntry constructor
    {0x67b190, "6aff6851f86a00", alone,
     followedBy({virtualTable(0x9bb72c), emptyText(20), emptyText(24), emptyText(28)}, clanListEntryReset)},
    // clanListEntry reset
    {0x67b270, "33c0568bf1", alone, clanListEntryReset},
    // clanListEntry copy
    {0x67b2c0, "6aff6881f86a00", withSource,
     followedBy({virtualTable(0x9bb72c), emptyText(20), emptyText(24), emptyText(28)},
                clanListEntryAssignment)},
    // clanListEntry assignment
    {0x67b390, "568bf1578b7c240c", withSource, clanListEntryAssignment},
    // clanInvitation destructor
    {0x67b3f0, "6aff68a6f86a00", alone,
     {virtualTable(0x9bb730), releaseText(24), releaseText(20), releaseText(16)}},
    // clanInvitation constructor
    {0x67b450, "6aff68d1f86a00", alone,
     followedBy({virtualTable(0x9bb730), emptyText(16), emptyText(20), emptyText(24), store(4, 0)},
                clanInvitationReset)},
    // clanInvitation reset
    {0x67b520, "568bf133c0", alone, clanInvitationReset},
    // clanInvitation copy
    {0x67b560, "6aff6801f96a00", withSource,
     followedBy({virtualTable(0x9bb730), emptyText(16), emptyText(20), emptyText(24)},
                clanInvitationAssignment)},
    // clanInvitation assignment
    {0x67b620, "56578b7c240c", withSource, clanInvitationAssignment},
    // three-word record constructor
    {0x67bd63, "8bc133c98908", alone,
     {store(0, 0), store(4, 0), store(8, 0)}},
    // one-word record copy
    {0x67bdd4, "8bc18b4c2404", withSource,
     {copy(0)}},
    // three-word record constructor
    {0x67be52, "8bc133c98908", alone,
     {store(0, 0), store(4, 0), store(8, 0)}},
};
// clang-format on

uint8_t* bytesOf(void* object, uint32_t offset) {
    // Offsets in the table count bytes, so the cast has to come before the addition.
    return static_cast<uint8_t*>(object) + offset;
}

// The overload for the source, which keeps it const: a step that tried to write to its source
// would not compile.
const uint8_t* bytesOf(const void* object, uint32_t offset) {
    return static_cast<const uint8_t*>(object) + offset;
}

// Treats the bytes at the offset as a text without any check. Except for `emptyText`, which makes
// the field a text, the steps need a field that already holds one.
cstring& textAt(void* object, uint32_t offset) {
    return *reinterpret_cast<cstring*>(bytesOf(object, offset));
}

const cstring& textAt(const void* object, uint32_t offset) {
    return *reinterpret_cast<const cstring*>(bytesOf(object, offset));
}

constexpr ClientFunction<0x4f4340, decltype(cstringAssignText)> assignText;

// The interpreter behind every entry. `source` is null for rows that take none; such rows must not
// hold a step that reads from it.
void run(const function& row, void* object, const void* source) {
    for (const operation& op : row.ops) {
        switch (op.kind) {
        case operation::setTable:
        case operation::store:
            // Writes the low byte first: the value 9 with length 2 gives the bytes 09 00. The
            // shift is by 8 times `byte`, as the product binds tighter. Going byte by byte also
            // allows offsets that are not multiples of 4: `roomInfo` stores 0x1010101 at 29, which
            // sets the four bytes 29 to 32 to 1.
            for (uint32_t byte = 0; byte < op.length; ++byte)
                *bytesOf(object, op.offset + byte) = static_cast<uint8_t>(op.value >> 8 * byte);
            break;
        case operation::emptyText: holdSharedEmpty(textAt(object, op.offset)); break;
        case operation::copy:
            // `value` is the offset in the source and `offset` the one in the object; they differ
            // for steps made by `copyFrom`. Bytes are moved as they are, so a text field must go
            // through `shareText` instead.
            std::copy_n(bytesOf(source, op.value), op.length, bytesOf(object, op.offset));
            break;
        case operation::shareText: assignString(textAt(object, op.offset), textAt(source, op.value)); break;
        case operation::assignText:
            // The step carries a 32-bit client address, which has to become a host pointer before
            // the call.
            assignText(textAt(object, op.offset), Ptr32<const char16_t>::fromValue(op.value).get());
            break;
        case operation::releaseText: releaseString(textAt(object, op.offset)); break;
        case operation::runRow:
            // A row of this table is run right here, with the same object and source. For an
            // address that is not in the table the client's code is called, and it gets the object
            // alone. A row must not lead back to itself, since nothing would end the recursion.
            if (const auto target = std::ranges::find(functions, op.value, &function::address);
                target != functions.end())
                run(*target, object, source);
            else
                reinterpret_cast<void* (*)(void*)>(codeAddress(op.value))(object);
            break;
        default: break;
        }
    }
}

// Hands the object back for each kind of member. A caller of a constructor or an assignment
// expects that result, and for resets and destructors it does no harm.
void* call(const function& row, void* object, const void* source) {
    run(row, object, source);
    return object;
}

/// Entries for the rows, by their place in the table.
constexpr size_t entryCount = 128;

// A caller passes an object but no row number, so each row needs a function of its own with the
// number built in. `functions` is read when the entry is called, not when its pointer is taken.
template <size_t Row>
void* entry0(void* object) {
    return call(functions[Row], object, nullptr);
}

// The same for members that take a source, which comes as the second argument and is handed on
// unchanged.
template <size_t Row>
void* entry1(void* object, const void* source) {
    return call(functions[Row], object, source);
}

// Expands to one pointer for each number in the sequence, so the entry at place 5 runs row 5. The
// cast to `void*` lets the pointers go into the same kind of array as those of the other
// signature.
template <size_t... Row>
auto entriesAlone(std::index_sequence<Row...>) {
    return std::array{reinterpret_cast<void*>(&entry0<Row>)...};
}

// Kept in step with `entriesAlone`: both give the entry for a row at the same index, so the choice
// between the two arrays can be made row by row.
template <size_t... Row>
auto entriesWithSource(std::index_sequence<Row...>) {
    return std::array{reinterpret_cast<void*>(&entry1<Row>)...};
}

}  // namespace
}  // namespace vantorel::structs

namespace vantorel {

void addRecordRows(Rows& rows) {
    using namespace structs;
    // Built on the first call and kept. Both arrays have `entryCount` places, so for each row one
    // of its two entries goes unused, as do the places past the end of the table.
    static const auto withoutSource = entriesAlone(std::make_index_sequence<entryCount>());
    static const auto fromSource = entriesWithSource(std::make_index_sequence<entryCount>());
    // The smaller of the two sizes is the limit. An `entryCount` below the table's length would
    // leave the last rows out without an error: at 128, a table of 130 rows would lose rows 128
    // and 129. Raise the constant before the table outgrows it.
    for (size_t row = 0; row < std::min(functions.size(), entryCount); ++row) {
        const function& member = functions[row];
        // The row's own flag picks the array and its place picks the entry. A wrong flag would
        // register an entry whose signature does not match what callers of that address pass.
        rows.push_back({member.address, member.prologue,
                        (member.takesSource ? fromSource : withoutSource)[row], "record_member"});
    }
}

}  // namespace vantorel
