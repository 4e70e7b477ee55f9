#pragma once

// The client's C runtime, where it differs from the host's. Formatting is in os/text.h, files are in
// client/host/game_folder.h.

#include <cstddef>
#include <cstdint>

namespace vantorel {

namespace crt {

inline constexpr int32_t randMax = 32767;

/// 0 to `randMax`; the same sequence on every machine.
int32_t rand();
void srand(uint32_t seed);

/// Exit functions run last first, when `exit` is called.
int32_t atexit(void (*function)());
[[noreturn]] void exit(int32_t code);

}  // namespace crt

/// These two allocate in the game heap, and answer null when they cannot.
char* arenaStrdup(const char* text);
void* arenaCalloc(uint32_t count, uint32_t size);

/// Registers the C runtime's functions under their client addresses, ahead of every group.
void redirect();

}  // namespace vantorel
