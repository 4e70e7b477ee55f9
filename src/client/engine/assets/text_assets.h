#pragma once

// The game's scrambled text assets, read as the client reads them: its runtime opens the file and hands out
// a line at a time, and the text reveal shows each one.

#include "client/engine/ui/scrambled_text.h"
#include "client/host/calls.h"
#include "client/runtime/c_runtime.h"

#include <cstdint>

namespace vantorel {

namespace client {
inline constexpr ClientFunction<0x4f9f60, decltype(decodeText)> client_4f9f60;
}  // namespace client

/// A text asset of the game folder, open for reading in text mode.
class RevealedLines {
public:
    /// The client's fgets stops a line after this many characters, the terminator not counted.
    static constexpr int32_t longestLine = 254;

    explicit RevealedLines(const char* path);
    ~RevealedLines();
    RevealedLines(const RevealedLines&) = delete;
    RevealedLines& operator=(const RevealedLines&) = delete;

    bool opened() const { return file_ != nullptr; }
    /// The next line revealed, its line end with it; null at the end of the file, and from then on. `room`
    /// is the client's fgets count: a line stops one short of it.
    const char* next(int32_t room = longestLine + 1);
    /// Whether the file can hold `count` lines: each takes at least its line end. Ask before sizing anything
    /// by a count that the file states.
    bool holds(int64_t count) const;

private:
    crt::File* file_;
    bool ended_ = false;
};

}  // namespace vantorel
