/*
 * Tests the building blocks under the network client: texts, exceptions, arrays, maps, messages,
 * heaps, lists, locks, singletons and threads. A misuse shows itself in one of two ways, as a
 * thrown Exception, whose text several tests compare in full, or as debugger output, which
 * misuseOf collects and Reports compares. Tests with threads use flags, events or sleeps to bring
 * about the moment that they are after. The misuse reporting mode and the process stop flag are
 * shared by the whole process, so a test that needs them sets them itself.
 */
#include "larkmoor/netlib/base/errors.h"
#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/base/heaps.h"
#include "larkmoor/netlib/base/kernel_functions.h"
#include "larkmoor/netlib/base/list_node.h"
#include "larkmoor/netlib/base/message.h"
#include "larkmoor/netlib/base/random.h"
#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/rmi.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/process.h"
#include "os/system_library.h"

#include <atomic>
#include <map>
#include <optional>
#include <thread>

#include <gmock/gmock.h>

namespace vantorel::larkmoor::Tolva {
namespace {

using namespace testing;

/// The debugger output in which a misuse is reported. The Linux system layer writes it to the standard
/// error stream; on Windows it goes to the system's debugger and the process cannot read it back, so there
/// only the call is made.
std::optional<std::string> misuseOf(const std::function<void()>& action) {
    // Set on each call, so that the result does not depend on what an earlier test left in the
    // shared settings.
    GetLibrarySettings().misuseReporting = MisuseReporting::debugOutputOnly;
    if (os::SystemLibrary::systemHasLibraries()) {
        action();
        return std::nullopt;
    }
    internal::CaptureStderr();
    action();
    return internal::GetCapturedStderr();
}

// No value means that the output could not be read back. The match then holds, and the test has
// only shown that the call returns.
MATCHER_P(Reports, matcher, "") {
    return !arg || ExplainMatchResult(matcher, *arg, result_listener);
}

// The count 5 cuts the literal to "abcde", and Left(10) asks for more than that, so it yields the
// whole text and still shares the buffer. The first Append has to give the second text its own
// buffer, and the second Append reads from the very text that it is growing.
TEST(Strings, CopiesShareUntilOneChanges) {
    const String first(u"abcdef", 5);
    String second = first.Left(10);
    EXPECT_EQ(second.GetString(), first.GetString());
    second.Append(u"é");
    second.Append(second);
    EXPECT_EQ(second.utf8(), "abcdeéabcdeé");

    String third = first;
    // Asking for a writable buffer must part the copy from the text it shares with, or the write
    // of 'x' would show in the first text too.
    third.GetBuffer(20)[0] = 'x';
    third.ReleaseBuffer();
    EXPECT_EQ(third.utf8(), "xbcde");
    EXPECT_EQ(first.utf8(), "abcde");
}

TEST(Strings, EmptyTextsShareNothingAndBuffersKeepWithinWhatWasObtained) {
    const String none;
    const String null(static_cast<const char16_t*>(nullptr));
    // A null pointer counts as an empty text, and both empties point at the same characters.
    EXPECT_EQ(none.GetString(), null.GetString());
    EXPECT_EQ(null.GetLength(), 0);
    EXPECT_EQ(String(u"abcdef", 3).utf8(), "abc");
    // The count 7 takes in the terminator, yet the text ends before it, with six characters.
    EXPECT_EQ(String(u"abcdef", 7).utf8(), "abcdef");
    EXPECT_TRUE(String(u"abcde").Left(-1).IsEmpty());

    String text(u"abc");
    text.GetBuffer(8);
    // Eight characters were asked for, so a release of 20 is cut to 8. A negative length, as
    // below, counts as 0.
    text.ReleaseBuffer(20);
    EXPECT_EQ(text.GetLength(), 8);
    text.ReleaseBuffer(-1);
    EXPECT_EQ(text.GetLength(), 0);

    // Appending a string to itself, and texts beyond the conversions' 128 characters on the stack.
    const std::u16string wide = std::u16string(200, u'x') + u"é";
    StringA long_(wide);
    long_.Append(long_);
    EXPECT_EQ(String(long_.GetString()).view(), wide + wide);
    // How many bytes é takes depends on the code page: with one byte the doubled text has 2 * 201
    // = 402 bytes, with two it has 404. Measuring é by the same conversion keeps the test true for
    // both.
    EXPECT_EQ(long_.GetLength(), 2 * int32_t(200 + WideToCodePage(u"é").view().size()));

    String formatted;
    formatted.Format(u"%s=%d", "count", 3);
    EXPECT_EQ(formatted.view(), u"count=3");
    // A null format is refused with the system's code for an invalid argument. The unsigned
    // 0x80070057 is -2147024809 as a signed 32-bit number, the value that the next test uses.
    EXPECT_THAT([&] { formatted.Format(nullptr); },
                Throws<ComError>(Field(&ComError::m_result, int32_t(0x80070057))));
}

TEST(Exceptions, WrapWhatTheApplicationThrowsByItsKind) {
    // Throws a copy of its argument under that argument's own type. Current() looks at the
    // exception being handled, so it has to be called inside the catch block.
    const auto caught = [](auto&& thrown) {
        try {
            throw thrown;
        } catch (...) {
            return Exception::Current();
        }
    };
    const Exception com = caught(ComError{-2147024809, u"Falscher Parameter ä"});
    EXPECT_EQ(com.m_kind, Exception::Kind::com);
    // what() holds narrow text. The expected text goes through the same conversion, so the
    // comparison does not depend on the code page.
    EXPECT_EQ(std::string_view(com.what()), WideToCodePage(u"Falscher Parameter ä").view());
    ASSERT_NE(com.m_comError, nullptr);
    EXPECT_EQ(com.m_comError->m_result, -2147024809);
    EXPECT_STREQ(caught(ComError{}).what(), "");
    EXPECT_EQ(caught(std::runtime_error("standard")).m_kind, Exception::Kind::standard);
    // Anything may be thrown, even a null pointer. It is recorded as foreign, with an empty text
    // and not a null one.
    const Exception pointer = caught(static_cast<int*>(nullptr));
    EXPECT_EQ(pointer.m_kind, Exception::Kind::foreign);
    EXPECT_STREQ(pointer.what(), "");
    const Exception copy = Exception(u"decryptCount1(%d) != decryptCount2(%d)", 1, 0);
    EXPECT_STREQ(Exception(copy).what(), "decryptCount1(1) != decryptCount2(0)");
}

TEST(ErrorRecords, AreSharedByHoldersThatCanBeAssignedCrosswiseFromTwoThreads) {
    ErrorInfoPtr a = ErrorInfoPtr::From(ErrorType_ConnectTimedOut, 7, String(u"late"), Bytes{1, 2});
    EXPECT_EQ(a->m_errorType, ErrorType_ConnectTimedOut);
    EXPECT_EQ(a->m_remote, 7);
    EXPECT_EQ(a->m_detailType, ErrorType_Ok);
    EXPECT_EQ(a->m_comment.utf8(), "late");
    EXPECT_FALSE(a->m_remoteAddr.IsUnicastEndpoint());
    ErrorInfoPtr b = ErrorInfoPtr::From(ErrorType_Unexpected, 1);
    const ErrorInfoPtr keepA = a;
    const ErrorInfoPtr keepB = b;
    // The holders are a and keepA. The counts checked further down are worked out the same way,
    // one for each holder that is alive.
    EXPECT_EQ(a.GetHolderCount(), 2);

    std::atomic<bool> go = false;
    // Moves one holder to and fro between two records. Each thread writes only its own holder, but
    // both copy from keepA and keepB, so the counts of both records go up and down from two
    // threads at once.
    auto swapMany = [&](ErrorInfoPtr& to, const ErrorInfoPtr& from, const ErrorInfoPtr& back) {
        // Both threads spin here until go is set, so that neither has finished its rounds before
        // the other begins.
        while (!go) {
        }
        for (int i = 0; i < 20000; ++i) {
            to = from;
            to = back;
        }
    };
    std::thread one([&] { swapMany(a, keepB, keepA); });
    std::thread two([&] { swapMany(b, keepA, keepB); });
    go = true;
    one.join();
    two.join();
    // Each round ends with the assignment of back, so both holders are where they began. A lost or
    // doubled step in the counting would leave a count other than 2.
    EXPECT_EQ(a.get(), keepA.get());
    EXPECT_EQ(keepA.GetHolderCount(), 2);
    EXPECT_EQ(keepB.GetHolderCount(), 2);

    // Assigning a holder to itself must neither drop the record nor count it twice.
    a = a;
    EXPECT_EQ(keepA.GetHolderCount(), 2);
    a.Release();
    b = ErrorInfoPtr();
    EXPECT_FALSE(a);
    EXPECT_EQ(keepA.GetHolderCount(), 1);
    EXPECT_EQ(keepB.GetHolderCount(), 1);
}

TEST(FastArray, GrowsByItsPolicyAndChecksItsArguments) {
    ByteArray bytes;
    std::set<int32_t> capacities;
    while (bytes.GetCount() < 41) {
        bytes.Add(0);
        capacities.insert(bytes.GetCapacity());
    }
    // The numbers fit a growth by an eighth of the new count, but at least by 4: the first element
    // gives 1 + 4 = 5, the 36th 36 + 4 = 40, and the 41st 41 + 5 = 46. The set keeps each capacity
    // once, in rising order.
    EXPECT_THAT(capacities, ElementsAre(5, 10, 15, 20, 25, 30, 35, 40, 46));
    bytes.SetCount(1000);
    bytes.m_growPolicy = GrowPolicy::fast;
    // Here the eighth counts: 1001 + 1001 / 8 = 1001 + 125 = 1126.
    EXPECT_EQ(bytes.GetRecommendedCapacity(1001), 1126);

    EXPECT_THROW(bytes.SetCount(-1), Exception);
    EXPECT_THROW(bytes[1000], Exception);
    // Only 10 elements follow index 990, so the range of 50 is cut at the end of the array and no
    // error is raised.
    bytes.RemoveRange(990, 50);
    EXPECT_EQ(bytes.GetCount(), 990);
}

TEST(FastArray, ItsIteratorsStayInsideAndItsElementsMoveOneByOneUnlessRaw) {
    ByteArray bytes(std::vector<uint8_t>{1, 2, 3});
    auto at = bytes.begin();
    // The end itself may be reached, but stepping past it, reading at it and reading before the
    // first element all throw.
    at += 3;
    EXPECT_EQ(at, bytes.end());
    EXPECT_THAT([&] { ++at; }, ThrowsMessage<Exception>(StrEq("Array index out of range!")));
    EXPECT_THROW(*bytes.end(), Exception);
    EXPECT_THROW(bytes.begin()[-1], Exception);
    const ByteSpan view = bytes;
    EXPECT_THAT(view, ElementsAre(1, 2, 3));

    // Texts are not plain bytes: growing must carry each one over.
    CFastArray<std::string> texts;
    for (int i = 0; i < 50; ++i)
        texts.Add(std::string(40, static_cast<char>('a' + i % 26)));
    // The last letter is 'a' + 49 % 26 = 'a' + 23, an 'x'. Forty characters are more than the
    // common string classes keep inside the object, so a bytewise move would not do for them.
    EXPECT_EQ(texts[49], std::string(40, 'x'));
    CFastArray<std::string> copy = texts;
    copy[0] = "changed";
    EXPECT_EQ(texts[0], std::string(40, 'a'));
    // Takes away the first 49, so the former element 49 has to move down to index 0 whole.
    texts.RemoveRange(0, 49);
    EXPECT_EQ(texts[0], std::string(40, 'x'));

    CFastHeapImpl heap(1024);
    CFastArray<int32_t> onHeap(&heap);
    onHeap.SetCount(3);
    // The address of the elements is itself the heap's block, with nothing placed before them in
    // it.
    EXPECT_NO_THROW(CFastHeap::AssertIsFastHeapBlock(onHeap.data()));
    // The heap can be chosen only while the array is empty, since a block has to go back to the
    // heap it came from.
    EXPECT_THAT([&] { onHeap.UseHeap(nullptr); },
                ThrowsMessage<Exception>(StrEq("Collection object can use fast heap only before filled.")));
}

TEST(FastArray, AnExternalBufferHoldsOnlyItsCapacity) {
    uint8_t memory[10];
    ArrayWithExternalBuffer array;
    EXPECT_THAT([&] { array.SetCount(1); },
                ThrowsMessage<Exception>(StrEq("ArrayWithExternalBuffer is uninitialized yet")));
    // An empty buffer does not count as one, so the array stays uninitialized and the next Init is
    // still allowed.
    array.Init({});
    EXPECT_FALSE(array.IsInitialized());
    array.Init(memory);
    EXPECT_THAT([&] { array.Init(memory); },
                ThrowsMessage<Exception>(StrEq("ArrayWithExternalBuffer is already initialized")));
    const uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Ten elements fill the buffer exactly. One more is refused before anything changes, as the
    // count of 10 and the last byte show.
    array.AddRange(ten);
    EXPECT_THAT([&] { array.AddRange(std::span(ten, 1)); },
                ThrowsMessage<Exception>(StrEq("An invalid argument is detected!")));
    EXPECT_EQ(array.GetCount(), 10);
    EXPECT_EQ(memory[9], 10);
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0);
}

TEST(StackArray, MovesToTheHeapBeyondItsInsideEntriesAndBackWhenEmptied) {
    StackArray<int32_t> list;
    for (int32_t id = 1; id <= 100; ++id)
        list.Add(id);
    // The address of the entries inside the object, kept to tell later whether the array has left
    // them and come back.
    const int32_t* inside = list.data();
    EXPECT_EQ(list.GetCapacity(), 100);
    list.Add(101);
    EXPECT_EQ(list.GetCapacity(), 112);  // 100 + 100/8
    EXPECT_NE(list.data(), inside);
    // The first and the newest entry, 1 + 101, so the move has carried the old entries over.
    EXPECT_EQ(list[0] + list[100], 102);
    list.SetCount(300);
    // Entries that SetCount adds are zero and not left unset.
    EXPECT_EQ(list[299], 0);
    list.SetCount(0);
    EXPECT_EQ(list.data(), inside);
    EXPECT_EQ(list.GetCapacity(), 100);
    EXPECT_THROW(list.SetCount(-1), Exception);
    EXPECT_THROW(list[0], Exception);
}

TEST(FastMap, KeepsBucketsTogetherAndAgreesWithAPlainMap) {
    CFastMap<HostID, int> map;
    for (const HostID key : {1, 18, 2})
        map.Add(key, 0);
    // With 17 buckets, 1 and 18 share bucket 1. The 18 goes in front of the 1, and the 2, first in
    // its bucket, goes to the front of the whole list. That makes 2, 18, 1.
    EXPECT_THAT(std::vector(map.begin(), map.end()), ElementsAre(Key(2), Key(18), Key(1)));
    // The bucket count is checked before each Add, so it is still 17 with 38 entries. The 39th
    // entry makes it 53.
    for (HostID key = 100; map.GetCount() < 39; ++key) {
        EXPECT_EQ(map.GetBucketCount(), 17u);
        map.Add(key, 0);
    }
    EXPECT_EQ(map.GetBucketCount(), 53u);

    map.RemoveAll();
    std::map<HostID, int> plain;
    CRandom random;
    // A fixed seed, so that a failing run can be repeated step by step.
    random.SetSeed(4);
    for (int step = 0; step < 20'000; ++step) {
        const HostID key = random.GetInt() % 600;
        ASSERT_EQ(map.Lookup(key) != nullptr, plain.contains(key));
        if (random.GetFraction() < 0.6) {
            // Add tells whether the key was new and leaves the value of a present key alone, which
            // is just what try_emplace does.
            ASSERT_EQ(map.Add(key, step), plain.try_emplace(key, step).second);
            ASSERT_EQ(*map.Lookup(key), plain.at(key)) << "a present key keeps its value";
        } else {
            map.Remove(key);
            plain.erase(key);
        }
    }
    // The order of the buckets differs from that of a sorted map, so the entries are copied into
    // one before the comparison.
    EXPECT_EQ(std::map(map.begin(), map.end()), plain);
}

TEST(FastMap, NodesComeFromTheirSourceOnlyWhileEmptyAndABrokenListIsCaughtByTheCheck) {
    const std::unique_ptr<CLookasideAllocator> source(CLookasideAllocator::New({.m_threadSafe = false}));
    CFastMap<HostID, int> map;
    map.m_enableConsistCheck = true;
    EXPECT_THROW(map.UseNodeSource(nullptr), Exception);
    map.UseNodeSource(source.get());
    for (HostID key = 0; key < 100; ++key)
        map.Add(key, key);
    // Nodes must go back to the source that they came from, so the source cannot change while the
    // map holds any.
    EXPECT_THAT([&] { map.UseNodeSource(source.get()); },
                ThrowsMessage<Exception>(StrEq("Collection object can use fast heap only before filled.")));
    for (HostID key = 0; key < 90; ++key)
        map.Remove(key);
    EXPECT_EQ(map.GetBucketCount(), 53u) << "a removal never shrinks";
    map.RemoveAll();
    EXPECT_EQ(map.GetBucketCount(), 17u);
    EXPECT_EQ(map.GetCount(), 0);

    map.Add(1, 1);
    map.Add(2, 2);
    // Added last and to a bucket of its own, the key 2 heads the list, so its two links differ and
    // swapping them does break the list.
    auto* first = map.LookupNode(2);
    std::swap(first->next, first->previous);  // A stray write that breaks the links.
    EXPECT_THAT([&] { map.Add(3, 3); }, ThrowsMessage<Exception>(StrEq("CFastMap consistency error #2!")));
    // Puts the links back, so that the map finds a whole list when it is destroyed.
    std::swap(first->next, first->previous);
    // Each character is added to 33 times the value so far: 97 * 33 + 98 = 3299.
    EXPECT_EQ(HashOf(String(u"ab")), 97u * 33 + 98);
}

TEST(Message, CountsThatCannotBeTrueFailTheRead) {
    // A text is a 1 for narrow or a 2 for wide, the width of the count in bytes, the count and the
    // characters. The first row promises two wide characters but has three bytes. In the third the
    // count is 0x100000001, which would pass as 1 if it were cut to 32 bits. In the last, 3 is no
    // width that a count can have.
    const Bytes texts[] = {
        {2, 1, 2, 'a', 0, 'b'}, {1, 1, 0xff, 'a'}, {1, 8, 1, 0, 0, 0, 1, 0, 0, 0, 'a'}, {1, 3, 1, 0, 0, 'a'}};
    for (const Bytes& bytes : texts) {
        CMessage message(bytes);
        StringA text = "stale";
        EXPECT_FALSE(message.ReadString(text));
        EXPECT_TRUE(text.IsEmpty());
        // A failed read puts the position back to where the text began and empties the target, so
        // no stale text survives.
        EXPECT_EQ(message.GetReadOffset(), 0);
    }
    int32_t number;
    // Read as a plain number, the same eight bytes are cut to the 32 bits of the target and give
    // 1.
    EXPECT_TRUE(CMessage(Bytes{8, 1, 0, 0, 0, 1, 0, 0, 0}).ReadScalar(number));
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(CMessage(Bytes{8, 1, 0, 0, 0, 1}).ReadScalar(number));
    StringA narrow;
    EXPECT_TRUE(CMessage(Bytes{1, 1, 2, 'o', 'k'}).ReadString(narrow));
    EXPECT_EQ(narrow.view(), "ok");
    // A narrow field is taken in the thread's ANSI code page as it stands; a wide one is converted to it.
    EXPECT_TRUE(CMessage(Bytes{1, 1, 3, 'c', 'a', 0xe9}).ReadString(narrow));
    EXPECT_EQ(narrow.view(), "ca\xe9");
    CMessage wide;
    wide.UseInternalBuffer();
    wide.WriteString(u"caf\u00e9");
    EXPECT_TRUE(wide.ReadString(narrow));
    EXPECT_EQ(narrow.view(), WideToCodePage(u"caf\u00e9").view());
    String text;
    // Back to the start, to read the same field once more as wide text.
    wide.SetReadOffset(0);
    EXPECT_TRUE(wide.Read(text));
    EXPECT_EQ(text.view(), u"caf\u00e9") << "a wide parameter keeps every character";
}

TEST(Message, WithFieldMarkersCanReadNeedsTheByteAtTheReadPosition) {
    CMessage message(Bytes{7});
    uint8_t value;
    EXPECT_TRUE(message.Read(value));
    // The position is now 1, at the end. Reading nothing is possible there, but with field markers
    // on there must still be a marker byte, and there is none.
    EXPECT_TRUE(message.CanRead(0));
    message.m_testSplitter = true;
    EXPECT_FALSE(message.CanRead(0));
    message.SetReadOffset(0);
    EXPECT_TRUE(message.CanRead(1));
    EXPECT_FALSE(message.CanRead(2));
}

TEST(Message, BuffersKeepTheirBounds) {
    uint8_t memory[6];
    CMessage message;
    message.UseExternalBuffer(memory);
    message.m_testSplitter = true;
    // The marker and four bytes take 5 of the 6 bytes. The next value would need 1 + 2 = 3 more,
    // so it throws and the length stays 5, which is why 6 is no valid read position below.
    message.Write(uint32_t{7});
    EXPECT_THROW(message.Write(uint16_t{1}), Exception);
    EXPECT_THROW(message.UseInternalBuffer(), Exception);
    EXPECT_THROW(message.SetReadOffset(6), Exception);
    uint16_t half;
    // Four bytes were written and two are asked for, so the marker does not match. The text names
    // the size asked for and the length of the message.
    EXPECT_THAT([&] { message.Read(half); },
                ThrowsMessage<Exception>(StrEq("CMessage: Test splitter failure(reading=2,length=5)")));

    EXPECT_THAT([] { CMessage().GetLength(); }, ThrowsMessage<Exception>(StrEq("error: ArrayPtr is null!")));
    // The failures above are expected to leave a dump file beside the program, and it is taken
    // away here.
    EXPECT_TRUE(os::removeFile(os::programPath() + ".dmp"));
}

TEST(Heaps, FastHeapBucketsBySixteenByteUnits) {
    CFastHeapImpl heap(2048);
    const struct {
        size_t size;
        int bucket;  ///< -1: the memory heap.
    } cases[] = {{1, 0}, {16, 0}, {17, 1}, {2048, 127}, {2049, -1}};
    for (const auto& [size, bucket] : cases) {
        // Sizes are rounded up to whole units of 16 bytes: 17 becomes 32 and lies in bucket 1, and
        // 2048 is the 128th unit, bucket 127. 2049 becomes 2064, beyond the largest bucket, and
        // has no allocator.
        const size_t rounded = (size + 15) / 16 * 16;
        CLookasideAllocator* expected = bucket < 0 ? nullptr : heap.GetAllocByGroundSize(16 * (bucket + 1));
        EXPECT_EQ(heap.GetAllocByGroundSize(rounded), expected) << size;
        if (bucket >= 0) {
            EXPECT_NE(expected, nullptr);
        }
    }
    EXPECT_THROW(CFastHeapImpl(127), Exception);
}

TEST(Heaps, FastHeapReusesBlocksAndMovesThemAcrossBuckets) {
    CriticalSection owner;
    CFastHeapImpl heap(2048, {.m_threadSafe = false, .m_ownerLock = &owner});
    // This heap does no locking of its own, so the owner's lock must be held during the calls that
    // follow.
    CriticalSectionLock lock(owner);
    auto* block = static_cast<char*>(heap.Alloc(10));
    block[9] = 'x';
    // 10 and 12 bytes both round up to 16, so the block can stay where it is. 5000 is beyond the
    // buckets and 20 belongs to the next one, so both of those moves have to carry the contents
    // along.
    EXPECT_EQ(heap.Realloc(block, 12), block);
    auto* large = static_cast<char*>(heap.Realloc(block, 5000));
    EXPECT_EQ(large[9], 'x');
    CFastHeap::AssertIsFastHeapBlock(large);
    auto* back = static_cast<char*>(heap.Realloc(large, 20));
    EXPECT_EQ(back[9], 'x');
    heap.Free(back);
    EXPECT_THAT([&] { heap.Free(back); },
                ThrowsMessage<Exception>(StrEq("Not CFastHeap-allocated block! Refer to TolvaNet help "
                                               "'TolvaNet Technical Note' for more help.")));
    EXPECT_THAT([&] { CFastHeap::AssertIsFastHeapBlock(back); },
                ThrowsMessage<Exception>(StrEq("Not a fastheap allocated block!")));
    EXPECT_THROW(heap.Alloc(0), Exception);
    // The first 16-byte block went back to its bucket when it grew to 5000 bytes, so the next
    // small request gets it again.
    EXPECT_EQ(heap.Alloc(1), block);
    EXPECT_EQ(heap.Check(), -2);
    // From here on the owner's lock is not held, and the next call on the heap has to notice that.
    lock.Unlock();
    EXPECT_THAT(misuseOf([&] { heap.Free(block); }),
                Reports("Unsafe heap accessor with thread unsafety is detected!"));
}

TEST(Heaps, LookasideAllocatorKeepsOneSizeAndRefusesForeignOrTwiceFreedBlocks) {
    const std::unique_ptr<CLookasideAllocator> lookaside(CLookasideAllocator::New());
    // The first block fixes the size at 24 bytes. Another size throws, while a request for nothing
    // gives null.
    void* first = lookaside->Alloc(24);
    void* second = lookaside->Alloc(24);
    EXPECT_THAT([&] { lookaside->Alloc(32); },
                ThrowsMessage<Exception>(StrEq("An invalid argument is detected!")));
    EXPECT_EQ(lookaside->Alloc(0), nullptr);
    lookaside->Free(first);
    // The only free block is the last of its list, and still known to be free.
    const std::string foreign = "Not a CLookasideAllocator or owner CFastHeap allocated block! Refer to "
                                "technical notes for more help.";
    EXPECT_THAT(misuseOf([&] { lookaside->Free(first); }), Reports(foreign));
    lookaside->Free(second);
    EXPECT_THAT(misuseOf([&] { lookaside->Free(second); }), Reports(foreign));
    // Free blocks are handed out again with the last one freed first: second, then first.
    EXPECT_EQ(lookaside->Alloc(24), second);
    EXPECT_EQ(lookaside->Alloc(24), first);
    char stranger[64] = {};
    // The pointer lies in the middle of a zeroed array, so the bytes just before it belong to the
    // array too.
    EXPECT_THAT(misuseOf([&] { lookaside->Free(stranger + 32); }), Reports(foreign));
    EXPECT_EQ(lookaside->Check(), -2);
}

TEST(Heaps, APrivateHeapHandsBackItsBlocksWhenDestroyedAndReportsAFreeAfterwards) {
    // Counts the blocks that are out, to show what the fast heap keeps for itself and what it
    // gives back. It is declared before the fast heap's scope, so it outlives the heap that uses
    // it.
    struct Counting final : CMemoryHeap {
        void* Alloc(size_t size) override { return ++blocks, heap->Alloc(size); }
        void* Realloc(void* block, size_t size) override { return heap->Realloc(block, size); }
        void Free(void* block) override { --blocks, heap->Free(block); }
        int Check() override { return heap->Check(); }
        std::unique_ptr<CMemoryHeap> heap{CreateMemoryHeap(true)};
        int blocks = 0;
    } memory;
    {
        CFastHeapImpl heap(2048, {.m_memoryHeap = &memory});
        heap.Free(heap.Alloc(40));
        heap.Free(heap.Alloc(3000));
        void* kept = heap.Alloc(100);
        // The freed block of 40 bytes is kept for reuse and the one of 3000 went straight back.
        // With the block of 100 that makes 2.
        EXPECT_EQ(memory.blocks, 2);
        heap.Free(kept);
    }
    EXPECT_EQ(memory.blocks, 0);

    CMemoryHeapImpl gone(nullptr, false);
    EXPECT_EQ(gone.Alloc(8), nullptr);
    EXPECT_THAT(misuseOf([&] { gone.Free(nullptr); }),
                Reports(StartsWith("CMemoryHeap.Free(): Attempt Free after Heap")));
    EXPECT_EQ(gone.Check(), -2);
}

TEST(Lists, ANodeErasedFromAListItIsNotInIsReportedAndBothListsStayWhole) {
    struct Item : CListNode<Item> {};
    CListNode<Item>::CListOwner list;
    CListNode<Item>::CListOwner other;
    Item first, second, stranger;
    list.PushBack(&first);
    list.PushBack(&second);
    other.PushFront(&stranger);
    // The node belongs to the other list. The erasure must throw before it touches a link, and
    // erasing the node from its own list at the end shows that it was still whole there.
    EXPECT_THAT([&] { list.Erase(&stranger); },
                ThrowsMessage<Exception>(StrEq("CListNode reports a consistency problem at "
                                               "Tolva::CListNode::CListOwner::Erase !")));
    list.Erase(&first);
    EXPECT_EQ(list.GetFirst(), &second);
    EXPECT_EQ(list.GetCount(), 1);
    // Once erased, a node belongs to no list, so erasing it again is caught as well.
    EXPECT_THROW(list.Erase(&first), Exception);
    other.Erase(&stranger);
    EXPECT_EQ(other.GetCount(), 0);
}

TEST(RmiStub, TakesOnlyItsOwnIdsAndRunsHandlersOfShortMessagesWithDefaults) {
    constexpr Rmi<int32_t, bool> greet{3201, "Greet"};
    IRmiStub stub(3200, 3203);
    std::vector<std::pair<int32_t, bool>> calls;
    bool truncated = false;
    stub.Handle(greet, [&](HostID, const RmiContext& context, int32_t number, bool flag) {
        calls.emplace_back(number, flag);
        truncated = context.m_truncated;
    });
    const auto dispatch = [&](Bytes bytes) {
        CReceivedMessage received;
        received.m_message = CMessage(ByteSpan(bytes));
        const bool taken = stub.ProcessReceivedMessage(received, 0);
        return std::pair(taken, received.m_message.GetReadOffset());
    };

    // The id comes first, low byte first: 0x81, 0x0c is 0x0c81 = 3201. Four bytes for the number
    // and one for the flag bring the read position to 7.
    EXPECT_EQ(dispatch({0x81, 0x0c, 7, 0, 0, 0, 1}), std::pair(true, 7));
    EXPECT_EQ(dispatch({0x82, 0x0c, 7}), std::pair(false, 0));  // no RMI of the family has id 3202
    // One byte is too short for an id, so the message is not taken and the position goes back to
    // 0.
    EXPECT_EQ(dispatch({0x81}), std::pair(false, 0));
    EXPECT_FALSE(truncated);
    // The id alone is enough to run the handler. It gets 0 and false for the parameters that the
    // message does not hold, and the context tells that they were cut.
    EXPECT_EQ(dispatch({0x81, 0x0c}), std::pair(true, 2));
    EXPECT_TRUE(truncated);
    EXPECT_THAT(calls, ElementsAre(std::pair(7, true), std::pair(0, false)));
}

TEST(Locks, ADestroyedOneIsReportedAndNotEntered) {
    // The lock lives in raw storage, so that it can be destroyed by hand and looked at afterwards
    // without being destroyed a second time.
    alignas(CriticalSection) std::byte storage[sizeof(CriticalSection)];
    auto* section = new (storage) CriticalSection;
    section->~CriticalSection();
    EXPECT_THAT(misuseOf([&] { EXPECT_FALSE(section->Lock()); }),
                Reports(StartsWith("Lock invalid critical section")));
    // The same refusal, but without a report, for callers who expect that the lock may be gone.
    EXPECT_THAT(misuseOf([&] { EXPECT_FALSE(section->LockIfValid()); }), Reports(""));
}

TEST(Locks, AreRecursiveAndKnowTheirOwner) {
    CriticalSection section;
    EXPECT_FALSE(section.IsLockedByCurrentThread());
    {
        CriticalSectionLock outer(section);
        CriticalSectionLock inner(section);
        inner.Unlock();
        // The second Unlock does nothing. If it released the section again, it would undo the
        // outer lock, and the check below would fail.
        inner.Unlock();
        EXPECT_TRUE(section.IsLockedByCurrentThread());
        bool seenElsewhere = true;
        // The temporary thread is joined at the end of this statement, so its answer is there when
        // it is read.
        std::jthread([&] { seenElsewhere = section.IsLockedByCurrentThread(); }).join();
        EXPECT_FALSE(seenElsewhere);
    }
    EXPECT_FALSE(section.IsLockedByCurrentThread());
    // Made without locking, so its end must not release a lock that it never took.
    CriticalSectionLock untouched(section, false);
}

TEST(Locks, OneThatAnotherThreadHoldsRefusesToBeDestroyed) {
    alignas(CriticalSection) std::byte storage[sizeof(CriticalSection)];
    auto* section = new (storage) CriticalSection(GetDefaultSpinCount(), false);
    Event taken(false), release(false);
    std::jthread holder([&] {
        CriticalSectionLock lock(*section);
        taken.Set();
        release.Wait(60000);
    });
    // Without this wait the destruction could come before the other thread has the lock, and would
    // then succeed.
    ASSERT_TRUE(taken.Wait(60000));
    EXPECT_THAT(
        [&] { section->~CriticalSection(); },
        ThrowsMessage<Exception>(StrEq("Critical section is still in use! Destruction may cause problems!")));
    // The refused destruction has left the lock usable, so the holder can still release it. Only
    // then does the second attempt succeed.
    EXPECT_TRUE(section->IsValid());
    release.Set();
    holder.join();
    section->~CriticalSection();
    EXPECT_FALSE(section->IsValid());
}

TEST(Locks, TheKernelTableFindsTheLockSetUpThatTheSystemOffers) {
    const KernelFunctionTable& table = GetKernelFunctions();
    EXPECT_NE(table.m_kernel32, nullptr);
    EXPECT_NE(table.m_InitializeCriticalSectionEx, nullptr);
    EXPECT_EQ(&table, &GetKernelFunctions());
}

TEST(Settings, TheDerivedValuesAreWorkedOutFromTheInitialOnes) {
    const LibrarySettings initial;
    const DerivedSettings& derived = GetDerivedSettings();
    EXPECT_EQ(derived.framePayloadLimit, 1300);
    EXPECT_EQ(derived.mostAckRanges, 258);
    EXPECT_EQ(derived.largestInFlightLimit, 8065);
    EXPECT_DOUBLE_EQ(derived.holepunchRetryDelay, 9.3);
    EXPECT_DOUBLE_EQ(derived.connectRetryTime, 23.0);
    EXPECT_DOUBLE_EQ(derived.monitoringReconnectDelay, 26.0);
    EXPECT_DOUBLE_EQ(initial.TrialTimeout(), 12.0);
}

/// Counts its builds; the first one fails, and each takes a while, so that the askers meet.
template <int Kind>
struct Rare {
    Rare() {
        os::sleepMilliseconds(20);
        if (builds++ == 0)
            throw Exception(u"not yet");
    }
    // One counter for each Kind, so that the two kinds of singleton are counted apart.
    static inline std::atomic<int> builds = 0;
};

CriticalSection& RareGuard() {
    static CriticalSection guard(GetDefaultSpinCount(), false);
    return guard;
}

template <class Singleton, class Built>
void expectBuiltOnceForAllAndAgainAfterAFailedBuild() {
    // The first build fails, and the asker gets its exception. The failure must not be remembered,
    // or the askers below would get nothing.
    EXPECT_THROW(Singleton::GetInstance(), Exception);
    std::vector<std::shared_ptr<Built>> got(4);
    {
        std::vector<std::jthread> askers;
        for (auto& one : got)
            askers.emplace_back([&one] { one = Singleton::GetInstance(); });
    }
    // The failed build and a single good one, although four threads asked during it. The threads
    // were joined at the end of the block above, so all results are in.
    EXPECT_EQ(Built::builds, 2);
    for (const auto& one : got)
        EXPECT_EQ(one, got.front());
    EXPECT_NE(got.front(), nullptr);
}

TEST(Threads, ASingletonIsBuiltOnceForAllWhoAskAtOnceAndAgainAfterAFailedBuild) {
    // Behind its guard lock, and by the manager's state word.
    expectBuiltOnceForAllAndAgainAfterAFailedBuild<CGuardedSingleton<Rare<0>, RareGuard>, Rare<0>>();
    expectBuiltOnceForAllAndAgainAfterAFailedBuild<CSafeSingleton<Rare<1>>, Rare<1>>();
}

TEST(Threads, AJoinLeavesAThreadBehindOnlyOnceTheProcessStops) {
    // The thread left behind owns what it waits for.
    const auto release = std::make_shared<Event>(false);
    std::atomic<bool> ended = false;
    {
        // Named by the debuggers' exception, which no debugger takes here.
        Thread finishing("TNCliWorker", [&] { ended = true; });
        finishing.Start();
    }
    EXPECT_TRUE(ended);

    auto waiting = std::make_unique<Thread>(nullptr, [release] { release->Wait(60000); });
    waiting->Start();
    // While the flag is set, destroying the Thread does not wait for its function. Without it the
    // next line would block until the wait of 60000 runs out. The flag is cleared straight
    // afterwards, so that later tests join as usual.
    ProcessStopFlag() = true;
    waiting.reset();
    ProcessStopFlag() = false;
    release->Set();
}

TEST(Heartbeat, UnregisteringWaitsForTheRunningCall) {
    struct SlowWork : IHeartbeatWork {
        std::atomic<int> running = 0;
        void OnHeartbeat() override {
            // Counted up on entry and down on exit, so any value but 1 means that two calls
            // overlapped.
            EXPECT_EQ(++running, 1);
            os::sleepMilliseconds(50);
            --running;
        }
    } work;
    // Declared after the work, so it is destroyed first and cannot call a work that is gone.
    CHeartbeatWorkThread heartbeat;
    heartbeat.RegisterWork(work, 1);
    EXPECT_THROW(heartbeat.RegisterWork(work, 1), Exception);
    while (work.running == 0)
        os::sleepMilliseconds(1);
    // About halfway into the 50 ms call, so that the unregistering meets it while it runs. If it
    // did not wait, running would still be 1 below.
    os::sleepMilliseconds(25);
    heartbeat.UnregisterWork(work);
    EXPECT_EQ(work.running, 0);
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
