/*
 * Exercises the client's text code: reference-counted wide and narrow strings, the standard
 * string, conversions between widths, resource texts, the fallbacks for Windows before NT, tracing
 * and the array iterators. Much of it is reached through ClientFunction, which names a function by
 * its client address and signature, the rest through ordinary C++ calls. Tests on the Strings
 * fixture must hand back the game heap blocks they take. Objects built in raw byte slots get no
 * destructor call, so those tests release them by hand. Tests that hook a system import keep what
 * importHook returns and put it back at the end.
 */
#include "client/host/heap.h"
#include "client/host/imports.h"
#include "client/runtime/atl.h"
#include "client/runtime/code_page.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/logic_error.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/string_resources.h"
#include "client/runtime/trace.h"
#include "os/process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <tuple>

namespace vantorel {
namespace {

// Checks the heap balance around a test. gtest builds a new fixture for each test, so the count is
// taken before the body runs, and TearDown comes after the body's locals are destroyed. A block
// still held at that point shows as a higher count.
class Strings : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(gameHeapUse().blocks, blocksBefore_); }

private:
    size_t blocksBefore_ = gameHeapUse().blocks;
};

TEST_F(Strings, UnsharingCopiesOnlyASharedText) {
    constexpr ClientFunction<0x416c90, void(cstring&)> unshare;
    cstring text = u"race";
    const char16_t* const alone = text.c_str();
    unshare(text);
    // A sole owner keeps its block, so a pointer taken earlier stays valid. Only a shared text is
    // copied.
    EXPECT_EQ(text.c_str(), alone);

    const cstring other = text;
    unshare(text);
    EXPECT_NE(text.c_str(), alone);
    EXPECT_EQ(text, u"race");
    // The fork takes one reference off the old block and starts a new one, so both strings end at
    // a count of one.
    EXPECT_EQ(text.referenceCount(), 1);
    EXPECT_EQ(other.referenceCount(), 1);

    cstring empty;
    unshare(empty);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.referenceCount(), 1);
}

TEST_F(Strings, AWideResizeKeepsTheFrontAndLeavesASharedTextOfTheSameLengthAlone) {
    constexpr ClientFunction<0x417070, char16_t*(cstring&, int32_t)> resize;
    cstring text = u"racing";
    const cstring other = text;
    // The text already has length 6, so the call leaves the block shared: the pointer is the same
    // and the count stays 2.
    resize(text, 6);
    EXPECT_EQ(text.c_str(), other.c_str());
    EXPECT_EQ(text.referenceCount(), 2);

    // A different length forks first. The new block gets the first four characters, and the other
    // owner keeps all six.
    resize(text, 4);
    EXPECT_EQ(text, u"raci");
    EXPECT_EQ(text.referenceCount(), 1);
    EXPECT_EQ(other, u"racing");

    cstring empty;
    resize(empty, 3);
    // The size is the length asked for, not the distance to the terminator: it is 3 although the
    // first character is zero.
    EXPECT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty.c_str()[0], u'\0');
    resize(empty, 0);
    EXPECT_TRUE(empty.empty());
}

TEST_F(Strings, WideCopiesShareTheirTextUntilOneChanges) {
    const cstring name = wideString("민수 é");
    cstring copy = name;
    EXPECT_EQ(name.referenceCount(), 2);
    // getBuffer forks the shared block before handing out a writable pointer, so the write does
    // not reach name. Asking for 0 still keeps the present text, and releaseBuffer(2) then cuts it
    // to the new first character and the old second one.
    copy.getBuffer(0)[0] = u'x';
    copy.releaseBuffer(2);
    EXPECT_EQ(copy, u"x수");
    EXPECT_EQ(name.utf8(), "민수 é");
    // A length of 9 is more than the string holds, and the size stays at 2.
    copy.releaseBuffer(9);
    EXPECT_EQ(copy.size(), 2u);
    cstring cut = copy;
    // Cutting a shared text forks it too, otherwise copy would shrink along with cut.
    cut.releaseBuffer(1);
    EXPECT_EQ(cut, u"x");
    EXPECT_EQ(copy, u"x수");
    // The source pointer lies in the string's own block, which may be replaced as it grows, so the
    // append has to cope with its source moving.
    cstringAppend(copy, copy.c_str());
    EXPECT_EQ(copy, u"x수x수");
}

