/*
 * Checks how the client's C runtime names and addresses are bound, and how the replacement
 * functions behave. Some names lead straight to the system's runtime, while memory, time, file
 * search and floating-point control go to host functions that keep the client's 32-bit widths. The
 * tests compare bound addresses first and then call the functions for their limits, such as cut
 * text, oversized products and times before 1970. Blocks from the arena functions must go back
 * through arenaFree.
 */
#include "client/host/arena.h"
#include "client/host/heap.h"
#include "client/host/registry.h"
#include "client/runtime/c_runtime.h"
#include "os/clock.h"
#include "os/file_search.h"
#include "os/files.h"
#include "os/system_library.h"
#include "support/client.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vantorel {
namespace {

TEST(CRuntime, TheBindingCountsEveryRowAndLogsOnlyTheFirstFortyMissingNames) {
    const std::string log = test::logText();
    EXPECT_EQ(test::countOf(log, "own_crt: 244 functions -> "), 1) << "missing names included";
    // The log stops at 40 names while the counter goes on, so the smaller of the two is expected.
    EXPECT_EQ(test::countOf(log, " has no "), std::min<int>(crtMissingNames(), 40));
    if (!os::SystemLibrary::systemHasLibraries()) {
        EXPECT_GT(crtMissingNames(), 40u) << "the 41st missing name and those after it are counted quietly";
    }
    EXPECT_EQ(crtBinding("??0exception@@QAE@ABQBD@Z"), nullptr) << "no runtime exports the 32-bit names";
    EXPECT_FALSE(isTrap(codeAddress(0x67f62b))) << "the runtime exception's own constructor serves it";
}

// Packs its arguments into a va_list, the form that the client's formatter takes.
int32_t formatCut(char* buffer, size_t room, const char* format, ...) {
    va_list values;
    va_start(values, format);
    const int32_t length = crt::vsnprintf(buffer, room, format, values);
    va_end(values);
    return length;
}

TEST(CRuntime, CutFormattingLeavesAFullBufferUnterminatedAndAnswersMinusOneForMore) {
    test::prepareClientOnce();
    // With room for 4, "abc" fits with its terminator and "abcd" fills the buffer without one.
    // "abcde" writes the same four bytes but answers -1. The first expected text needs an explicit
    // length because it contains a zero.
    const struct {
        const char* text;
        int32_t answer;
        std::string_view written;
    } cases[] = {
        {"abc", 3, std::string_view("abc\0#", 5)},
        {"abcd", 4, "abcd#"},
        {"abcde", -1, "abcd#"},
    };
    for (const auto& [text, answer, written] : cases) {
        // The fifth byte lies beyond the room passed on and must keep its mark.
        char buffer[5] = {'#', '#', '#', '#', '#'};
        EXPECT_EQ(formatCut(buffer, 4, "%s", text), answer) << text;
        EXPECT_EQ(std::string_view(buffer, 5), written) << text;
    }
}

TEST(CRuntime, OwnVersionsStandInWhateverTheSystemsRuntimeExports) {
    const auto system = os::SystemLibrary::load("msvcrt.dll");
    ASSERT_TRUE(system);
    EXPECT_NE(system->function("strlen"), nullptr);
    // A name without a replacement resolves to the system's own function, in contrast to the list
    // below.
    EXPECT_EQ(crtBinding("strlen"), system->function("strlen"));
    const std::pair<const char*, void*> own[] = {
        {"time", reinterpret_cast<void*>(time32)},
        {"mktime", reinterpret_cast<void*>(mktime32)},
        {"localtime", reinterpret_cast<void*>(localtime32)},
        {"gmtime", reinterpret_cast<void*>(gmtime32)},
        {"_findfirst", reinterpret_cast<void*>(findFirst32)},
        {"_findnext", reinterpret_cast<void*>(findNext32)},
        {"_findclose", reinterpret_cast<void*>(findClose32)},
        {"_controlfp", reinterpret_cast<void*>(controlFp)},
        {"malloc", reinterpret_cast<void*>(arenaMalloc)},
        {"free", reinterpret_cast<void*>(arenaFree)},
        {"realloc", reinterpret_cast<void*>(arenaRealloc)},
        {"_msize", reinterpret_cast<void*>(arenaMsize)},
        {"calloc", reinterpret_cast<void*>(arenaCalloc)},
        {"_strdup", reinterpret_cast<void*>(arenaStrdup)},
    };
    for (const auto& [name, host] : own)
        EXPECT_EQ(crtBinding(name), host) << name;
    // The client's fixed code addresses must lead to the same functions as the names. Otherwise a
    // block could be allocated by one heap and freed by another.
    EXPECT_EQ(codeAddress(0x67d78d), reinterpret_cast<void*>(arenaMalloc));
    EXPECT_EQ(codeAddress(0x67d182), reinterpret_cast<void*>(arenaFree));
}

TEST(CRuntime, TheClientsExitFunctionsRunLastFirstInTheSystemRuntimesExit) {
    const auto system = os::SystemLibrary::load("msvcrt.dll");
    ASSERT_TRUE(system);
    // Registration and exit must belong to the same runtime, since exit runs only the functions
    // registered with its own.
    EXPECT_EQ(codeAddress(crt::atexit.address), system->function("atexit"));
    ASSERT_NE(crtExitFunction(), nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(crtExitFunction()), system->function("exit"));
    // Runs in a death test's child process, because exit ends the process. The function registered
    // last prints first, and the two texts join into one line.
    const auto exitAfterRegistering = [] {
        crt::atexit([] { std::fputs(" then the first\n", stderr); });
        crt::atexit([] { std::fputs("the second", stderr); });
        crtExitFunction()(7);
    };
    EXPECT_EXIT(exitAfterRegistering(), testing::ExitedWithCode(7), "the second then the first");
}

TEST(CRuntime, TheSystemRuntimeGivesTheProcesssArguments) {
    const auto system = os::SystemLibrary::load("msvcrt.dll");
    ASSERT_TRUE(system);
    ASSERT_NE(system->function("__set_app_type"), nullptr);
    const auto getMainArguments =
        reinterpret_cast<int32_t (*)(int32_t*, char***, char***, int32_t, int32_t*)>(
            system->function("__getmainargs"));
    ASSERT_NE(getMainArguments, nullptr);
    int32_t count = -1;
    char** values = nullptr;
    char** environment = nullptr;
    int32_t newHandlerMode = 0;
    EXPECT_EQ(getMainArguments(&count, &values, &environment, 0, &newHandlerMode), 0);
    ASSERT_NE(values, nullptr);
    // The runtime's argument list must equal the one the test program was started with, and a null
    // pointer follows the last entry.
    EXPECT_EQ(std::vector<std::string>(values, values + count), testing::internal::GetArgvs());
    EXPECT_EQ(values[count], nullptr);
    EXPECT_NE(environment, nullptr);
}

TEST(CRuntime, ArenaVersionsServeTheGameHeapAndRefuseWhatCannotBe) {
    // 0x10000 times 0x10000 is 0x100000000, which would wrap to 0 in 32 bits and pass for a tiny
    // request.
    EXPECT_EQ(arenaCalloc(0x10000, 0x10000), nullptr) << "the product is above 0x7fffffff";
    void* empty = arenaCalloc(0, 5);
    ASSERT_NE(empty, nullptr) << "0 bytes are served like 1";
    EXPECT_TRUE(inArena(empty));
    arenaFree(empty);

    // Fills a 12-byte block and frees it, so that a calloc of 3 * 4 bytes may get the same memory
    // back. It must then clear what was left there.
    auto* cleared = static_cast<uint8_t*>(arenaMalloc(12));
    std::memset(cleared, 0xab, 12);
    arenaFree(cleared);
    cleared = static_cast<uint8_t*>(arenaCalloc(3, 4));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cleared[i], 0) << i;
    arenaFree(cleared);

