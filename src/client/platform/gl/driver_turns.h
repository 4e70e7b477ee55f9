#pragma once

// Turns at the driver for the game's thread and the swapping thread. A software driver reads the work that
// one context has queued from the thread of another context that shares its objects, while the first goes
// on queueing more, so the two threads never use the driver at once.

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace vantorel::gl {

class DriverTurns {
public:
    /// The game's thread's turns nest.
    void enterGame();
    void leaveGame();
    /// Lets the swapping thread in for a while within the game's turn, for a wait on it.
    void stepOutGame();
    void stepInGame();

    /// Comes before the game's next turn: its calls follow each other too closely for a thread woken by a
    /// mutex to get in between.
    void enterSwap();
    void leaveSwap();

    /// Whether the swapping thread waits for its turn.
    bool swapWaits() const { return swapWaiting_; }

private:
    void lockForGame();

    std::mutex driver_;
    std::atomic<bool> swapWaiting_ = false;
    std::mutex handing_;
    std::condition_variable handed_;
    int gameDepth_ = 0;  ///< The game's thread's own.
};

}  // namespace vantorel::gl
