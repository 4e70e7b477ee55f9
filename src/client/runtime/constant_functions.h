#pragma once

// The two groups of client functions that are too small to be written one by one.

namespace vantorel {

/// Functions that do nothing, or answer a constant or their object.
void installReTrivial();
/// Functions that read or write a single field.
void installReAccessors();

}  // namespace vantorel