TEST_F(Strings, TheWideRowsCountUnderTheLockAndBuildThroughBuffers) {
    constexpr ClientFunction<0x4167d0, cstring&(cstring&, const cstring&)> assign;
    constexpr ClientFunction<0x416930, Address(cstring&)> release;
    constexpr ClientFunction<0x4165e0, cstring&(cstring&, const char16_t*, int32_t)> from;
    constexpr ClientFunction<0x416a20, char16_t*(cstring&, int32_t)> getBuffer;
    constexpr ClientFunction<0x416f20, void(cstring&, int32_t)> releaseBuffer;
    constexpr ClientFunction<0x53c400, bool(const cstring&, const cstring&)> less;
    // Views the string object as the one address it holds, so that the test can store a null
    // there, which the class's own constructors are not asked for here.
    const auto field = [](cstring& string) -> Address& { return *reinterpret_cast<Address*>(&string); };

    cstring text = u"race";
    // Self-assignment must neither drop the only reference nor add a second one.
    assign(text, text);
    EXPECT_EQ(text.referenceCount(), 1);
    cstring zero;
    field(zero) = 0;
    // Assigning from a string whose pointer is null gives up the old text and stores the null.
    // Releasing that null string then puts the shared empty text in its place.
    assign(text, zero);
    EXPECT_EQ(field(text), 0u);
    EXPECT_EQ(release(text), cstring::sharedEmpty);
    EXPECT_EQ(field(text), cstring::sharedEmpty);
    // The string reaches the end of the test holding a null, so its destructor has to accept one.
    field(zero) = 0;

    // Length 0 means up to the terminator, 3 cuts "abcdef" to "abc", 10 stops at the end of "abc",
    // and a null source gives an empty text.
    for (const auto& [length, source, expected] : {std::tuple{0, u"abcdef", u"abcdef"},
                                                   {3, u"abcdef", u"abc"},
                                                   {10, u"abc", u"abc"},
                                                   {0, nullptr, u""}}) {
        alignas(cstring) std::byte slot[sizeof(cstring)];
        cstring& built = from(*reinterpret_cast<cstring*>(slot), source, length);
        EXPECT_EQ(built, expected) << length;
        // The string was built in raw bytes, so this call stands in for the destructor and gives
        // its block back.
        release(built);
    }

    cstring empty;
    // Asking for 0 characters on an empty string still yields a private block with room for one,
    // so the terminator can be written without touching the shared empty text.
    getBuffer(empty, 0)[0] = 0;
    EXPECT_EQ(empty.referenceCount(), 1);
    EXPECT_EQ(empty.size(), 1u);
    // A length of -1 has the call measure the text up to its terminator, which here was just
    // written at the front.
    releaseBuffer(empty, -1);
    EXPECT_TRUE(empty.empty());
    cstring longer = u"abc";
    releaseBuffer(longer, 9);
    EXPECT_EQ(longer, u"abc");

    const cstring a = u"a", b = u"b", shared = a;
    EXPECT_TRUE(less(a, b));
    // Equal texts are not less than each other, here with both strings on the same block.
    EXPECT_FALSE(less(a, shared));
}

// Both threads copy and destroy the same string 100000 times, so its count is raised and lowered
// from two sides. A lost update would leave something other than 1. The join comes before the
// count is read, so no copy is still alive.
TEST_F(Strings, WideCountsSurviveTwoThreads) {
    const cstring shared = u"shared";
    const auto churn = [&] {
        for (int i = 0; i < 100000; ++i)
            cstring{shared};
    };
    std::thread other(churn);
    churn();
    other.join();
    EXPECT_EQ(shared.referenceCount(), 1);
}

TEST_F(Strings, FormattingTakesEachKindOfValueAndIsBounded) {
    cstring text;
    // In a wide pattern %s takes wide text and %S narrow text, and %% prints one percent sign.
    formatText(text, u"%s %S %03d%% %.1f", u"wide", "narrow", 7, 0.5);
    EXPECT_EQ(text, u"wide narrow 007% 0.5");
    formatText(text, u"%s", std::u16string(3000, u'a').c_str());
    // Of 3000 characters 1023 are kept, which with a terminator makes 1024.
    EXPECT_EQ(text.size(), 1023u);
}

