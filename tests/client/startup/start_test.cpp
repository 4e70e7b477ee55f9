/*
 * Checks what the start of the client leaves in place: imports, export jumps, version globals, the
 * order of the installers and the command line, and then how a running client reports faults and
 * hangs. Several tests call no installer themselves but read test::logText, so they depend on a
 * start that has already happened. Faults are raised in a child process through EXPECT_EXIT, and
 * the parent looks for their report in the log afterwards.
 */
#include "client/host/imports.h"
#include "client/host/registry.h"
#include "client/host/system.h"
#include "client/runtime/crash_handler.h"
#include "client/startup/client_arguments.h"
#include "client/startup/exports.h"
#include "client/state/shell_globals.h"
#include "held_allocator.h"
#include "os/clock.h"
#include "os/process.h"
#include "os/system_library.h"
#include "support/client.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace vantorel {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

TEST(Imports, AnImportThatNothingServesFailsInItsOwnWay) {
    // Each import is named by its slot address and declared without parameters, as just the answer
    // matters here. The failure depends on the function: -1, null or E_FAIL.
    constexpr Import<0x6b62f0, intptr_t()> fileSize;
    constexpr Import<0x6b6220, void*()> findResource;
    constexpr Import<0x6b631c, HRESULT()> variantChangeType;
    constexpr Import<0x6b6474, uint32_t()> time;
    freezeClock(1234);
    EXPECT_EQ(importRows().size(), 386u);
    EXPECT_EQ(fileSize(), -1);
    EXPECT_EQ(findResource(), nullptr);
    EXPECT_EQ(variantChangeType(), E_FAIL);
    EXPECT_EQ(time(), 1234u);

    const auto hook = reinterpret_cast<void*>(+[]() -> uint32_t { return 5; });
    // Names are matched with their case. This call hooks nothing, which the next one confirms by
    // still finding timeGetTime in place.
    EXPECT_EQ(importHook("winmm.dll", "timegettime", hook), nullptr);
    void* const previous = importHook("winmm.dll", "timeGetTime", hook);
    EXPECT_EQ(previous, reinterpret_cast<void*>(timeGetTime));
    EXPECT_EQ(time(), 5u);
    // Puts the served function back, since the hook would otherwise give later callers a time that
    // stands still at 5.
    importHook("winmm.dll", "timeGetTime", previous);
}

TEST(Exports, EachJumpReachesTheFunctionRegisteredForItsAddress) {
    // A page of its own, since it runs and is written by turns.
    alignas(4096) static uint8_t code[4096];
    constexpr Address addresses[] = {0x401070, 0x4010f0};
    // Nothing below makes sense without the jumps, and calling into an unwritten page would bring
    // the program down, so a failure ends the test here.
    ASSERT_TRUE(bindExports({addresses, code}));
    for (size_t i = 0; i < std::size(addresses); ++i) {
        const uint8_t* thunk = code + i * thunkSize;
        int32_t distance = 0;
        // Copied, because the distance starts one byte into the jump and is not aligned.
        std::memcpy(&distance, thunk + 1, sizeof distance);
        EXPECT_EQ(thunk[0], 0xe9);
        // The distance counts from the end of the jump, not from its start, so the size of the
        // jump is added before the comparison.
        EXPECT_EQ(thunk + thunkSize + distance, codeAddress(addresses[i])) << std::hex << addresses[i];
    }
    // Runs the second jump for real, which shows that the page can be executed after binding;
    // 0x4010f0 answers 3.
    EXPECT_EQ(reinterpret_cast<uint32_t (*)()>(code + thunkSize)(), 3u);

    const std::vector<Address> exported = exportedAddresses();
    // The binary search needs the list in ascending order, which also makes back() the highest
    // exported address.
    EXPECT_TRUE(std::ranges::binary_search(exported, 0x4010f0u));
    EXPECT_FALSE(std::ranges::binary_search(exported, 0x401000u));
    EXPECT_TRUE(isRegistered(0x67d78d));
    EXPECT_FALSE(std::ranges::binary_search(exported, 0x67d78du));
    // The program's own functions past the client's last one, such as the runtime exception's deleting
    // destructor, stand for no client function.
    EXPECT_TRUE(isRegistered(0x690000));
    EXPECT_FALSE(std::ranges::binary_search(exported, 0x690000u));
    EXPECT_EQ(exported.back(), 0x68c3f0u);
}

