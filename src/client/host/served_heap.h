#pragma once

// The heap and interlocked imports, served on game memory. Every heap handle means the game heap.

#include <cstdint>
#include <string_view>

namespace vantorel {

inline constexpr uint32_t HEAP_ZERO_MEMORY = 8;
inline constexpr uint32_t HEAP_REALLOC_IN_PLACE_ONLY = 0x10;

void* arenaHeapAlloc(uint32_t heap, uint32_t flags, size_t bytes);
bool arenaHeapFree(uint32_t heap, uint32_t flags, void* block);
void* arenaHeapReAlloc(uint32_t heap, uint32_t flags, void* block, size_t bytes);
size_t arenaHeapSize(uint32_t heap, uint32_t flags, const void* block);
/// Null once freed.
void* arenaLocalFree(void* block);
/// The game heap lasts as long as the game: it is not destroyed, and the call fails.
bool arenaHeapDestroy(uint32_t heap);

/// The served function of that exact name; null when there is none.
void* arenaImport(std::string_view name);

}  // namespace vantorel