TEST_F(Strings, NarrowStringsForkAndGrow) {
    cstringa text = "abcdef";
    const cstringa copy = text;
    // The source is a view into the string's own block, which copy shares. The assignment must
    // take "cde" out of it and still leave the copy's text whole.
    text.assign(text.view().substr(2, 3));
    EXPECT_EQ(text.view(), "cde");
    EXPECT_STREQ(copy.c_str(), "abcdef");
    // Each row starts from the capacity the last one left. The figures fit doubling a small
    // capacity and adding 1024 to a large one, taking the request if that is larger, then rounding
    // so that capacity plus terminator is a multiple of 8. Thus 31 doubles to 62 and rounds to 63,
    // and 2007 plus 1024 is 3031.
    for (const auto& [wanted, capacity] : {std::pair{30, 31}, {32, 63}, {2000, 2007}, {2008, 3031}}) {
        text.prepare(wanted);
        EXPECT_EQ(text.capacity(), capacity);
    }
    EXPECT_EQ(text.view(), "cde");
    text.clear();
    // A cleared string goes back to the manager's nil text instead of keeping its large block.
    EXPECT_EQ(text.c_str(), theStringManager->nil.text());

    // A fork into a block shorter than the text keeps what the block holds, terminator within it.
    constexpr ClientFunction<0x473050, void(cstringa&, int32_t)> fork;
    const std::string longText(40, 'x');
    text = longText.c_str();
    const cstringa kept = text;
    fork(text, 3);
    EXPECT_EQ(text.view(), "xxx");
    EXPECT_LT(text.capacity(), 40);
    EXPECT_EQ(kept.view(), longText);
}

TEST_F(Strings, TheNarrowRowsEmptySetAndConvertWithinTheirBuffers) {
    constexpr ClientFunction<0x472e90, void(cstringa&, const char*, int32_t)> set;
    constexpr ClientFunction<0x471c90, cstringa&(cstringa&, const char*)> from;
    constexpr ClientFunction<0x472200, int32_t(cstringa&)> release;
    alignas(cstringa) std::byte slot[sizeof(cstringa)];
    cstringa& text = from(*reinterpret_cast<cstringa*>(slot), nullptr);
    EXPECT_EQ(text.c_str(), theStringManager->nil.text());
    set(text, "abcdef", 6);
    {
        // The second owner forces a fork while the source pointer still points into the old block:
        // three characters from offset 2 of "abcdef" are "cde".
        const cstringa shared = text;
        set(text, text.c_str() + 2, 3);
        EXPECT_EQ(text.view(), "cde");
        EXPECT_EQ(shared.view(), "abcdef");
    }
    set(text, nullptr, 0);
    EXPECT_TRUE(text.empty());
    set(text, "abc", 3);
    // The string sits in raw bytes, so its last reference has to be dropped by hand.
    EXPECT_EQ(release(text), 0);

    // With the terminator, 127 characters take 128 places and fit the inline buffer, while 128
    // need 129 and move to a block.
    for (const auto& [length, inside] : {std::pair{127u, true}, {128u, false}}) {
        CA2W wide;
        wide.text = wide.buffer;
        ca2w(wide, std::string(length, 'a').c_str(), (*codePageFunction)());
        EXPECT_EQ(std::u16string_view(wide.text.get()), std::u16string(length, u'a'));
        EXPECT_EQ(wide.text == wide.buffer, inside) << length;
        // Only a text that left the buffer has a block to free. The inline buffer is part of the
        // converter itself and must not reach the heap.
        if (!inside)
            ClientFunction<0x67d182, void(void*)>()(wide.text.get());
    }
    // The figures fit a 128-byte buffer and an estimate of two bytes per UTF-16 unit, terminator
    // included: 63 characters ask for 128 bytes, 64 ask for 130 and leave the buffer, although
    // plain letters need one byte each.
    for (const auto& [length, inside] : {std::pair{63u, true}, {64u, false}}) {
        CW2A narrow;
        narrow.text = narrow.buffer;
        cw2a(narrow, std::u16string(length, u'a').c_str(), (*codePageFunction)());
        EXPECT_EQ(std::string_view(narrow.text.get()), std::string(length, 'a'));
        EXPECT_EQ(narrow.text == narrow.buffer, inside) << length;
        // This runs for both rows, so unlike the plain free above it must also accept a text that
        // is still inline.
        ClientFunction<0x416590, void(CW2A&)>()(narrow);
    }
}

