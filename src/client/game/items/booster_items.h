#pragma once

namespace vantorel {

/// Sets the hearts of item death, or the boosters of time attack, along the checkpoints.
void placePickups();

}  // namespace vantorel
