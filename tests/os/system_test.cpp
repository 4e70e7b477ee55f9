#include "os/clock.h"
#include "os/crash_dump.h"
#include "os/faults.h"
#include "os/files.h"
#include "os/memory.h"
#include "os/process.h"
#include "os/sockets.h"
#include "os/system_library.h"
#include "os/text.h"
#include "os/threads.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace vantorel::os {
namespace {

constexpr size_t regionSize = 1 << 20;

TEST(Memory, ReservedPagesWorkOnlyOnceCommitted) {
    auto* region = static_cast<uint8_t*>(reserveMemory(regionSize));
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(isReadable(region));
    EXPECT_EQ(reserveMemoryAt(reinterpret_cast<uintptr_t>(region), regionSize), nullptr);

    ASSERT_TRUE(commitMemory(region + 65536, 4096));
    EXPECT_TRUE(isReadable(region + 65536));
    EXPECT_FALSE(isReadable(region + 65536 + 4096));
    EXPECT_EQ(region[65536 + 100], 0);
    region[65536 + 100] = 7;
    ASSERT_TRUE(commitMemory(region + 65536, 4096, Access::readWriteExecute));
    EXPECT_EQ(region[65536 + 100], 7);
}

TEST(Memory, TheFreePartsOfARangeAreReservedAndTheRestKept) {
    // The system puts new regions next to older ones, so one side of this is most likely free.
    auto* held = static_cast<uint8_t*>(reserveMemory(regionSize));
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(commitMemory(held, regionSize));
    held[100] = 5;
    reserveFreeMemory(uintptr_t(held) - 2 * regionSize, 5 * regionSize);
    EXPECT_EQ(held[100], 5);
    EXPECT_EQ(reserveMemoryAt(uintptr_t(held) - 2 * regionSize, regionSize), nullptr);
    EXPECT_EQ(reserveMemoryAt(uintptr_t(held) + 2 * regionSize, regionSize), nullptr);
}

uint8_t* lazyRegion;
Fault lastFault;

bool commitOnFirstTouch(Fault& fault) {
    const auto address = reinterpret_cast<uint8_t*>(uintptr_t(fault.address));
    if (fault.code != FaultCode::accessViolation || address < lazyRegion ||
        address >= lazyRegion + regionSize)
        return false;
    lastFault = fault;
    return commitMemory(lazyRegion, regionSize);
}

TEST(Faults, AHandlerCanMendTheFaultAndResume) {
    lazyRegion = static_cast<uint8_t*>(reserveMemory(regionSize));
    ASSERT_NE(lazyRegion, nullptr);
    addFaultHandler(commitOnFirstTouch);
    volatile uint8_t* target = lazyRegion + 5000;
    *target = 42;
    EXPECT_EQ(*target, 42);
    EXPECT_EQ(lastFault.address, uint64_t(uintptr_t(target)));
    EXPECT_EQ(lastFault.access, Fault::Access::write);
    EXPECT_NE(lastFault.context.rip, 0u);
    EXPECT_TRUE(moduleOfCode(lastFault.context.rip));
}

TEST(Faults, AnotherThreadCanBeSampled) {
    std::atomic<bool> running{true}, started{false};
    std::atomic<ThreadId> id{0};
    std::thread worker([&] {
        id = currentThreadId();
        started = true;
        while (running) {
        }
    });
    while (!started) {
    }
    ThreadContext context;
    EXPECT_TRUE(sampleThread(id, context));
    running = false;
    worker.join();
    EXPECT_NE(context.rsp, 0u);
    const auto module = moduleOfCode(context.rip);
    ASSERT_TRUE(module);
    EXPECT_STREQ(module->name, "");  // The loop is the test program's own code.

    void* frames[16];
    EXPECT_FALSE(captureStack(frames).empty());
    EXPECT_GT(stackRoom(), 16'000u);
    EXPECT_LT(stackRoom(), size_t(1) << 30);
    int local = 0;
    EXPECT_GT(stackTop(), reinterpret_cast<uintptr_t>(&local));
    EXPECT_LT(stackTop() - reinterpret_cast<uintptr_t>(&local), size_t(1) << 20);
}

[[gnu::noinline]] void* firstCapturedFrame() {
    void* frames[4];
    const std::span<void*> captured = captureStack(frames);
    return captured.empty() ? nullptr : captured.front();
}

TEST(Faults, ACapturedStackBeginsInItsCaller) {
    const auto caller = reinterpret_cast<uintptr_t>(&firstCapturedFrame);
    const auto first = reinterpret_cast<uintptr_t>(firstCapturedFrame());
    EXPECT_GT(first, caller);
    EXPECT_LT(first, caller + 0x200) << "the first address lies in the function that asked";
}

TEST(Faults, ExecutableMemoryHoldsCodeAndNotData) {
    const ExecutableMemory executable;
    int local = 0;
    const auto data = std::make_unique<int>(0);
    EXPECT_TRUE(executable.contains(reinterpret_cast<uintptr_t>(&firstCapturedFrame)));
    EXPECT_FALSE(executable.contains(reinterpret_cast<uintptr_t>(&local)));
    EXPECT_FALSE(executable.contains(reinterpret_cast<uintptr_t>(data.get())));
    EXPECT_FALSE(executable.contains(0));

    void* runnable = reserveMemory(regionSize);
    ASSERT_NE(runnable, nullptr);
    ASSERT_TRUE(commitMemory(runnable, 4096, Access::readWriteExecute));
    EXPECT_TRUE(ExecutableMemory().contains(reinterpret_cast<uintptr_t>(runnable) + 100))
        << "pages committed to run code count, in no module";
}

TEST(CrashDumps, AreWrittenWhereTheSystemHasThem) {
    const test::TemporaryFolder folder;
    const DumpWriter writer = findDumpWriter();
    const DumpResult dump = writeMiniDump(folder / "here.dmp");
    if (writer == DumpWriter::none) {
        EXPECT_EQ(dump.outcome, DumpResult::noWriter);
        return;
    }
    ASSERT_EQ(writer, DumpWriter::ready);
    ASSERT_EQ(dump.outcome, DumpResult::written);
    EXPECT_TRUE(readTextFile(folder / "here.dmp").value_or("").starts_with("MDMP"));
    EXPECT_EQ(writeMiniDump(folder / "missing/here.dmp").outcome, DumpResult::notCreated);
}

TEST(Clock, CalendarsAgreeAndCarryOver) {
    const CalendarTime start = universalTime(0);
    EXPECT_EQ(start.year, 1970);
    EXPECT_EQ(start.weekday, 4);
    const CalendarTime leap = universalTime(951'782'400);  // 29 February 2000
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);

    const int64_t moment = 1'700'000'000;
    CalendarTime local = localTime(moment);
    EXPECT_EQ(unixTime(local), moment);
    local.month += 12, local.day += 31;
    EXPECT_EQ(localTime(unixTime(local)).year, localTime(moment).year + 1);

    const int64_t before = steadyNanoseconds();
    sleepMilliseconds(20);
    EXPECT_GE(steadyNanoseconds() - before, 15'000'000);
    EXPECT_LT(std::abs(localOffsetSeconds()), 15 * 3600);
}

TEST(Clock, TheProcessClockCountsTheWorkOfEveryThread) {
    constexpr int64_t work = 60'000'000;
    const int64_t processBefore = processCpuNanoseconds(), threadBefore = threadCpuNanoseconds();
    std::thread worker([] {
        const int64_t start = threadCpuNanoseconds();
        while (threadCpuNanoseconds() - start < work) {
        }
    });
    worker.join();
    // Half of it, for a system whose clocks tick coarsely.
    EXPECT_GE(processCpuNanoseconds() - processBefore, work / 2);
    EXPECT_LT(threadCpuNanoseconds() - threadBefore, work / 2);
}

TEST(PeriodicTimer, RaisesItsFlagAgainOnceItIsCleared) {
    std::atomic<bool> fired = false;
    const os::PeriodicTimer timer(1, fired);
    ASSERT_TRUE(timer.running());
    for (int beats = 0; beats < 3; ++beats) {
        for (int waits = 0; !fired.exchange(false); ++waits) {
            ASSERT_LT(waits, 10'000) << "beat " << beats;
            os::sleepMilliseconds(1);
        }
    }
}

TEST(Process, EnvironmentAndLocksHoldAcrossTheProcess) {
    setEnvironment("VANTOREL_TEST_VALUE", "한국 ok");
    EXPECT_EQ(environment("VANTOREL_TEST_VALUE"), "한국 ok");
    EXPECT_FALSE(environment("VANTOREL_TEST_NOTHING"));
    EXPECT_NE(lowerCase(programPath()).find("test_os"), std::string::npos);

    const test::TemporaryFolder folder;
    const FileLock first(folder / "lock");
    EXPECT_FALSE(first.heldByAnother());
    const FileLock second(folder / "lock");
    EXPECT_TRUE(second.heldByAnother());
}

TEST(Process, ANamedMutexKeepsOutASecondCopyUntilItIsReleased) {
    const std::string name = "VantorelKesraTest" + std::to_string(processId());
    NamedMutex first(name);
    EXPECT_FALSE(first.alreadyExisted());
    EXPECT_TRUE(NamedMutex(name).alreadyExisted());
    EXPECT_TRUE(NamedMutex(name).alreadyExisted()) << "the copy that was kept out took nothing with it";
    EXPECT_FALSE(NamedMutex(name + "b").alreadyExisted());
    first.release();
    EXPECT_FALSE(NamedMutex(name).alreadyExisted());
}

TEST(SystemLibraries, AreLoadedByNameWhereTheSystemKeepsThem) {
    if (!SystemLibrary::systemHasLibraries()) {
        EXPECT_FALSE(SystemLibrary::load("ntdll.dll")) << "only the C runtime is served where there are none";
    }
    const auto runtime = SystemLibrary::load("msvcrt.dll");
    ASSERT_TRUE(runtime);
    EXPECT_NE(runtime->function("strlen"), nullptr);
    EXPECT_EQ(runtime->function("no_such_function"), nullptr);
    EXPECT_NE(lowerCase(runtime->path()).find("msvcrt.dll"), std::string::npos);
    EXPECT_FALSE(SystemLibrary::load("no_such_library.dll"));
}

TEST(SystemLibraries, TheSocketLibraryGivesAnAddressItsDottedFormAndAPortItsOrder) {
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "only the 64-bit game calls them, whose calls the 32-bit system's take otherwise";
    const auto sockets = SystemLibrary::load("WS2_32.dll");
    ASSERT_TRUE(sockets);
    auto* const addressText = reinterpret_cast<char* (*)(uint32_t)>(sockets->function(uint16_t{12}));
    auto* const portOrder = reinterpret_cast<uint16_t (*)(uint16_t)>(sockets->function(uint16_t{15}));
    ASSERT_TRUE(addressText && portOrder);
    const uint8_t address[] = {192, 168, 0, 255};
    uint32_t value = 0;
    std::memcpy(&value, address, sizeof value);
    EXPECT_STREQ(addressText(value), "192.168.0.255");
    const uint8_t port[] = {0x30, 0x39};
    uint16_t wire = 0;
    std::memcpy(&wire, port, sizeof wire);
    EXPECT_EQ(portOrder(wire), 12345);
}

TEST(SystemLibraries, VariantDatesAndCalendarTimesConvertBothWays) {
    struct Calendar {
        uint16_t year, month, weekday, day, hour, minute, second, milliseconds;
    };
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "only the 64-bit game calls them, whose calls the 32-bit system's take otherwise";
    using ToVariant = int32_t(const Calendar* time, double* date);
    using ToCalendar = int32_t(double date, Calendar* time);
    const auto automation = SystemLibrary::load("OLEAUT32.dll");
    ASSERT_TRUE(automation);
    auto* toVariant = reinterpret_cast<ToVariant*>(automation->function(uint16_t{184}));
    auto* toCalendar = reinterpret_cast<ToCalendar*>(automation->function(uint16_t{185}));
    ASSERT_TRUE(toVariant && toCalendar);

    const struct {
        Calendar time;
        double date;
    } cases[] = {
        {{1899, 12, 6, 30, 0, 0, 0, 0}, 0},
        {{1899, 12, 5, 29, 6, 0, 0, 0}, -1.25},
        {{1900, 1, 1, 1, 12, 0, 0, 0}, 2.5},
        {{2026, 3, 6, 14, 9, 5, 0, 0}, 46095 + (9 * 60 + 5) / 1440.0},
        {{9999, 12, 5, 31, 23, 59, 59, 0}, 2958465 + 86399 / 86400.0},
    };
    for (const auto& [time, date] : cases) {
        double converted = 0;
        ASSERT_TRUE(toVariant(&time, &converted)) << date;
        EXPECT_NEAR(converted, date, 1e-9);
        Calendar back{};
        ASSERT_TRUE(toCalendar(date, &back)) << date;
        EXPECT_EQ(std::memcmp(&back, &time, sizeof back), 0)
            << date << ": " << back.year << '-' << back.month << '-' << back.day << ' ' << back.hour << ':'
            << back.minute << ':' << back.second;
    }
    Calendar none{};
    EXPECT_FALSE(toCalendar(3e6, &none));
}

TEST(SystemLibraries, TheRuntimesWideFormatterWritesSixteenBitCharacters) {
    using Format = int32_t(char16_t* buffer, const char16_t* format, ...);
    const auto runtime = SystemLibrary::load("msvcrt.dll");
    ASSERT_TRUE(runtime);
    auto* format = reinterpret_cast<Format*>(runtime->function("swprintf"));
    ASSERT_TRUE(format);
    const auto formatted = [&](const char16_t* pattern, auto... values) {
        char16_t out[64];
        const int32_t length = format(out, pattern, values...);
        EXPECT_EQ(length, int32_t(std::char_traits<char16_t>::length(out)));
        return std::u16string(out);
    };
    EXPECT_EQ(formatted(u"%s 님에게", u"가나"), u"가나 님에게");
    EXPECT_EQ(formatted(u"%s\n%s", u"A", u"B"), u"A\nB");
    EXPECT_EQ(formatted(u"[%5s|%-4s]", u"ab", u"c"), u"[   ab|c   ]");
    EXPECT_EQ(formatted(u"%.2s%S", u"abc", "xy"), u"abxy");
    EXPECT_EQ(formatted(u"%d %05u %x %c%%", -12, 34u, 255u, int(u'한')), u"-12 00034 ff 한%");
    EXPECT_EQ(formatted(u"%.2f", 2.75), u"2.75");
    EXPECT_EQ(formatted(u""), u"");
}

TEST(SystemLibraries, AThreadOfTheSystemRunsWithItsArgument) {
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "only the 64-bit game calls it, whose calls the 32-bit system's take otherwise";
    using Start = uint32_t (*)(void* argument);
    using Create = void*(void*, size_t, Start, void*, uint32_t, uint32_t*);
    using Close = int32_t(void*);
    const auto kernel = SystemLibrary::load("KERNEL32.dll");
    ASSERT_TRUE(kernel);
    auto* create = reinterpret_cast<Create*>(kernel->function("CreateThread"));
    auto* close = reinterpret_cast<Close*>(kernel->function("CloseHandle"));
    ASSERT_TRUE(create && close);
    std::atomic<int> ran = 0;
    uint32_t id = 0;
    void* thread = create(
        nullptr, 0,
        [](void* argument) -> uint32_t {
            static_cast<std::atomic<int>*>(argument)->store(7);
            static_cast<std::atomic<int>*>(argument)->notify_one();
            return 0;
        },
        &ran, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    ran.wait(0);
    EXPECT_EQ(ran, 7);
    EXPECT_TRUE(close(thread));
}

TEST(SystemLibraries, AddressesBecomeTextPortsNumbersAndHostNamesAddresses) {
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "only the 64-bit game calls them, whose calls the 32-bit system's take otherwise";
    using ToText = char*(uint32_t address);
    const auto sockets = SystemLibrary::load("WS2_32.dll");
    ASSERT_TRUE(sockets);
    auto* toText = reinterpret_cast<ToText*>(sockets->function(uint16_t{12}));
    using Start = int32_t(uint16_t version, uint8_t * data);
    using End = int32_t();
    auto* start = reinterpret_cast<Start*>(sockets->function(uint16_t{115}));
    auto* end = reinterpret_cast<End*>(sockets->function(uint16_t{116}));
    ASSERT_TRUE(toText && start && end);
    alignas(8) uint8_t startData[512] = {};
    ASSERT_EQ(start(0x202, startData), 0);
    // The dotted form and the port order themselves are the test above's.
    using Lookup = HostEntry*(const char* name);
    auto* lookup = reinterpret_cast<Lookup*>(sockets->function(uint16_t{52}));
    ASSERT_TRUE(lookup);
    const HostEntry* local = lookup("localhost");
    ASSERT_TRUE(local && local->addresses && local->addresses[0]);
    EXPECT_EQ(local->addressType, 2);
    ASSERT_EQ(local->length, 4);
    uint32_t found = 0;
    std::memcpy(&found, local->addresses[0], sizeof found);
    EXPECT_STREQ(toText(found), "127.0.0.1");
    EXPECT_EQ(end(), 0);
}

TEST(SystemLibraries, TheirClocksAreTheOnesTheProgramReads) {
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "only the 64-bit game calls them, whose calls the 32-bit system's take otherwise";
    const auto timer = SystemLibrary::load("WINMM.dll");
    const auto kernel = SystemLibrary::load("KERNEL32.dll");
    ASSERT_TRUE(timer && kernel);
    auto* milliseconds = reinterpret_cast<uint32_t (*)()>(timer->function("timeGetTime"));
    auto* ticks = reinterpret_cast<uint32_t (*)()>(kernel->function("GetTickCount"));
    auto* counter = reinterpret_cast<int32_t (*)(int64_t*)>(kernel->function("QueryPerformanceCounter"));
    auto* frequency = reinterpret_cast<int32_t (*)(int64_t*)>(kernel->function("QueryPerformanceFrequency"));
    ASSERT_TRUE(milliseconds && ticks && counter && frequency && kernel->function("Sleep") &&
                kernel->function("GetLocalTime"));

    const uint32_t before = systemMilliseconds();
    const uint32_t read = milliseconds();
    EXPECT_LE(read - before, systemMilliseconds() - before);
    const uint32_t ticksBefore = systemTickCount();
    const uint32_t ticksRead = ticks();
    EXPECT_LE(ticksRead - ticksBefore, systemTickCount() - ticksBefore);
    int64_t count = 0, perSecond = 0;
    const int64_t countBefore = performanceCounter();
    EXPECT_EQ(counter(&count), 1);
    EXPECT_GE(count, countBefore);
    EXPECT_LE(count, performanceCounter());
    EXPECT_EQ(frequency(&perSecond), 1);
    EXPECT_EQ(perSecond, performanceFrequency());
}

TEST(SystemLibraries, TheSystemsLoaderAnswersNoneForALibraryItLacks) {
    using Load = void*(const char* name);
    using Lookup = void*(void* library, const char* name);
    const auto kernel = SystemLibrary::load("KERNEL32.dll");
    ASSERT_TRUE(kernel);
    auto* load = reinterpret_cast<Load*>(kernel->function("LoadLibraryA"));
    auto* find = reinterpret_cast<Lookup*>(kernel->function("GetProcAddress"));
    ASSERT_TRUE(load && find);
    EXPECT_EQ(load("cwebpage.dll"), nullptr);

    void* runtime = load("MSVCRT.DLL");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(load("msvcrt.dll"), runtime);
    EXPECT_EQ(find(runtime, "strlen"), SystemLibrary::load("msvcrt.dll")->function("strlen"));
    EXPECT_EQ(find(runtime, "no_such_function"), nullptr);
}

TEST(Files, ReplaceAppendListAndRename) {
    const test::TemporaryFolder folder;
    ASSERT_TRUE(writeFile(folder / "a.txt", asBytes("one")));
    ASSERT_TRUE(appendFile(folder / "a.txt", asBytes(" two")));
    ASSERT_TRUE(replaceFile(folder / "a.txt", asBytes("three")));
    EXPECT_EQ(readTextFile(folder / "a.txt"), "three");
    ASSERT_TRUE(replacePrivateFile(folder / "secret", asBytes("key")));
    EXPECT_EQ(readTextFile(folder / "secret"), "key");
    ASSERT_TRUE(createFolders(folder / "sub/deeper"));
    ASSERT_TRUE(writeFile(folder / "b", asBytes("bee")));
    ASSERT_TRUE(renameFile(folder / "b", folder / "a.txt"));

    const std::vector<FolderEntry> entries = listFolder(folder.path());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_TRUE(entries[2].isFolder);
    EXPECT_GT(entries[0].modified, 1'600'000'000);
    EXPECT_TRUE(removeFile(folder / "a.txt"));
    EXPECT_FALSE(fileExists(folder / "a.txt"));
    EXPECT_FALSE(readFile(folder / "a.txt"));
}

TEST(CodePages, KoreanAndWesternRoundTrip) {
    EXPECT_EQ(fromCodePage(CodePage::korean, "\xc7\xd1\xb1\xb9 1"), u"한국 1");
    EXPECT_EQ(toCodePage(CodePage::korean, u"한국 1"), "\xc7\xd1\xb1\xb9 1");
    EXPECT_EQ(fromCodePage(CodePage::western, "\x80\xe9"), u"€é");
    EXPECT_EQ(toCodePage(CodePage::western, u"€é한"), "\x80\xe9?");
}

}  // namespace
}  // namespace vantorel::os