TEST_F(Strings, StandardStringsGrowAndCopeWithTheirOwnText) {
    stdStringValue text;
    // Assigning an empty value keeps the capacity, so the rows build on each other. A request is
    // rounded up to a multiple of 16 less one, unless half the old capacity exceeds a third of
    // that. For 48 the rounded size is 63, but 47 / 2 = 23 is more than 63 / 3 = 21, so the result
    // is 47 + 23 = 70.
    for (const auto& [length, capacity] : {std::pair{15u, 15u}, {16, 31}, {33, 47}, {48, 70}}) {
        text = stdStringValue();
        text.assign(std::string(length, 'a'));
        EXPECT_EQ(text.capacity(), capacity);
    }
    // Tidying keeps the first 10 of 17 characters, and the self-append below then doubles them.
    text.assign("abcdefghijklmnopq").tidy(10);
    EXPECT_EQ(text.append(text.view()), "abcdefghijabcdefghij");
    // The source is the string's own tail. Only 12 characters follow offset 8 of the 20, so the
    // count of 99 is clipped to them.
    EXPECT_EQ(stringAssignText(text, text.c_str() + 8, 99), "ijabcdefghij");
    // Removing 8 characters from index 1 of "ijabcdefghij" leaves "ihij", and erasing from index 3
    // to the end leaves "ihi".
    EXPECT_EQ(text.erase(1, 8).erase(3), "ihi");
    // Nine characters from index 1 are clipped to "hi", which sorts before "hik" because it is a
    // shorter prefix.
    EXPECT_EQ(stdStringCompareAt(text, 1, 9, "hik", 3), -1);
    // Position 4 is past the length of 3, which ends the process with code 3. EXPECT_EXIT runs it
    // in a child process, so the test itself goes on.
    EXPECT_EXIT(text.substr(4), testing::ExitedWithCode(3), "out_of_range");
}

TEST_F(Strings, TheStandardStringRowsKeepTheClientsCapacitiesAndComparisons) {
    constexpr ClientFunction<0x5c39a0, stdStringValue&(stdStringValue&, const char*)> from;
    constexpr ClientFunction<0x417500, void(stdStringValue&, bool, uint32_t)> tidy;
    constexpr ClientFunction<0x472a70, bool(stdStringValue&, uint32_t, bool)> grow;
    constexpr ClientFunction<0x4728a0, stdStringValue&(stdStringValue&, const char*, uint32_t)> assignText;
    constexpr ClientFunction<0x472780,
                             stdStringValue&(stdStringValue&, const stdStringValue&, uint32_t, uint32_t)>
        assign;
    constexpr ClientFunction<0x5c6ea0,
                             int32_t(const stdStringValue&, uint32_t, uint32_t, const char*, uint32_t)>
        compareAt;
    alignas(stdStringValue) std::byte slot[sizeof(stdStringValue)];
    stdStringValue& text = from(*reinterpret_cast<stdStringValue*>(slot), "");
    for (const auto& [length, capacity] : {std::pair{15u, 15u}, {16u, 31u}}) {
        assignText(text, std::string(length, 'a').c_str(), length);
        EXPECT_EQ(text.capacity(), capacity) << length;
    }
    // The capacity is 31 on entry. 33 rounds to 47, and 48 then takes 47 plus its half, 70.
    for (const auto& [wanted, capacity] : {std::pair{33u, 47u}, {48u, 70u}}) {
        EXPECT_TRUE(grow(text, wanted, false));
        EXPECT_EQ(text.capacity(), capacity) << wanted;
    }
    assignText(text, "abcdefghijklmnopq", 17);
    // Nine characters from offset 14 of the string's own 17 are clipped to the three that exist.
    assignText(text, text.c_str() + 14, 9);
    EXPECT_EQ(text.view(), "opq");
    assignText(text, "abcdefghijklmnopq", 17);
    // Keeps three characters and returns to the inline buffer, so the capacity falls from 70 to
    // 15.
    tidy(text, true, 3);
    EXPECT_TRUE(text.view() == "abc" && text.capacity() == 15u);

    const stdStringValue other("abc");
    // A position equal to the length is valid and selects nothing. The failing call at the end
    // uses 4, one past it.
    assign(text, other, 3, stdStringValue::npos);
    EXPECT_TRUE(text.empty());
    assign(text, other, 1, 1);
    EXPECT_EQ(text.view(), "b");
    for (const auto& [left, right, sign] :
         {std::tuple{"abc", "abd", -1}, {"ab", "abc", -1}, {"abc", "ab", 1}, {"", "", 0}}) {
        const stdStringValue value(left);
        const int32_t answer = compareAt(value, 0, value.size(), right, uint32_t(std::strlen(right)));
        // Only the sign counts, so the answer is reduced to -1, 0 or 1. When one text is a prefix
        // of the other, the shorter is less.
        EXPECT_EQ((answer > 0) - (answer < 0), sign) << left << " " << right;
    }
    // The slot has no destructor call, so the string is tidied here. The call below only runs in
    // the child process and leaves this one unchanged.
    tidy(text, true, 0);
    EXPECT_EXIT(assign(text, other, 4, 1), testing::ExitedWithCode(3), "out_of_range");
}

