#pragma once

// How a car goes out of the race, in item death and in time attack.

#include <cstdint>

namespace vantorel {

void blowUp(int32_t slot);
/// Keeps the car burning. `downTime` is when it blew up.
void wreck(int32_t slot, uint32_t downTime);

}  // namespace vantorel
