/*
 * Exercises the memory that client and host share: 32-bit pointers and their handles, the game
 * heap, the served heap functions, the client's locks and operator new. The heap tests take the
 * heap as they find it, so they compare with a block count or room noted at the start, or with a
 * block just freed. Complaints are looked for in the log text.
 */
#include "client/host/heap.h"
#include "client/host/locks.h"
#include "client/host/log.h"
#include "client/host/served_heap.h"
#include "client/runtime/memory.h"
#include "support/client.h"

#include <gmock/gmock.h>
#include <random>
#include <thread>

namespace vantorel {
namespace {

using testing::HasSubstr;

// Small numbers kept in pointers must survive too: -0x8000 is 0xffff8000 in 32 bits and has to be
// widened with its sign. A host variable's address goes as a handle from layout::firstHandle
// upwards, and a handle that nobody was given decodes to null.
TEST(Ptr32, EveryKindOfPointerComesBack) {
    static int onTheHost;
    void* const pointers[] = {nullptr, reinterpret_cast<void*>(191), reinterpret_cast<void*>(-0x8000),
                              arena.base + 0x9e5944, &onTheHost};
    for (void* pointer : pointers)
        EXPECT_EQ(Ptr32<void>(pointer).get(), pointer);
    EXPECT_EQ(toVa(arena.base + 0x9e5944), 0x9e5944u);
    EXPECT_GE(toVa(&onTheHost), layout::firstHandle);

    EXPECT_EQ(toPtr(0xfffe0000), nullptr);
    EXPECT_THAT(test::logText(), HasSubstr("arena: unknown handle 0xfffe0000"));
}

/// One place that reports: the report is told apart by the address that its call returns to.
[[gnu::noinline]] bool reportFromOnePlace(uint32_t value) {
    const bool real = arenaStrayAddress(value);
    asm volatile("");  // Not a jump to the report, whose return address would be the caller's.
    return real;
}

TEST(Ptr32, AValueThatIsNoGameAddressIsReportedOncePerPlace) {
    // The client's own addresses are reserved without access on the host.
    EXPECT_FALSE(reportFromOnePlace(0x400000));
    EXPECT_FALSE(reportFromOnePlace(0x500000));
    const std::string log = test::logText();
    EXPECT_THAT(log, HasSubstr("arena: stray game address 0x400000 (not in a used part of the arena)"));
    EXPECT_THAT(log, testing::Not(HasSubstr("0x500000")));
}

// Even zero bytes get a block of 16. Above 32768 the room is a multiple of 64 KiB less 16 bytes:
// 32769 gives 65536 - 16 = 65520, and 65521 no longer fits there and gets 131072 - 16 = 131056.
TEST(GameHeap, RoundsToItsSizeClasses) {
    const std::pair<size_t, size_t> cases[] = {{0, 16},      {17, 32},       {512, 512},     {513, 576},
                                               {1025, 1152}, {32768, 32768}, {32769, 65520}, {65521, 131056}};
    for (const auto& [asked, room] : cases)
        EXPECT_EQ(gameAllocSize(gameAlloc(asked)), room) << asked;
}

TEST(GameHeap, SplitsAFreeRunFromItsFront) {
    auto* run = static_cast<uint8_t*>(gameAlloc(30'000'000));
    gameFree(run);
    EXPECT_EQ(gameAlloc(20'000'000), run);
    EXPECT_EQ(gameAlloc(9'000'000), run + gameAllocSize(run) + 16);
}

TEST(GameHeap, FreedRunsMergeSoThatGrowingBlocksFitAgain) {
    auto* first = static_cast<uint8_t*>(gameAlloc(100'000));
    void* second = gameAlloc(100'000);
    // Stays allocated, so the free run at first ends here. Neither freed block alone has room for
    // the 200,000 bytes asked for next.
    void* kept = gameAlloc(100'000);
    gameFree(first);
    gameFree(second);
    EXPECT_EQ(gameAlloc(200'000), first);

    // As the texts of a chatty server do, each a little longer than the last.
    const uint64_t room = gameHeapRoom();
    for (size_t size = 40'000; size < 4'000'000; size += 40'000)
        gameFree(gameAlloc(size));
    EXPECT_EQ(gameHeapRoom(), room);
    gameFree(kept);
}

TEST(GameHeap, BlocksNeverOverlap) {
    const size_t before = gameHeapUse().blocks;
    std::mt19937 random(3);
    std::span<uint8_t> blocks[200];
    // Blocks are filled with their slot number, which fits a byte as there are 200 slots, so an
    // overlap shows as foreign bytes when the slot comes up again. On a slot's first turn the span
    // is empty and gameFree gets null.
    for (int step = 0; step < 20'000; ++step) {
        const auto slot = static_cast<uint8_t>(random() % std::size(blocks));
        std::span<uint8_t>& block = blocks[slot];
        ASSERT_EQ(std::ranges::count(block, slot), std::ssize(block));
        const size_t size = random() % (step % 50 ? 2000 : 100'000);
        gameFree(block.data());
        block = {static_cast<uint8_t*>(gameAlloc(size)), size};
        std::ranges::fill(block, slot);
    }
    EXPECT_EQ(gameHeapUse().blocks, before + std::size(blocks));
}

TEST(GameHeap, RefusesWhatItDidNotHandOut) {
    void* block = gameAlloc(100);
    int local;
    gameFree(block);
    gameFree(block);
    gameFree(&local);
    gameFree(arena.base + 0xb00000);
    // Had the second gameFree put the block on offer twice, these two calls would return the same
    // address.
    EXPECT_EQ(gameAlloc(100), block);
    EXPECT_NE(gameAlloc(100), block);
    EXPECT_EQ(gameAlloc(SIZE_MAX), nullptr);
    for (const char* line : {"(freed twice)", "not in the arena", "(foreign)", "out of game memory"})
        EXPECT_THAT(test::logText(), HasSubstr(line));
}

TEST(GameHeap, GrowingKeepsTheOldBytesAndCanClearTheNew) {
    gameFree(std::memset(gameAlloc(200), 9, 200));
    // 100 bytes round up to 112, so growing to 200 must carry 112 bytes and clear the other 88.
    // The block freed above was filled with 9, so reused memory would not be zero by itself.
    void* block = std::memset(gameAlloc(100), 7, 112);
    EXPECT_EQ(arenaHeapReAlloc(0, HEAP_REALLOC_IN_PLACE_ONLY, block, 200), nullptr);
    const auto* grown = static_cast<uint8_t*>(arenaHeapReAlloc(0, HEAP_ZERO_MEMORY, block, 200));
    EXPECT_EQ(std::count(grown, grown + 112, 7), 112);
    EXPECT_EQ(std::count(grown + 112, grown + 200, 0), 88);
}

TEST(GameHeap, TheServedHeapFunctionsFailOnABlockOutsideTheArena) {
    constexpr uint32_t processHeap = 0x1000;
    uint64_t local = 0x0102030405060708;
    EXPECT_FALSE(arenaHeapFree(processHeap, 0, &local));
    EXPECT_EQ(arenaHeapReAlloc(processHeap, 0, &local, 64), nullptr);
    EXPECT_EQ(arenaHeapSize(processHeap, 0, &local), SIZE_MAX);
    // LocalFree returns its argument on failure and null on success.
    EXPECT_EQ(arenaLocalFree(&local), &local);
    EXPECT_EQ(local, 0x0102030405060708u);
    EXPECT_TRUE(arenaHeapFree(processHeap, 0, nullptr));
    EXPECT_EQ(arenaLocalFree(gameAlloc(16)), nullptr);
}

TEST(ClientExceptions, DestroyingAComErrorFreesItsMessageThroughTheLocalFreeImport) {
    const size_t before = gameHeapUse().blocks;
    auto* error = static_cast<uint32_t*>(gameAlloc(16));
    for (const bool withMessage : {false, true}) {
        std::fill_n(error, 4, 0);
        // The fourth word is the message's 32-bit address or zero. The call frees the message but
        // not the object, which serves both rounds.
        error[3] = withMessage ? arenaAddress(gameAlloc(40)) : 0;
        ClientFunction<0x67c550, void(void*)>()(error);
        EXPECT_EQ(error[0], 0x9bb804u);
    }
    gameFree(error);
    EXPECT_EQ(gameHeapUse().blocks, before);
}

TEST(GameLocks, AreEnteredAsOftenAsLeftAndStartAfreshWhenInitialisedAgain) {
    const auto* section = toPtr<const CRITICAL_SECTION>(0x9ea494);
    // Tried from another thread, because the owner could enter its own lock again.
    const auto otherThreadEnters = [section] {
        bool entered = false;
        std::thread([&] {
            entered = gameLockTryEnter(section);
            if (entered)
                gameLockLeave(section);
        }).join();
        return entered;
    };
    gameLockLeave(section);  // Never made: ignored.
    gameLockEnter(section);
    gameLockEnter(section);
    EXPECT_FALSE(otherThreadEnters());
    gameLockLeave(section);
    EXPECT_FALSE(otherThreadEnters());
    gameLockLeave(section);
    EXPECT_TRUE(otherThreadEnters());

    gameLockInit(section);
    EXPECT_TRUE(gameLockTryEnter(section));
    gameLockLeave(section);
    gameLockInit(section);
    EXPECT_TRUE(otherThreadEnters());
    gameLockDelete(section);
    gameLockDelete(section);
    gameLockLeave(section);
}

TEST(OperatorNew, AsksTheHandlerAndThenStopsTheProgram) {
    *newHandler = +[](uint32_t) -> int32_t {
        static int calls = 0;
        log("asked %d", ++calls);
        // Nonzero asks for another attempt, so the first two calls retry and the third ends in the
        // exit.
        return calls < 3;
    };
    EXPECT_EXIT(operatorNew(UINT32_MAX), testing::ExitedWithCode(3), "exception .\\?AVbad_alloc@std@@");
    EXPECT_THAT(test::logText(), HasSubstr("asked 3"));
}

}  // namespace
}  // namespace vantorel