TEST_F(Strings, TheStandardStringRowsAppendAndEraseWithinTheirText) {
    constexpr ClientFunction<0x5b1e80, stdStringValue&(stdStringValue&, const char*, uint32_t)> appendText;
    constexpr ClientFunction<0x5b5130,
                             stdStringValue&(stdStringValue&, const stdStringValue&, uint32_t, uint32_t)>
        appendPart;
    constexpr ClientFunction<0x472980, stdStringValue&(stdStringValue&, uint32_t, uint32_t)> erase;
    stdStringValue text("abcdefghij");
    // Its own text, found again after the buffer has grown past the inline one.
    appendText(text, text.c_str() + 2, 8);
    EXPECT_EQ(text.view(), "abcdefghijcdefghij");
    const stdStringValue other("xyz");
    appendPart(text, other, 1, stdStringValue::npos);
    EXPECT_EQ(text.view(), "abcdefghijcdefghijyz");
    // Appending from a position equal to the source's length, or an empty text, adds nothing, so
    // the size stays 20.
    appendPart(text, other, 3, 1);
    appendText(text, "", 0);
    EXPECT_EQ(text.size(), 20u);
    // Of 20 characters the first three and the last two remain: 3 + 15 = 18 is where the tail "yz"
    // starts.
    erase(text, 3, 15);
    EXPECT_EQ(text.view(), "abcyz");
    erase(text, 2, stdStringValue::npos);
    EXPECT_EQ(text.view(), "ab");
    EXPECT_EXIT(erase(text, 3, 1), testing::ExitedWithCode(3), "out_of_range");
    EXPECT_EXIT(appendPart(text, other, 4, 1), testing::ExitedWithCode(3), "out_of_range");
}

TEST_F(Strings, ACopiedLogicErrorHasItsOwnCopyOfTheMessage) {
    constexpr ClientFunction<0x472ba0, StdLogicError&(StdLogicError&, const StdLogicError&)> copy;
    StdLogicError first{}, second{};
    // The message has 23 characters, more than the 15 a string holds inline, so differing pointers
    // below prove two separate heap blocks.
    logicErrorFrom(first, stdStringValue("invalid string position"));
    copy(second, first);
    EXPECT_EQ(second.base.table.address, 0x6bc6e4u);
    EXPECT_EQ(second.message.view(), "invalid string position");
    EXPECT_NE(second.message.c_str(), first.message.c_str());
    // Both errors are destroyed by hand. With one shared message block the second call would
    // release it again.
    logicErrorDestructor(first);
    logicErrorDestructor(second);
}

TEST_F(Strings, AStandardStringsBufferGrowsByHalfOnceTheAskedSizeIsNotMuchLarger) {
    constexpr ClientFunction<0x472c20, char*(stdStringValue&, uint32_t, uint32_t)> grow;
    stdStringValue text("abc");
    // 20 and 100 round up to 31 and 111. 120 would round to 127, but 111 / 2 = 55 is more than 127
    // / 3 = 42, so it becomes 111 + 55 = 166.
    for (const auto& [size, capacity] : {std::pair{20u, 31u}, {100, 111}, {120, 166}}) {
        const char* buffer = grow(text, size, 3);
        EXPECT_EQ(buffer, text.c_str());
        EXPECT_EQ(text.capacity(), capacity) << size;
        EXPECT_EQ(text.view(), "abc");
    }
    stdStringValue small("abc");
    // The call grows even when the request fits: 10 rounds to 15, and 15 / 2 = 7 is more than 15 /
    // 3 = 5, giving 15 + 7 = 22.
    grow(small, 10, 3);
    EXPECT_EQ(small.capacity(), 22u);
}

TEST_F(Strings, ConversionsLeaveTheirBufferOnlyWhenTheTextNeedsIt) {
    // 42 characters make 126 bytes and a terminator, 127 in all, which stay inline. 43 make 130
    // and need a block.
    for (const size_t length : {42u, 43u}) {  // Three bytes each.
        CW2A narrow;
        narrow.text = narrow.buffer;
        const std::u16string wide(length, u'한');
        cw2a(narrow, wide.c_str(), (*codePageFunction)());
        EXPECT_EQ(toUtf16(narrow.text.get()), wide);
        EXPECT_EQ(narrow.text == narrow.buffer, length == 42);
        ClientFunction<0x416590, void(CW2A&)>()(narrow);
    }
    // By now the code page pointer has settled on the function it chose at its first call.
    EXPECT_EQ(codeAddress(codePageFunction->value), codeAddress(0x4010f0));
}

