#pragma once

// How many host objects of each kind the game holds by handle, for the memory report. Any thread may count.

#include <atomic>

namespace vantorel {

enum class Held { Window, Direct3D, Sound, count };

inline std::atomic<int> heldObjects[int(Held::count)];

inline void countHeld(Held kind, int change) {
    heldObjects[int(kind)].fetch_add(change, std::memory_order_relaxed);
}

inline int heldCount(Held kind) {
    return heldObjects[int(kind)].load(std::memory_order_relaxed);
}

}  // namespace vantorel
