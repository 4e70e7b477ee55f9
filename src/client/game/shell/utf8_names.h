#pragma once

// Names arrive from the servers in UTF-8 and go into the wide language texts.

#include "client/host/registry.h"
#include "client/state/app.h"

#include <span>

namespace vantorel {

/// Writes the UTF-16 form of a UTF-8 text, read as sequences of one to three bytes, and terminates it.
/// The first argument is not used. Cut at the end of `out`, so that no name runs past it.
void utf8ToWide(const App& game, const char* text, std::span<char16_t> out);

namespace client {
/// What the client calls, with a destination of at least 256 bytes.
inline constexpr ClientFunction<0x4fc680, void(const App&, const char*, char16_t*)> utf8ToWide;
}  // namespace client

void addUtf8Names(Rows& rows);

}  // namespace vantorel