TEST_F(Strings, ASystemTextOfANarrowOneCountsItsBytesBeforeIt) {
    constexpr ClientFunction<0x472250, char16_t*(const char*, int32_t)> toSystemText;
    const std::string narrow = "Seoul \xea\xb2\xbd\xea\xb8\xb0";  // Korean in the game's UTF-8 texts.
    char16_t* wide = toSystemText(narrow.c_str(), static_cast<int32_t>(narrow.size()));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string_view(wide), u"Seoul \uacbd\uae30");
    uint32_t bytes = 0;
    // A system string keeps its length in bytes in the four bytes before the text, without the
    // terminator. Six letters and spaces plus two Korean characters are 8 units, so 16 bytes.
    std::memcpy(&bytes, reinterpret_cast<const uint8_t*>(wide) - sizeof bytes, sizeof bytes);
    EXPECT_EQ(bytes, 16u);
    freeBstr(wide);
}

TEST_F(Strings, AResourceNumberLoadsItsText) {
    auto* module = gameNewArray<uint32_t>(128);
    // Offsets are in bytes and the module is an array of 32-bit words, hence the division by 4.
    // Each offset must be a multiple of 4.
    const auto put = [&](size_t offset, std::initializer_list<uint32_t> words) {
        std::ranges::copy(words, module + offset / 4);
    };
    // A resource directory's fourth word holds the count of named entries in its low half and of
    // numbered ones in its high half. The top bit of an entry's offset says that it leads to
    // another directory.
    constexpr uint32_t oneEntry = 1 << 16, directory = 1u << 31;
    // A module image's headers, as the system's resource search reads them: the image header at 64, its
    // optional part at 88 and the resource table's place at 200.
    put(0, {'M' | 'Z' << 8});
    put(60, {64});
    put(64, {'P' | 'E' << 8, 0x14c});
    put(84, {224});
    put(88, {0x10b});
    put(144, {512});
    put(180, {16});
    put(200, {256, 144});
    // Offsets inside the table count from its start at 256. Type 6, string tables, leads to 256 +
    // 24 = 280, and block 7 there leads to 256 + 48 = 304.
    put(256, {0, 0, 0, oneEntry, 6, directory | 24, 0, 0, 0, oneEntry, 7, directory | 48});
    // The language entry points at 256 + 72 = 328, the last two words here: 16 bytes of data at
    // 400.
    put(304, {0, 0, 0, oneEntry, 1033, 72, 400, 16});
    // Each text is a length followed by its characters. Block 7 starts at number (7 - 1) * 16 =
    // 96, so 96 is empty, 97 is "a", 98 is "ok" and 99 claims seven characters where one is left.
    // Word 100 is byte 400.
    std::ranges::copy(std::u16string_view(u"\0\1a\2ok\7x", 8), reinterpret_cast<char16_t*>(module + 100));
    theAtlModule->resourceInstance = arenaAddress(module);

    cstringa text;
    // The number travels in the pointer argument, by the Windows convention that a very small
    // pointer value is a resource number.
    EXPECT_EQ(cstringaFrom(text, reinterpret_cast<const char*>(98)).view(), "ok");
    // 0 and 200 fall in blocks 1 and 13, which the table lacks. 96 has no characters, and 99 would
    // run past the data.
    for (const uint32_t missing : {0u, 96u, 99u, 200u})
        EXPECT_FALSE(loadString(text, missing)) << missing;
    // The instance is moved off the module before that is deleted, so later loads do not search a
    // freed block.
    theAtlModule->resourceInstance = layout::imageStart;
    EXPECT_FALSE(loadString(text, 98));
    gameDeleteArray(module);
}

/// What the hooked version and locale functions answer.
struct SystemAnswers {
    uint32_t platform, major;
    const char* localeCodePage;  ///< Null when the locale has none.
};
SystemAnswers answers;

// Fills the two fields of the system's version record that the test varies: the major version is
// its second word, the platform its fifth.
int32_t answerVersion(uint32_t* info) {
    info[1] = answers.major;
    info[4] = answers.platform;
    return 1;
}

