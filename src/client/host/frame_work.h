#pragma once

// What a frame did besides its drawing: the first uses that loading a race should pay for, so that no
// frame of the race does.

#include <cstdint>

namespace vantorel {

struct FrameWork {
    uint32_t filesRead = 0;
    uint64_t fileBytes = 0;
    uint32_t soundsDecoded = 0;
    uint32_t programsBuilt = 0;      ///< Shader programs compiled and linked.
    uint32_t texturesMade = 0;       ///< Sent to the driver for the first time.
    uint64_t textureBytes = 0;       ///< Of those.
    uint32_t texturesRewritten = 0;  ///< Sent again after the game changed them: work, not a first use.
    /// The same for vertex and index buffers of the game's own; streamed ones are neither.
    uint32_t buffersMade = 0;
    uint64_t bufferBytes = 0;
    uint32_t buffersRewritten = 0;
    /// Draws with a set of states that the driver had not drawn with: a software one builds its shaders
    /// anew for each such set, as it is first drawn with.
    uint32_t drawStatesMade = 0;

    /// Where the frame's time went besides, in nanoseconds: on the processor of the thread that runs the
    /// frames, in putting the frame before it into the window and swapping, and in the waits for the frame
    /// to be due. What is left of its time the thread was off the processor for other reasons.
    int64_t processorNanoseconds = 0;
    int64_t swapNanoseconds = 0;
    int64_t pacedNanoseconds = 0;
    /// On the processors of all the process's threads, a software driver's among them: near the frame's
    /// time times the processors' count, the frame waited for processors, not for the game.
    int64_t allThreadsNanoseconds = 0;

    /// Whether the frame used anything for the first time.
    bool firstUses() const {
        return filesRead || soundsDecoded || programsBuilt || texturesMade || buffersMade || drawStatesMade;
    }
};

/// The frame under way, on the thread that runs the frames. Its counts are taken and cleared at the start of
/// each frame.
inline thread_local FrameWork frameWork;

}  // namespace vantorel
