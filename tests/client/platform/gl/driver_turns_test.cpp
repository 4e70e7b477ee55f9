/*
 * Checks how two threads share one driver: the test's thread takes the game's turns, while a
 * Swapper asks for a single swap from a second thread. Each test has the swap ask while the game
 * is inside, then looks at when it gets through. The shared flag tells the swapper whether the
 * game was inside at that moment.
 */
#include "client/platform/gl/driver_turns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vantorel::gl {
namespace {

/// A swapping thread that takes one turn, and tells whether it ever had the driver with the game's thread.
struct Swapper {
    explicit Swapper(DriverTurns& turns, const std::atomic<bool>& gameInside)
        : thread([&turns, &gameInside, this] {
              turns.enterSwap();
              overlapped = gameInside.load();
              swapped = true;
              turns.leaveSwap();
          }) {
        while (!turns.swapWaits() && !swapped)
            std::this_thread::yield();
    }

    // Declared before the thread, which writes them as soon as it starts; the thread is also
    // destroyed first, and joins while they still exist.
    std::atomic<bool> swapped = false, overlapped = false;
    std::jthread thread;
};

TEST(DriverTurns, AWaitingSwapGoesBetweenTwoCallsOfTheGameAndNeverWithinOne) {
    DriverTurns turns;
    std::atomic<bool> gameInside = true;
    turns.enterGame();
    Swapper swapper(turns, gameInside);
    EXPECT_FALSE(swapper.swapped);

    // Lowered before the turn ends, since the swap may run and read it at once.
    gameInside = false;
    turns.leaveGame();
    turns.enterGame();
    EXPECT_TRUE(swapper.swapped);
    turns.leaveGame();
    swapper.thread.join();
    EXPECT_FALSE(swapper.overlapped);
}

TEST(DriverTurns, TheGameHoldsTheDriverToItsOutermostTurnAndLetsTheSwapInWhileItWaitsOnIt) {
    DriverTurns turns;
    std::atomic<bool> gameInside = true;
    turns.enterGame();
    turns.enterGame();
    Swapper swapper(turns, gameInside);
    turns.leaveGame();
    EXPECT_FALSE(swapper.swapped);

    gameInside = false;
    turns.stepOutGame();
    turns.stepInGame();
    gameInside = true;
    EXPECT_TRUE(swapper.swapped);
    turns.leaveGame();
    swapper.thread.join();
    EXPECT_FALSE(swapper.overlapped);
}

}  // namespace
}  // namespace vantorel::gl