    EXPECT_EQ(arenaStrdup(nullptr), nullptr);
    char* copy = arenaStrdup("kart");
    EXPECT_STREQ(copy, "kart");
    EXPECT_TRUE(inArena(copy));
    // Growing may move the block, so the old pointer is replaced. The size is compared with "at
    // least" because a block may be larger than asked for.
    copy = static_cast<char*>(arenaRealloc(copy, 4000));
    EXPECT_STREQ(copy, "kart");
    EXPECT_GE(arenaMsize(copy), 4000u);
    arenaFree(copy);
}

TEST(CRuntime, TimesAreTheLow32BitsAndWidenWithTheirSign) {
    // Read first, so the time taken afterwards can't be smaller.
    const int64_t before = os::unixTime();
    EXPECT_GE(time32(nullptr), static_cast<int32_t>(before)) << "a null pointer stores nothing";
    int32_t stored = 0;
    EXPECT_EQ(time32(&stored), stored);

    // 1970 has 365 days, so 366 days and one hour is 1 a.m. on 2 January 1971. The day of the year
    // counts from 0 and is therefore 1.
    const int32_t dayAfterNewYear1971 = 366 * 86400 + 3600;
    const ClientTm* universal = gmtime32(&dayAfterNewYear1971);
    ASSERT_NE(universal, nullptr);
    EXPECT_EQ(universal->yearsSince1900, 71);
    EXPECT_EQ(universal->day, 2);
    EXPECT_EQ(universal->hour, 1);
    EXPECT_EQ(universal->dayOfYear, 1);
    const int32_t beforeNineteenSeventy = -1;
    EXPECT_EQ(gmtime32(&beforeNineteenSeventy), nullptr) << "-1 is a second before 1970, not in 2106";
    EXPECT_EQ(localtime32(&beforeNineteenSeventy), nullptr);

    const int32_t moment = 1'000'000'000;
    // Copied, because the returned record may be overwritten by the next time call.
    ClientTm local = *localtime32(&moment);
    EXPECT_EQ(mktime32(&local), moment);
    // Pushes the day past the end of the month on purpose. In UTC the moment is 9 September 2001,
    // so day 40 has to come back as 10 October. The -1 lets the runtime work out daylight saving,
    // which may shift the result by an hour.
    local.day += 31;
    local.daylightSaving = -1;
    const int32_t monthLater = mktime32(&local);
    EXPECT_NEAR(monthLater - moment, 31 * 86400, 3600);
    EXPECT_EQ(local.day, localtime32(&monthLater)->day) << "the fields come back in their ranges";
    EXPECT_EQ(controlFp(0x9001f, 0xfffff), 0x9001fu);
}

