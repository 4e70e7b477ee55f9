#pragma once

// The sets of states that the driver has been sent draws with. A software driver builds its shaders anew
// for each set, at the first draw with it: the program and the layout of its vertices with the blending,
// the depth and stencil tests and writes, the kind of texture that each stage samples and how, and the
// formats of the target. Sets recorded in races before can be drawn with at a loading screen, covering no
// pixel, so that the driver builds them there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/platform/gl/pipeline.h"
#include "client/platform/gl/program_key.h"

namespace vantorel::gl {

/// What those shaders depend on in a texture that a stage samples: its shape and format, and its sampler.
struct TextureKind {
    bool wideByPowerOfTwo, highByPowerOfTwo, mipmapped, opaque;
    uint32_t addressU, addressV, magFilter, minFilter, mipFilter;  ///< Direct3D's values.
    bool operator==(const TextureKind&) const = default;
};

/// A target is made with a colour with or without alpha, and a depth buffer or none.
struct TargetKind {
    enum class Depth : uint8_t { None, Only, WithStencil };
    bool opaque;
    Depth depth;
    bool operator==(const TargetKind&) const = default;
};

/// One draw's states, as far as they choose the driver's shaders.
struct DrawStates {
    ProgramKey program;
    VertexFormat vertices;
    /// Its scissor, viewport and depth range, the blend's constant colour and the stencil's reference are
    /// read as the shaders run, and are not part of the set.
    Pipeline pipeline;
    /// Of the stages that sample a texture.
    std::array<std::optional<TextureKind>, textureUnitCount> textures{};
    TargetKind target;
};

/// Counts the set in the frame's work the first time that it is drawn with, and answers whether it was.
/// With VANTOREL_RECORD_DRAW_STATES naming a file, a new set is also added to that file.
bool noteDrawStates(const DrawStates& states);

/// The heading and line of a file of recorded sets.
std::string drawStatesHeading();
std::string drawStatesLine(const DrawStates& states);
/// The sets of a file that noteDrawStates wrote. A file of another heading, written by a build whose
/// programs are laid out otherwise, gives none; a line that does not read as a whole set is left out.
std::vector<DrawStates> readDrawStates(std::string_view text);

}  // namespace vantorel::gl
