/*
 * Draws two things into the window's own framebuffer: a dimmed, blurred copy of the picture over
 * the whole window, and the touch buttons with their arrows or labels. Each has a pass object that
 * passOf builds on first use and a function's static then keeps, so a GL context must be current
 * by that call. Both go through beginPass and drawQuad, which need no vertex buffer, and both
 * sample texture unit 0.
 */
#include "client/platform/gl/overlay.h"

#include <map>
#include <optional>

#include "client/host/log.h"
#include "client/platform/d3d/typeface.h"
#include "client/platform/gl/objects.h"
#include "client/platform/gl/program.h"
#include "client/platform/window/controls.h"

namespace vantorel::gl {
namespace {

/// A strip of four vertices over uRect; vLocal runs from -1 at its lower left to 1 at its upper right.
constexpr const char* quadShader = R"(#version 300 es
precision highp float;
uniform vec4 uRect;
out vec2 vLocal;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vLocal = corner * 2.0 - 1.0;
    gl_Position = vec4(uRect.xy + corner * uRect.zw, 0.0, 1.0);
}
)";

/// The whole window, with the picture turned upright.
constexpr const char* backdropVertexShader = R"(#version 300 es
precision highp float;
out vec2 vUv;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps 0.45 of each channel, so full white shows as 0.45 grey, and writes alpha 1 so that the
// window stays opaque.
constexpr const char* backdropShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uSource;
in vec2 vUv;
out vec4 fragColour;
void main()
{
    fragColour = vec4(texture(uSource, vUv).rgb * 0.45, 1.0);
}
)";

constexpr const char* buttonShader = R"(#version 300 es
precision mediump float;
uniform float uPressed;
uniform int uIcon, uHasLabel;
uniform vec2 uLabelSize;
uniform sampler2D uLabel;
in vec2 vLocal;
out vec4 fragColour;

// Icons 1 to 4 point left, right, up and down.
float arrow(vec2 p)
{
    if (uIcon < 1 || uIcon > 4)
        return 0.0;
    vec2 q = uIcon == 1 ? -p : uIcon == 2 ? p : uIcon == 3 ? p.yx : -p.yx;
    return q.x >= -0.3 && abs(q.y) * 0.8 <= (0.5 - q.x) * 0.45 ? 1.0 : 0.0;
}

void main()
{
    float d = length(vLocal), edge = fwidth(d);
    float inside = 1.0 - smoothstep(1.0 - edge, 1.0, d);
    if (inside <= 0.0)
        discard;
    vec4 c = mix(vec4(0.05, 0.08, 0.16, 0.32), vec4(0.25, 0.55, 1.0, 0.55), uPressed);
    c = mix(c, vec4(1.0, 1.0, 1.0, 0.75), smoothstep(0.86 - edge, 0.86, d));

    float ink = arrow(vLocal);
    if (uHasLabel == 1)
    {
        vec2 t = vec2(vLocal.x, -vLocal.y) / uLabelSize * 0.5 + 0.5;
        if (t == clamp(t, 0.0, 1.0))
            ink = textureLod(uLabel, t, 0.0).a;
    }
    c = mix(c, vec4(1.0, 1.0, 1.0, 0.95), ink);
    fragColour = vec4(c.rgb, c.a * inside);
}
)";

/// Gets ready to draw quads into the window that sample unit 0.
void beginPass(GLuint program, Size window, const Pipeline& pipeline) {
    bindDrawFramebuffer(windowFramebuffer);
    setViewport({0, 0, window.width, window.height});
    apply(pipeline);
    useProgram(program);
    // The empty format turns every attribute off: both vertex shaders work out their corners from
    // gl_VertexID.
    bindVertices({}, 0, 0, 0);
    // With sampler 0 the texture's own filter and clamp apply; a sampler left on the unit by an
    // earlier draw would override them.
    bindSampler(0, 0);
}