int32_t answerLocale(uint32_t, uint32_t, char* text, int32_t room) {
    // The terminator needs a place too, so "1252" is refused unless the room is at least 5. As
    // with the system's function, 0 means failure and success counts the terminator.
    if (!answers.localeCodePage || int32_t(std::strlen(answers.localeCodePage)) >= room)
        return 0;
    std::strcpy(text, answers.localeCodePage);
    return int32_t(std::strlen(text)) + 1;
}

uint32_t answerAnsiCodePage() {
    return 1250;
}

TEST(CodePageChoice, TheThreadsCodePageFromWindows2000OnAndTheLocalesBefore) {
    const std::pair<const char*, void*> hooks[] = {{"GetVersionExA", reinterpret_cast<void*>(answerVersion)},
                                                   {"GetLocaleInfoA", reinterpret_cast<void*>(answerLocale)},
                                                   {"GetACP", reinterpret_cast<void*>(answerAnsiCodePage)}};
    std::vector<void*> served;
    for (const auto& [name, hook] : hooks)
        served.push_back(importHook("KERNEL32.dll", name, hook));
    const uint32_t before = codePageFunction->value;
    const uint32_t locale = arenaAddress(reinterpret_cast<void*>(conversionCodePage));
    // Platform 2 is NT and 1 the line before it. Version 5 on NT gives 3, the system's constant
    // for the thread's code page. Otherwise the locale's number is used, and a "0" or a missing
    // one falls back to the 1250 of GetACP.
    const struct {
        SystemAnswers system;
        uint32_t codePage, chosen;
    } cases[] = {
        {{2, 5, "1252"}, 3, arenaAddress(codeAddress(0x4010f0))},
        {{2, 4, "1252"}, 1252, locale},
        {{1, 4, "949"}, 949, locale},
        {{1, 4, "0"}, 1250, locale},
        {{2, 3, nullptr}, 1250, locale},
    };
    for (const auto& [system, codePage, chosen] : cases) {
        answers = system;
        // Points back at the function that makes the choice. Its first call answers and stores the
        // chosen function in the pointer, and the second call goes through that one.
        codePageFunction->value = 0x401000;
        EXPECT_EQ((*codePageFunction)(), codePage) << system.platform << " " << system.major;
        EXPECT_EQ(codePageFunction->value, chosen);
        EXPECT_EQ((*codePageFunction)(), codePage);
    }
    codePageFunction->value = before;
    for (size_t i = 0; i < std::size(hooks); ++i)
        importHook("KERNEL32.dll", hooks[i].first, served[i]);
}

TEST(WideFallbacks, GoThroughNarrowText) {
    os::setEnvironment("KESRA_TEST_NAME", "café");
    char16_t value[8] = u"";
    // The fallback answers 5 for the four characters of "café", where the wide system call answers
    // 4.
    EXPECT_EQ(environmentW9x(u"KESRA_TEST_NAME", value, 8), 5u);
    EXPECT_EQ(environmentW9x(u"KESRA_TEST_UNSET", value, 8), 0u);
    // Checked after the lookup of the unset name, so that lookup must leave the buffer alone.
    EXPECT_EQ(std::u16string_view(value), u"café");
    EXPECT_EQ(environmentW9x(u"KESRA_TEST_NAME", nullptr, 0), 5u);
    EXPECT_EQ(compareW9x(u"KART", u"kart"), 0);
    EXPECT_LT(compareW9x(nullptr, u"kart"), 0);
    // The length of 2 limits the left text to "ab", and -1 reads the right one to its terminator.
    // The answer 1 means less; 0 would be a failure.
    EXPECT_EQ(compareString(0, 0, u"abX", 2, u"ac", -1), 1);
    uint16_t classes[2];
    ASSERT_TRUE(stringType9x(0, CT_CTYPE1, u"G7", 2, classes));
    // 0x301 is defined, alphabetic and upper case. G is no hexadecimal digit, while the 7 below is
    // defined, a digit and a hexadecimal one: 0x200 + 0x80 + 0x4.
    EXPECT_EQ(classes[0], 0x301);
    EXPECT_EQ(classes[1], 0x284);
}

uint32_t versionAnswer = 0;

uint32_t answerPackedVersion() {
    return versionAnswer;
}

