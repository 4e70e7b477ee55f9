/*
 * Remembers the state last sent to OpenGL, in `sent` for the fixed stages and in `bound` for
 * objects, and makes a GL call only when the wanted value differs. The record is true for one
 * context, and only while nothing else changes that state: after a direct GL call, a needed change
 * could be taken for one already made. forgetBindings empties `bound` and leaves `sent`, as
 * deleting objects does not alter the fixed stages. clear and blit go through apply as well, so
 * they replace the pipeline of the draw before them.
 */
#include "client/platform/gl/pipeline.h"

#include <cstdlib>

#include "client/platform/gl/frame_counts.h"

namespace vantorel::gl {
namespace {

/// What was last sent to OpenGL, when that is known.
template <class T>
class Sent {
public:
    /// Whether `value` has to be sent.
    bool changeTo(const T& value) {
        // An empty optional equals no value, so the first call answers true even for OpenGL's own
        // default.
        if (last_ == value)
            return false;
        // Recorded before it is sent: a caller that gets true must make the GL call, or later
        // requests for this value will be skipped.
        last_ = value;
        return true;
    }

private:
    std::optional<T> last_;
};

/// A capability with its settings, which OpenGL keeps while the capability is off.
template <class Settings>
class Capability {
public:
    explicit constexpr Capability(GLenum name) : name_(name) {}

