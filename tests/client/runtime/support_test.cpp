/*
 * Checks the client's support routines and its frame timing. The support tests compare results,
 * captured output, heap block counts or, for fatal errors, the exit code and message of a child
 * process. The timing tests switch the reports on through the environment, then move a frozen
 * clock through frame, mark and idle calls and look for the report in the log. Time is charged to
 * "other" from a frame's start, to a named section from its mark, and to waiting from the idle
 * call.
 */
#include "client/host/heap.h"
#include "client/host/perf.h"
#include "client/host/registry.h"
#include "client/host/system.h"
#include "client/runtime/atl.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/support.h"
#include "client/state/lobby.h"
#include "os/process.h"
#include "os/system_library.h"
#include "support/client.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

TEST(Support, AnAtlFailureEndsTheGameNamingItsType) {
    test::prepareClientOnce();
    EXPECT_EXIT(atlThrow(E_INVALIDARG), testing::ExitedWithCode(3),
                "C\\+\\+ exception \\.\\?AVCAtlException@ATL@@");
}

TEST(Support, ADamagedStackCookieGoesToTheClientsOwnHandler) {
    if (os::SystemLibrary::systemHasLibraries())
        GTEST_SKIP() << "the system's C runtime says it in a box of its own";
    test::prepareClientOnce();
    // The right cookie must simply return. Flipping its lowest bit in the next call is enough to
    // end the process.
    vantorelCheckCookie(*securityCookie);
    EXPECT_EXIT(vantorelCheckCookie(*securityCookie ^ 1), testing::ExitedWithCode(3),
                "buffer overrun has damaged the program's stack");
}

TEST(Support, TheConsoleShowsAFormattedLineCutToItsBuffer) {
    if (os::SystemLibrary::systemHasLibraries())
        GTEST_SKIP() << "the system's console takes no output that is sent elsewhere";
    test::prepareClientOnce();
    testing::internal::CaptureStdout();
    consolePrint("%d-%s|", 7, "x");
    // The 2000 letters are cut to 1023, and the rest does not appear in a later piece.
    consolePrint("%s", std::string(2000, 'a').c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "7-x|" + std::string(1023, 'a'));
}

TEST(Support, AnOwnedHeapIsHandedToHeapDestroyWhichKeepsTheGameHeap) {
    test::prepareClientOnce();
    // The heap object is marked as owning its handle, the case in which destruction passes the
    // handle on.
    Win32Heap heap{VirtualTable{0x1234}, 0x40000, true};
    win32HeapDestroy(heap);
    EXPECT_EQ(heap.table.address, Win32Heap{}.table.address);
    void* block = gameAlloc(16);
    EXPECT_NE(block, nullptr) << "the game heap still serves";
    gameFree(block);
}

TEST(Support, FindsANeedleAfterAPartialMatch) {
    // The first try matches "aa" and fails on the third letter. The search must resume at the
    // second letter, not after the failure, to find "aab".
    EXPECT_TRUE(contains_text("aab", "aaab"));
    EXPECT_FALSE(contains_text("", "aaab"));
}

TEST(Support, TextRoutinesStayInsideTheirFields) {
    char line[4], inside[3], outside[3];
    int32_t position = 0;
    // Three characters and a terminator fill the field. The rest of the line is skipped, and the
    // position moves past the line end: 6 + 2 = 8.
    EXPECT_EQ(readLineFromFile(line, "abcdef\r\ngh", position), 3);
    EXPECT_EQ(position, 8);
    EXPECT_EQ(readLineFromFile(line, "abcdef\r\ngh", position), 2);
    EXPECT_STREQ(line, "gh");
    // The last line has no line end, and the position stays where that line began.
    EXPECT_EQ(position, 8);

    // Quoted letters go to one field and the others to the second. Each keeps two and a
    // terminator, so the x and the y are dropped.
    EXPECT_EQ(splitQuotedWords("a\"bcx\"dy", inside, outside), 2);
    EXPECT_STREQ(inside, "bc");
    EXPECT_STREQ(outside, "ad");
}

TEST(Support, TheRoomInterfaceIsTornDownAsItWasBuilt) {
    constexpr ClientFunction<0x417b00, Lobby&(Lobby&)> construct;
    constexpr ClientFunction<0x4161a0, void(Lobby&)> destroy;
    const size_t blocks = gameHeapUse().blocks;
    auto* lobby = static_cast<Lobby*>(gameAlloc(sizeof(Lobby)));
    construct(*lobby);
    // More than one new block means that the constructor allocates blocks of its own besides the
    // object's.
    EXPECT_GT(gameHeapUse().blocks, blocks + 1);
    // Destroying returns only what the constructor took. The object's own block came from
    // gameAlloc and is freed separately.
    destroy(*lobby);
    gameFree(lobby);
    EXPECT_EQ(gameHeapUse().blocks, blocks);
}

TEST(Perf, ReportsWhereTheFrameWent) {
    os::setEnvironment("VANTOREL_PERF", "1");
    // A running system's counter is never 0, which stands for "no frame yet".
    for (uint32_t now = 1000; now <= 6000; now += 20) {
        freezeClock(now);
        perf::frame();
        freezeClock(now + 1);
        perf::mark("client");
        freezeClock(now + 3);
        perf::idle();
    }
    EXPECT_THAT(test::logText(),
                testing::HasSubstr("perf: 50.0 fps, frame 20.00 ms (worst 20.0), waiting 17.00 ms: "
                                   "other 1.00 client 2.00"));
}

TEST(Perf, NamesPastTheSixteenthShareItsSection) {
    os::setEnvironment("VANTOREL_PERF", "1");
    // Static, so the characters behind each c_str() stay valid after the test ends.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int index = 0; index < 17; ++index)
            all.push_back(format("s%d", index));
        return all;
    }();
    freezeClock(500);
    // Marked before the first frame, so this name must not show up in the report.
    perf::mark("early");
    for (uint32_t now = 1000; now <= 6000; now += 20) {
        freezeClock(now);
        perf::frame();
        // Sections start 1 ms apart. "other" and s1 to s15 make sixteen, so s16 is charged to s15:
        // 1 ms of its own and 2 more until the idle call at 18.
        for (size_t index = 1; index < names.size(); ++index) {
            freezeClock(now + static_cast<uint32_t>(index));
            perf::mark(names[index].c_str());
        }
        freezeClock(now + 18);
        perf::idle();
    }
    const std::string log = test::logText();
    EXPECT_THAT(log, testing::HasSubstr("waiting 2.00 ms: other 1.00 s1 1.00"));
    // The sixteenth is the last section: nothing follows it on its line (which ends in CR LF on Windows).
    EXPECT_THAT(log, testing::HasSubstr(" s14 1.00 s15 3.00"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr(" s15 3.00 ")));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("early")));
}

}  // namespace
}  // namespace vantorel
