#pragma once

// The client's critical sections. Each is a recursive host lock, found by the section's address and made
// on first use; the section's own bytes are never touched.

#include "client/host/win_types.h"

namespace vantorel {

void gameLockInit(const CRITICAL_SECTION* section);
void gameLockEnter(const CRITICAL_SECTION* section);
bool gameLockTryEnter(const CRITICAL_SECTION* section);
void gameLockLeave(const CRITICAL_SECTION* section);
void gameLockDelete(const CRITICAL_SECTION* section);

class GameLock {
public:
    explicit GameLock(const CRITICAL_SECTION& section) : section_(section) { gameLockEnter(&section_); }
    ~GameLock() { gameLockLeave(&section_); }
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

private:
    const CRITICAL_SECTION& section_;
};

}  // namespace vantorel