TEST(WideFallbacks, TheSelectorsTakeThemOnlyBeforeNt) {
    constexpr ClientFunction<0x401100, uint32_t(const char16_t*, char16_t*, uint32_t)> environment;
    constexpr ClientFunction<0x4013c0,
                             int32_t(uint32_t, uint32_t, const char16_t*, int32_t, const char16_t*, int32_t)>
        compare;
    constexpr ClientFunction<0x4017f0, int32_t(uint32_t, uint32_t, const char16_t*, int32_t, uint16_t*)>
        stringType;
    constexpr ClientFunction<0x4019b0, int32_t(const char16_t*, const char16_t*)> compareIgnoringCase;
    // The fallback's narrow comparison is told apart from the wide one by its answer.
    static int32_t narrowCompares = 0;
    // Answers 9, which the real comparison of these equal texts would not. It captures nothing, so
    // that it converts to a plain function pointer, and its counter must therefore be static.
    constexpr auto countNarrow = +[](const char*, const char*) -> int32_t { return ++narrowCompares, 9; };
    void* const servedVersion =
        importHook("KERNEL32.dll", "GetVersion", reinterpret_cast<void*>(answerPackedVersion));
    void* const servedNarrow = importHook("KERNEL32.dll", "lstrcmpiA", reinterpret_cast<void*>(countNarrow));
    os::setEnvironment("KESRA_TEST_NAME", "café");
    // GetVersion sets the top bit on systems before NT, so the second value selects the fallbacks.
    for (const uint32_t version : {0x0a00u, 0x80000a04u}) {
        versionAnswer = version;
        const bool before = version >> 31;
        char16_t value[8] = u"";
        EXPECT_EQ(environment(u"KESRA_TEST_NAME", value, 8), before ? 5u : 4u) << version;
        EXPECT_EQ(std::u16string_view(value), u"café");
        EXPECT_EQ(compare(0, 0, u"abX", 2, u"ac", -1), 1);
        uint16_t classes[2] = {};
        EXPECT_EQ(stringType(0, CT_CTYPE1, u"G7", 2, classes), 1);
        EXPECT_EQ(classes[0], 0x301);
        EXPECT_EQ(classes[1], 0x284);
        narrowCompares = 0;
        EXPECT_EQ(compareIgnoringCase(u"KART", u"kart"), before ? 9 : 0);
        EXPECT_EQ(narrowCompares, before ? 1 : 0);
    }
    importHook("KERNEL32.dll", "lstrcmpiA", servedNarrow);
    importHook("KERNEL32.dll", "GetVersion", servedVersion);
}

TEST(Trace, TheHookSeesLinesThatAreNotPrinted) {
    static std::string seen;
    // The hook gets the pattern and its values unformatted. A hook without captures needs seen to
    // be static.
    setTraceHook([](const char* pattern, va_list values) { seen = formatV(pattern, values); });
    testing::internal::CaptureStdout();
    traceConsole("lap %d", 2);
    setTraceHook(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(seen, "lap 2");
}

/// What the console was given.
std::string consoleText;

int32_t answerWriteConsole(void*, const char* text, uint32_t count, uint32_t* written, void*) {
    consoleText.append(text, count);
    *written = count;
    // Reports the whole count as written and success, so the caller has no reason to try again.
    return 1;
}

TEST(Trace, TheDebugModeWritesTheLineToTheConsole) {
    // The block must reach past the flag at byte 1688. It is cleared first, so that flag is the
    // only one set.
    auto* app = gameNewArray<uint8_t>(1700);
    std::fill_n(app, 1700, 0);
    app[1688] = 1;
    auto& appField = *toPtr<Address>(0x9e90cc);
    const Address before = std::exchange(appField, arenaAddress(app));
    void* served = importHook("KERNEL32.dll", "WriteConsoleA", reinterpret_cast<void*>(answerWriteConsole));
    consoleText.clear();
    traceConsole("lap %d of %s", 2, "three");
    importHook("KERNEL32.dll", "WriteConsoleA", served);
    // The global gets its old object back before the block is deleted.
    appField = before;
    EXPECT_EQ(consoleText, "lap 2 of three");
    gameDeleteArray(app);
}

TEST(ArrayIterators, BuildUpwardsAndDestroyDownwards) {
    static std::vector<int> visited;
    const CodePointer<void(int*)> visit(+[](int* element) { visited.push_back(*element); });
    int elements[] = {1, 2, 3};
    constructVector(elements, sizeof(int), 3, visit.value);
    destroyVector(elements, sizeof(int), 3, visit.value);
    // Unwinding takes the address just past the last built element and walks down from there, so
    // one step from elements + 2 visits the 2.
    unwindVector(elements + 2, sizeof(int), 1, visit.value);
    EXPECT_EQ(visited, (std::vector{1, 2, 3, 3, 2, 1, 2}));
}

}  // namespace
}  // namespace vantorel