TEST(Startup, TheSystemVersionIsInTheClientRuntimesGlobals) {
    // What the system's GetVersionExA says, which may differ from the kernel's own version.
    const auto kernel = os::SystemLibrary::load("KERNEL32.dll");
    ASSERT_TRUE(kernel);
    const auto getVersion = reinterpret_cast<int32_t (*)(OsVersionInfoA*)>(kernel->function("GetVersionExA"));
    ASSERT_NE(getVersion, nullptr);
    // The size must be filled in before the call, as GetVersionExA uses it to tell which form of
    // the structure it was given.
    OsVersionInfoA system{.size = sizeof(OsVersionInfoA)};
    ASSERT_NE(getVersion(&system), 0);
    // The third value keeps 15 bits of the build and sets 0x8000 on platforms other than 2. The
    // fourth packs the version into one number: 6.2 gives 6 * 256 + 2 = 1538.
    const uint32_t expected[] = {0,
                                 system.platform,
                                 (system.build & 0x7fff) | (system.platform == 2 ? 0 : 0x8000),
                                 system.major * 256 + system.minor,
                                 system.major,
                                 system.minor};
    const Address at[] = {0x9f1158, 0x9f1160, 0x9f1164, 0x9f1168, 0x9f116c, 0x9f1170};
    for (size_t i = 0; i < std::size(at); ++i)
        EXPECT_EQ(*toPtr<uint32_t>(at[i]), expected[i]) << std::hex << at[i];
}

TEST(Startup, TheInstallersRunInTheirFixedOrder) {
    // The first line of each of a few installers, in the order in which the install entry calls them.
    const std::string log = test::logText();
    const char* lines[] = {"instances      ", "reconnect      ", "re_rmi         ",
                           "re_trivial     ", "re_accessors   ", "re_misc        ",
                           "re_stl         ", "re_maps        ", "own_net: "};
    size_t previous = 0;
    for (const char* line : lines) {
        // The first occurrence is taken, so lines that later installs add to the end of the log do
        // not disturb the order.
        const size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
}

TEST(Startup, TheClientsCommandLineIsWhatFollowsTheProgramName) {
    // A quoted name runs to its closing quote, and without one it takes the whole line. Control
    // characters separate like blanks, so a tab or \x01 is skipped. The byte 0xa0 belongs to the
    // name, which fails if characters are compared as signed. A leading blank means an empty name,
    // so `one` is already an argument.
    const struct {
        const char* line;
        const char* client;
    } cases[] = {
        {R"("C:\Game\VantorelKesra.exe"  one two three)", "one two three"},
        {R"("C:\Game\VantorelKesra.exe one two)", ""},
        {"VantorelKesra.exe\tone two", "one two"},
        {"VantorelKesra.exe", ""},
        {"  one", "one"},
        {"\"\"\x01 one", "one"},
        {"game\xa0x one", "one"},
    };
    for (const auto& [line, client] : cases)
        EXPECT_STREQ(clientCommandLine(line), client) << line;
}

/// The question of the crash dialog, or its word where the system has no library to write the file.
constexpr const char* crashDialog = "diagnostic file|DBGHELP.DLL not found";

TEST(Diagnostics, AJumpToARawClientAddressReachesItsFunction) {
    // The bare number is called, without codeAddress, so it is the diagnostics that lead the call
    // on to our function and log it.
    EXPECT_EQ(reinterpret_cast<int32_t (*)()>(0x4010f0)(), 3);
    EXPECT_THAT(test::logText(), ContainsRegex("call of client address 0x4010f0 .* -> ours"));
}

TEST(Diagnostics, AFaultIsLoggedAndEndsInFailure) {
    EXPECT_EXIT(*toPtr<volatile int>(0xb00000) = 1, testing::ExitedWithCode(crashExitCode), crashDialog);
    EXPECT_THAT(test::logText(),
                ContainsRegex("fault 0xc0000005 at 0x[0-9a-f]+ .vantorel_kesra.dll 0x1.*, write 0x"));
    EXPECT_THAT(test::logText(), HasSubstr("  [sp+0x"));
}

TEST(Diagnostics, AFaultWhileTheAllocatorsLockIsHeldStillEndsTheProgramWithItsReport) {
    if (!test::allocatorReplaced())
        GTEST_SKIP() << "the allocator is not this program's";
    const auto faultInTheAllocator = [] {
        // A program that hangs instead ends with a code of its own.
        std::thread([] { os::sleepMilliseconds(20'000), std::_Exit(99); }).detach();
        // Taken after the watchdog thread has been started, because starting a thread allocates.
        // From here on the fault report has to do without malloc.
        test::holdAllocatorLock();
        *toPtr<volatile int>(0xb00000) = 1;
    };
    EXPECT_EXIT(faultInTheAllocator(), testing::ExitedWithCode(crashExitCode), crashDialog);
    EXPECT_THAT(test::logText(), ContainsRegex("fault 0xc0000005 at 0x[0-9a-f]+ .*, write 0x"));
}

TEST(Diagnostics, AHangIsLogged) {
    *mainWindow = HWND{0x10040};
    // Waits at most 600 * 100 ms, one minute, and stops as soon as the third sample is in the log.
    // This thread does nothing but sleep and look meanwhile.
    for (int waited = 0; waited < 600 && test::logText().find("sample 3") == std::string::npos; ++waited)
        os::sleepMilliseconds(100);
    EXPECT_THAT(test::logText(), ContainsRegex("hang: main thread at 0x[0-9a-f]+ .*, sample 3"));
}

}  // namespace
}  // namespace vantorel
