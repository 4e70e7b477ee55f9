#pragma once

// All OpenGL state is set through here, so that the driver hears only of what changed.

#include <array>
#include <optional>

#include "client/platform/d3d/d3d_types.h"
#include "client/platform/gl/context.h"
#include "client/platform/gl/layout.h"
#include "client/platform/gl/vertex_format.h"

namespace vantorel::gl {

inline constexpr uint32_t textureUnitCount = 4;

/// The fixed stages of a draw or clear. An empty optional switches its stage off.
struct Pipeline {
    struct Blend {
        GLenum sourceColour, destinationColour, sourceAlpha, destinationAlpha;
        GLenum colourOperation = GL_FUNC_ADD, alphaOperation = GL_FUNC_ADD;
        D3DCOLOR constant = 0;
        bool operator==(const Blend&) const = default;
    };
    struct Stencil {
        GLenum test;
        GLint reference;
        GLuint mask;
        GLenum onFail, onDepthFail, onPass;
        bool operator==(const Stencil&) const = default;
    };
    struct DepthBias {
        float slope, units;
        bool operator==(const DepthBias&) const = default;
    };
    struct DepthRange {
        float nearest = 0, farthest = 1;
        bool operator==(const DepthRange&) const = default;
    };

    std::optional<Blend> blend{};
    std::optional<GLenum> depthTest{};
    std::optional<GLenum> culledFace{};
    std::optional<Stencil> stencil{};
    std::optional<DepthBias> depthBias{};
    std::optional<Box> scissor{};
    uint32_t colourMask = D3DCOLORWRITEENABLE_ALL;
    bool depthMask = true;
    GLuint stencilMask = 0xffffffff;
    DepthRange depthRange{};
};

void apply(const Pipeline& pipeline);
void setViewport(const Box& viewport);

void useProgram(GLuint program);
/// The window's own framebuffer, which the picture is put together in and swapped from.
constexpr GLuint windowFramebuffer = 0;
void bindDrawFramebuffer(GLuint framebuffer);
void bindReadFramebuffer(GLuint framebuffer);
/// Also makes `unit` the active one, so that the texture can be filled.
void bindTexture(uint32_t unit, GLuint texture);
void bindSampler(uint32_t unit, GLuint sampler);
void bindBuffer(GLenum target, GLuint buffer);
/// Points the attributes into `buffer`, whose vertex 0 starts at byte `base`.
void bindVertices(const VertexFormat& format, GLuint buffer, size_t base, uint32_t stride);
/// Deleting an object unbinds it and frees its name for another; call this after any deletion.
void forgetBindings();

/// Clears `area` of the draw framebuffer, or all of it; `buffers` is a glClear mask.
void clear(std::optional<Box> area, GLbitfield buffers, D3DCOLOR colour, float depth = 1);
/// Copies the whole of `source` into `destination`; a negative height turns the picture over.
void blit(GLuint source, Size sourceSize, GLuint destination, const Box& area);

}  // namespace vantorel::gl
