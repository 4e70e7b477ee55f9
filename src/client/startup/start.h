#pragma once

namespace vantorel {

/// Builds the client in the arena, up to where `runGame` can begin. Once per process.
void prepareClient();

}  // namespace vantorel
