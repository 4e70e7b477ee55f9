/*
 * Two threads take turns at one mutex, and a flag with a condition variable makes the game's
 * thread stand back once the swapping thread has asked for its turn.
 */
#include "client/platform/gl/driver_turns.h"

namespace vantorel::gl {

void DriverTurns::enterGame() {
    if (gameDepth_++ == 0)
        lockForGame();
}

void DriverTurns::leaveGame() {
    if (--gameDepth_ == 0)
        driver_.unlock();
}

void DriverTurns::stepOutGame() {
    if (gameDepth_ > 0)
        driver_.unlock();
}

void DriverTurns::stepInGame() {
    if (gameDepth_ > 0)
        lockForGame();
}

void DriverTurns::enterSwap() {
    swapWaiting_ = true;
    driver_.lock();
    {
        // Cleared under the mutex that the game's wait holds, or the notice could fall between its
        // check and its sleep and be lost.
        const std::scoped_lock lock(handing_);
        swapWaiting_ = false;
    }
    handed_.notify_all();
}

void DriverTurns::leaveSwap() {
    driver_.unlock();
}

void DriverTurns::lockForGame() {
    if (swapWaiting_) {
        std::unique_lock lock(handing_);
        handed_.wait(lock, [this] { return !swapWaiting_; });
    }
    driver_.lock();
}

}  // namespace vantorel::gl