void drawQuad() {
    // Ids 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), the zigzag that a strip needs to
    // fill a rectangle.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Members are initialised in the order they are declared, so the program must stay before the
// uniform looked up in it, and the texture before the framebuffer made from it.
struct Backdrop {
    /// Stretching so small a copy is what blurs it.
    static constexpr Size size{32, 24};

    explicit Backdrop(GLuint linked) : program(linked) {}

    GLuint program;
    Uniform<int32_t> source{program, "uSource"};
    GLuint texture = makePlainTexture(size, nullptr);  ///< GL_RGB8.
    GLuint framebuffer = makeFramebuffer(texture);
};

/// A program that does not link is built again the next time it is wanted.
template <class Pass>
Pass* passOf(std::optional<Pass>& pass, GLuint (*build)()) {
    // The optional is filled only with a linked program, so a pass that passOf returns can be
    // drawn with.
    if (!pass)
        if (const GLuint program = build(); isLinked(program))
            pass.emplace(program);
    return pass ? &*pass : nullptr;
}

/// Its shaders' failures are logged; a program that does not link is not.
GLuint compileOverlay() {
    return buildProgram(
        quadShader, buttonShader,
        [](const char* message, const char*) {
            constexpr size_t longestMessage = 1000;
            log("graphics: touch overlay shader: %s", std::string(message).substr(0, longestMessage).c_str());
        },
        LinkFailure::quiet);
}

/// Neither its shaders' failures nor its link are logged: the bars just stay black.
GLuint compileBackdrop() {
    return buildProgram(
        backdropVertexShader, backdropShader, [](const char*, const char*) {}, LinkFailure::quiet);
}

struct Overlay {
    explicit Overlay(GLuint linked) : program(linked) {}

    GLuint program;
    Uniform<Vec4> rect{program, "uRect"};
    Uniform<float> pressed{program, "uPressed"};
    Uniform<int32_t> icon{program, "uIcon"};
    Uniform<int32_t> label{program, "uLabel"};
    Uniform<int32_t> hasLabel{program, "uHasLabel"};
    Uniform<Vec2> labelSize{program, "uLabelSize"};
    Uniform<int32_t> bar{program, "uBar"};
};

struct Label {
    GLuint texture;
    Size size;
};

// Renders a text the first time it is asked for and keeps its texture in the map from then on.
// References into a std::map survive later insertions, so the result stays valid.
const Label& overlayLabel(std::string_view text) {
    constexpr int32_t height = 64;
    // std::less<> lets find take the string_view as it is, without building a string on each call.
    static std::map<std::string, Label, std::less<>> labels;
    if (const auto known = labels.find(text); known != labels.end())
        return known->second;

    const DecodedImage image = d3d::renderLine(text, height);
    const Size size{image.width, height};
    const Label label{makePlainTexture(size, image.pixels.data()), size};
    return labels.emplace(text, label).first->second;
}

/// As shares of the button's diameter: 0.34 of it high, or lower so that it is at most 0.7 of it wide.
Vec2 labelSize(Size label) {
    // A 64 x 64 label gives {0.34, 0.34}. One of 256 x 64 would be 1.36 wide, so it is scaled down
    // to {0.7, 0.175}, which keeps its proportions.
    constexpr float height = 0.34f, widest = 0.7f;
    const float width = height * static_cast<float>(label.width) / static_cast<float>(label.height);
    return width > widest ? Vec2{widest, height * widest / width} : Vec2{width, height};
}

}  // namespace

void drawBackdrop(GLuint framebuffer, Size picture, Size window) {
    static std::optional<Backdrop> made;
    Backdrop* backdrop = passOf(made, compileBackdrop);
    if (!backdrop)
        return;
    // The blit leaves the small framebuffer bound for drawing, so it has to come before beginPass,
    // which binds the window again.
    blit(framebuffer, picture, backdrop->framebuffer, {0, 0, Backdrop::size.width, Backdrop::size.height});
    beginPass(backdrop->program, window, {});
    bindTexture(0, backdrop->texture);
    backdrop->source.set(0);
    drawQuad();
}

void drawTouchOverlay(Size window, float density) {
    TouchButtonView buttons[maxTouchButtons];
    const int32_t count = vantorelTouchButtons(buttons, maxTouchButtons);
    // An empty window would make the divisions for `point` below divide by zero.
    if (count <= 0 || window.width <= 0 || window.height <= 0)
        return;
    static std::optional<Overlay> overlay;
    if (!passOf(overlay, compileOverlay))
        return;

    // The shader's colour is not multiplied by its alpha, so the blend does that. Alpha has its
    // own factors: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1, so an opaque window stays opaque.
    beginPass(
        overlay->program, window,
        {.blend = Pipeline::Blend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA}});
    overlay->label.set(0);
    overlay->bar.set(0);
    // The size of a window point where the window is 2 x 2.
    const Vec2 point{2 * density / static_cast<float>(window.width),
                     2 * density / static_cast<float>(window.height)};
    for (const TouchButtonView& button : std::span(buttons, static_cast<size_t>(count))) {
        // Button positions count down from the top left, clip space up from the lower left. In a
        // window of 800 x 600 at density 2, `point` is {0.005, 0.00667}; a button at (100, 240)
        // with radius 30 then starts at (-0.65, -0.8) and is 0.3 x 0.4 in size.
        overlay->rect.set({(button.x - button.radius) * point.x - 1, 1 - (button.y + button.radius) * point.y,
                           2 * button.radius * point.x, 2 * button.radius * point.y});
        overlay->pressed.set(button.pressed);
        overlay->icon.set(static_cast<int32_t>(button.icon));
        overlay->hasLabel.set(button.label != nullptr);
        if (button.label) {
            const Label& label = overlayLabel(button.label);
            // Needed for a new label too: the texture on unit 0 is otherwise whichever was made or
            // bound last.
            bindTexture(0, label.texture);
            overlay->labelSize.set(labelSize(label.size));
        }
        drawQuad();
    }
}

}  // namespace vantorel::gl