    /// Switches the capability; answers whether its settings have to be sent.
    bool changeTo(const std::optional<Settings>& settings) {
        if (on_.changeTo(settings.has_value()))
            (settings ? glEnable : glDisable)(name_);
        // Switching off leaves settings_ as it was. A depth test of GL_LESS that goes off and
        // comes back with GL_LESS therefore costs only the glEnable, with no second glDepthFunc.
        return settings && settings_.changeTo(*settings);
    }

private:
    GLenum name_;
    Sent<bool> on_;
    Sent<Settings> settings_;
};

struct SentPipeline {
    Capability<Pipeline::Blend> blend{GL_BLEND};
    Capability<GLenum> depthTest{GL_DEPTH_TEST};
    Capability<GLenum> culledFace{GL_CULL_FACE};
    Capability<Pipeline::Stencil> stencil{GL_STENCIL_TEST};
    Capability<Pipeline::DepthBias> depthBias{GL_POLYGON_OFFSET_FILL};
    Capability<Box> scissor{GL_SCISSOR_TEST};
    Sent<uint32_t> colourMask;
    Sent<bool> depthMask;
    Sent<GLuint> stencilMask;
    Sent<Pipeline::DepthRange> depthRange;
    Sent<Box> viewport;
} sent;

struct VertexSource {
    VertexFormat format;
    GLuint buffer;
    size_t base;
    uint32_t stride;
    bool operator==(const VertexSource&) const = default;
};

struct SentBindings {
    Sent<GLuint> program, drawFramebuffer, readFramebuffer, vertexBuffer, indexBuffer;
    Sent<uint32_t> activeUnit;
    // Indexed by unit without a check, so a unit must be below textureUnitCount.
    std::array<Sent<GLuint>, textureUnitCount> textures, samplers;
    Sent<VertexSource> vertices;
    std::array<Sent<bool>, VertexFormat::slotCount> attributeEnabled;
} bound;

void send(const Pipeline::Blend& blend) {
    glBlendFuncSeparate(blend.sourceColour, blend.destinationColour, blend.sourceAlpha,
                        blend.destinationAlpha);
    glBlendEquationSeparate(blend.colourOperation, blend.alphaOperation);
    const D3DCOLORVALUE constant = colourValue(blend.constant);
    glBlendColor(constant.r, constant.g, constant.b, constant.a);
}

void send(const Pipeline::Stencil& stencil) {
    glStencilFunc(stencil.test, stencil.reference, stencil.mask);
    glStencilOp(stencil.onFail, stencil.onDepthFail, stencil.onPass);
}

void sendColourMask(uint32_t mask) {
    const auto has = [mask](uint32_t channel) -> GLboolean { return (mask & channel) != 0; };
    glColorMask(has(D3DCOLORWRITEENABLE_RED), has(D3DCOLORWRITEENABLE_GREEN), has(D3DCOLORWRITEENABLE_BLUE),
                has(D3DCOLORWRITEENABLE_ALPHA));
}

void enableAttribute(GLuint slot, bool enabled) {
    if (!bound.attributeEnabled[slot].changeTo(enabled))
        return;
    if (enabled) {
        glEnableVertexAttribArray(slot);
    } else {
        glDisableVertexAttribArray(slot);
        // A slot that is off gives every vertex this constant, so a shader that still reads the
        // attribute gets (0, 0, 0, 1) and not a value left from before.
        glVertexAttrib4f(slot, 0, 0, 0, 1);
    }
}

}  // namespace

// Sets all the fixed stages, not only those the caller names: a member left out takes its default,
// which switches its stage off or opens its mask. The optionals are dereferenced only after
// changeTo answers true, which it does only when they hold a value.
void apply(const Pipeline& to) {
    if (sent.blend.changeTo(to.blend))
        send(*to.blend);
    if (sent.depthTest.changeTo(to.depthTest))
        glDepthFunc(*to.depthTest);
    if (sent.culledFace.changeTo(to.culledFace))
        glCullFace(*to.culledFace);
    if (sent.stencil.changeTo(to.stencil))
        send(*to.stencil);
    if (sent.depthBias.changeTo(to.depthBias))
        glPolygonOffset(to.depthBias->slope, to.depthBias->units);
    if (sent.scissor.changeTo(to.scissor))
        glScissor(to.scissor->x, to.scissor->y, to.scissor->width, to.scissor->height);
    if (sent.colourMask.changeTo(to.colourMask))
        sendColourMask(to.colourMask);
    if (sent.depthMask.changeTo(to.depthMask))
        glDepthMask(to.depthMask);
    if (sent.stencilMask.changeTo(to.stencilMask))
        glStencilMask(to.stencilMask);
    if (sent.depthRange.changeTo(to.depthRange))
        glDepthRangef(to.depthRange.nearest, to.depthRange.farthest);
}

void setViewport(const Box& viewport) {
    if (sent.viewport.changeTo(viewport))
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void useProgram(GLuint program) {
    if (bound.program.changeTo(program)) {
        glUseProgram(program);
        ++counting.programSwitches;
    }
}

void bindDrawFramebuffer(GLuint framebuffer) {
    if (bound.drawFramebuffer.changeTo(framebuffer)) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // Counts the binds that reach the driver, so the first one after forgetBindings counts
        // even if the framebuffer is the same.
        ++counting.targetSwitches;
    }
}

void bindReadFramebuffer(GLuint framebuffer) {
    if (bound.readFramebuffer.changeTo(framebuffer))
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void bindTexture(uint32_t unit, GLuint texture) {
    // glBindTexture acts on the active unit, so the unit has to be switched first.
    if (bound.activeUnit.changeTo(unit))
        glActiveTexture(GL_TEXTURE0 + unit);
    if (bound.textures[unit].changeTo(texture))
        glBindTexture(GL_TEXTURE_2D, texture);
}

void bindSampler(uint32_t unit, GLuint sampler) {
    // glBindSampler is told its unit, so the active one does not matter here.
    if (bound.samplers[unit].changeTo(sampler))
        glBindSampler(unit, sampler);
}

void bindBuffer(GLenum target, GLuint buffer) {
    // Any target but GL_ARRAY_BUFFER is recorded as the index buffer, so only
    // GL_ELEMENT_ARRAY_BUFFER may be passed besides it.
    if ((target == GL_ARRAY_BUFFER ? bound.vertexBuffer : bound.indexBuffer).changeTo(buffer))
        glBindBuffer(target, buffer);
}

void bindVertices(const VertexFormat& format, GLuint buffer, size_t base, uint32_t stride) {
    if (!bound.vertices.changeTo({format, buffer, base, stride}))
        return;
    // glVertexAttribPointer takes the buffer that is bound at that moment, so this comes before
    // the loop. It is also why the buffer is part of VertexSource: the same layout in another
    // buffer needs its pointers set again.
    bindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint slot = 0; slot < VertexFormat::slotCount; ++slot) {
        const Attribute& attribute = format.attributes[slot];
        enableAttribute(slot, attribute.present());
        // With a buffer bound, the pointer argument is a byte offset into it: base 4096 and
        // attribute offset 12 give 4108.
        if (attribute.present())
            glVertexAttribPointer(
                slot, attribute.components, attribute.type, attribute.normalised,
                static_cast<GLsizei>(stride),
                reinterpret_cast<const void*>(base + static_cast<size_t>(attribute.offset)));
    }
}

void forgetBindings() {
    // OpenGL may give a deleted texture's name, say 7, to a new one. With the old record kept,
    // binding the new 7 would look already done and be skipped.
    bound = {};
}

void clear(std::optional<Box> area, GLbitfield buffers, D3DCOLOR colour, float depth) {
    // glClear obeys the scissor and the write masks. The defaults open every mask, as a depth mask
    // left off by the last draw would keep the depth buffer from being cleared.
    apply({.scissor = area});
    const D3DCOLORVALUE value = colourValue(colour);
    glClearColor(value.r, value.g, value.b, value.a);
    glClearDepthf(depth);
    glClear(buffers);
}

void blit(GLuint source, Size sourceSize, GLuint destination, const Box& area) {
    // Switches the scissor off, which would otherwise crop the copy.
    apply({});
    bindReadFramebuffer(source);
    bindDrawFramebuffer(destination);
    // Filtering an unscaled copy changes no pixel, but costs a software renderer dearly.
    const bool scaled = sourceSize != Size{area.width, std::abs(area.height)};
    // A 640 x 480 source with the area {0, 480, 640, -480} is written from y 480 down to 0, which
    // turns it over; by its absolute height it still counts as unscaled and gets GL_NEAREST.
    glBlitFramebuffer(0, 0, sourceSize.width, sourceSize.height, area.x, area.y, area.x + area.width,
                      area.y + area.height, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
}

}  // namespace vantorel::gl
