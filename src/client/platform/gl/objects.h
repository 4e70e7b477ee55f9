#pragma once

// The OpenGL objects that stand for Direct3D resources. Each is made on first use and deleted by
// backendForget.

#include <optional>

#include "client/platform/d3d/image.h"
#include "client/platform/gl/coverage.h"
#include "client/platform/gl/draw_states.h"
#include "client/platform/gl/pipeline.h"

namespace vantorel::gl {

/// Binds the buffer to `target`, uploading its contents when they have changed.
GLuint bufferOf(const d3d::BufferContents& contents, GLenum target);
/// Binds a buffer to `target` that holds a copy of `bytes` until the next call for that target.
GLuint streamBuffer(std::span<const uint8_t> bytes, GLenum target);

/// Binds the texture and a matching sampler, uploading the texture when it has changed.
TextureKind bindStage(uint32_t unit, const d3d::Texture& texture, const d3d::SamplerStates& sampler);

/// What a draw into `colour` and `depth` draws into, as the driver sees it.
TargetKind targetKindOf(const d3d::Surface& colour, const d3d::Surface* depth);
/// A framebuffer of a few pixels of the kind, made once: what draws of recorded sets of states go into.
GLuint standInTarget(const TargetKind& kind);
/// Binds a texture of a few texels of the kind, made once, and the kind's sampler.
void bindStandIn(uint32_t unit, const TextureKind& kind);

/// Sends a texture or buffer that the driver does not hold yet, as a loading screen does; false where there
/// was nothing to send.
bool prepareTexture(const d3d::Texture& texture);
bool prepareBuffer(const d3d::BufferContents& contents);

/// The texels of the texture's first level, as bindStage last uploaded it, that a filter can read
/// anything but transparent texels from (see shownTexels); nothing for targets and unknown textures.
std::optional<TexelArea> uploadedShownTexels(const d3d::Texture& texture);
/// The cells of the texture's first level, as bindStage last uploaded it, that a bilinear filter can read
/// anything but transparent texels from; null for targets and large textures.
const CellMask* uploadedCellMask(const d3d::Texture& texture);
/// Where the texture's first level, as bindStage last uploaded it, is not wholly transparent; null for
/// targets and small textures.
const Coverage* uploadedCoverage(const d3d::Texture& texture);

/// Whether a texture or target of this format keeps no alpha: drawn into, it reads as 1.
bool isOpaque(D3DFORMAT format);
/// Whether a depth surface's renderbuffer keeps stencil bits.
bool hasStencil(const d3d::Surface& depth);

/// The framebuffer that draws into `colour`; `depth` may be null. A texture loses what it was
/// filled with when it first becomes a target.
GLuint framebufferOf(const d3d::Surface& colour, const d3d::Surface* depth);
bool wasDrawnInto(const d3d::Surface& surface);
/// Called before each draw or clear into `target`, once its framebuffer is made. The texture that was
/// drawn into before, if it is another, is copied into an ordinary texture, which draws sample in its
/// place until it is drawn into again.
void drawingInto(const d3d::Surface& target);
/// Called once a frame: a copy is kept only while its target is drawn into every frame or two.
void dropStaleCopies();

/// A framebuffer, left bound for drawing, with one level of `texture` as its colour.
GLuint makeFramebuffer(GLuint texture, GLint level = 0);
/// A texture of one level, filtered and clamped, for the renderer's own passes. It is left bound
/// to unit 0. Its pixels are RGBA8 in packed rows; without them it is an opaque target.
GLuint makePlainTexture(Size size, const uint8_t* pixels);

/// The framebuffer's pixels, its row 0 first.
DecodedImage readPixels(GLuint framebuffer, Size size);

}  // namespace vantorel::gl