TEST(CRuntime, TheFindRecordTakesTheSystemsFieldsInTheClientsWidths) {
    os::FoundFile found{};
    found.attributes = 0x120;  // temporary and archive
    // File times count 100 ns steps from 1601, and the large constant is the start of 1970. Five
    // seconds and 9,999,999 steps are just short of six, so the result is 5.
    found.created = 116444736000000000 + 5 * 10'000'000 + 9'999'999;
    found.accessed = 0;
    found.written = 116444736000000000;
    found.size = 0x1'0000'0005;
    std::strcpy(found.name, "track.bmp");
    ClientFindRecord record{};
    fillFind(record, found);
    // Bit 0x100 is dropped and 0x20 stays. The size likewise keeps only its low 32 bits, so
    // 0x100000005 becomes 5.
    EXPECT_EQ(record.attributes, 0x20u);
    EXPECT_EQ(record.created, 5) << "whole seconds";
    EXPECT_EQ(static_cast<uint32_t>(record.accessed), 0xffffffffu) << "a time the system did not keep";
    EXPECT_EQ(record.written, 0);
    EXPECT_EQ(record.size, 5u);
    EXPECT_STREQ(record.name, "track.bmp");
}

TEST(CRuntime, FindWalksTheMatchingFilesThroughA32BitHandle) {
    const test::TemporaryFolder folder;
    ASSERT_TRUE(os::writeFile(folder / "a.txt", asBytes("one")));
    ASSERT_TRUE(os::writeFile(folder / "B.TXT", asBytes("three")));
    ASSERT_TRUE(os::writeFile(folder / "c.bin", asBytes("")));
    ClientFindRecord record{};
    std::strcpy(record.name, "untouched");
    // A search without a match answers -1 and leaves the caller's record as it was.
    EXPECT_EQ(findFirst32((folder / "*.dat").c_str(), &record), -1);
    EXPECT_STREQ(record.name, "untouched");

    const int32_t search = findFirst32((folder / "*.txt").c_str(), &record);
    ASSERT_NE(search, -1);
    // The first match comes with the opening call, so it is stored before the loop asks for more.
    std::vector<std::pair<std::string, uint32_t>> names{{record.name, record.size}};
    while (findNext32(static_cast<uint32_t>(search), &record) == 0)
        names.emplace_back(record.name, record.size);
    // The order of a file search is not fixed. B.TXT shows that the pattern ignores case.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::pair<std::string, uint32_t>>{{"B.TXT", 5}, {"a.txt", 3}}));
    EXPECT_NE(record.written, -1);
    // Asking again after the end still answers -1, and the handle stays open until it is closed.
    EXPECT_EQ(findNext32(static_cast<uint32_t>(search), &record), -1);
    EXPECT_EQ(findClose32(static_cast<uint32_t>(search)), 0);
}

}  // namespace
}  // namespace vantorel
