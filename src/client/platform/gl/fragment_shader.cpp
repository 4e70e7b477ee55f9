/*
 * Writes the GLSL ES text of a fragment shader that does the work of Direct3D's texture stages,
 * specular add, alpha test and fog for one ProgramKey. The declarations come first, then the
 * helper functions that the key needs, then main. Each stage adds a block that reads and writes
 * the running colours `current` and `temp`, so the blocks must stand in stage order. The
 * expressions are put together with '$' in them, and stageText has the stage's number filled in at
 * the end.
 */
#include "client/platform/gl/shader_text.h"

namespace vantorel::gl {
namespace {

using std::string;

// GLSL takes the #version line only at the very start of the text, so this piece goes first and
// has no line break before it.
constexpr const char* inputs = R"(#version 300 es
precision highp float;
in vec4 vDiffuse, vSpecular;
in float vFog;
uniform vec4 uTextureFactor, uFogColour;
uniform float uAlphaRef;
)";

constexpr const char* stageInputs = R"(in vec4 vTexture$;
uniform sampler2D uTexture$;
uniform vec4 uConstant$;
)";

// Stops half a texel inside the quad's texture rectangle, so that a sprite never shows its
// neighbours in the texture.
constexpr const char* inQuad = R"(uniform vec4 uUvClamp;
vec2 inQuad(sampler2D s, vec2 uv)
{
    vec2 inset = 0.5 / vec2(textureSize(s, 0));
    vec2 lo = min(uUvClamp.xy + inset, uUvClamp.zw), hi = max(uUvClamp.zw - inset, lo);
    return clamp(uv, lo, hi);
}
)";

// A run of quads brings each quad's rectangle with its corners.
constexpr const char* inQuadOfRun = R"(flat in vec4 vUvClamp;
vec2 inQuad(sampler2D s, vec2 uv)
{
    vec2 inset = 0.5 / vec2(textureSize(s, 0));
    vec2 lo = min(vUvClamp.xy + inset, vUvClamp.zw), hi = max(vUvClamp.zw - inset, lo);
    return clamp(uv, lo, hi);
}
)";

// A Catmull-Rom filter made of nine bilinear taps, for a magnified texture.
constexpr const char* sharpSample = R"(vec4 sharpSample(sampler2D s, vec2 uv)
{
    vec2 size = vec2(textureSize(s, 0)), p = uv * size, d = fwidth(p);
    if (max(d.x, d.y) > 0.95)
        return texture(s, inQuad(s, uv));
    vec2 c = floor(p - 0.5) + 0.5, f = p - c;
    vec2 w0 = f * (-0.5 + f * (1.0 - 0.5 * f)), w1 = 1.0 + f * f * (-2.5 + 1.5 * f);
    vec2 w2 = f * (0.5 + f * (2.0 - 1.5 * f)), w3 = f * f * (-0.5 + 0.5 * f), w12 = w1 + w2;
    vec2 t0 = inQuad(s, (c - 1.0) / size), t3 = inQuad(s, (c + 2.0) / size), t12 = inQuad(s, (c + w2 / w12) / size);
    vec4 r = (texture(s, vec2(t0.x, t0.y)) * w0.x + texture(s, vec2(t12.x, t0.y)) * w12.x +
              texture(s, vec2(t3.x, t0.y)) * w3.x) * w0.y +
             (texture(s, vec2(t0.x, t12.y)) * w0.x + texture(s, vec2(t12.x, t12.y)) * w12.x +
              texture(s, vec2(t3.x, t12.y)) * w3.x) * w12.y +
             (texture(s, vec2(t0.x, t3.y)) * w0.x + texture(s, vec2(t12.x, t3.y)) * w12.x +
              texture(s, vec2(t3.x, t3.y)) * w3.x) * w3.y;
    return clamp(r, 0.0, 1.0);
}
)";

// `current` starts as the diffuse colour, so a key with no stages draws the plain vertex colour.
constexpr const char* mainStart = R"(out vec4 fragColour;
void main()
{
    vec4 diffuse = vDiffuse, specular = vSpecular, current = diffuse, temp = vec4(0.0);
)";

// In the expressions below '$' stands for the stage's number.

string argument(uint8_t selector) {
    // In the order of Direct3D's D3DTA values, 0 for diffuse to 6 for the constant. The flags are
    // multiples of 8, so the remainder by the table's eight entries drops them: 0x12, a
    // complemented texture, gives 2 and becomes "(1.0 - t$)".
    constexpr const char* sources[] = {"diffuse",  "current", "t$",         "uTextureFactor",
                                       "specular", "temp",    "uConstant$", "current"};
    string text = sources[selector % std::size(sources)];
    if (selector & D3DTA_ALPHAREPLICATE)
        text = "vec4(" + text + ".a)";
    if (selector & D3DTA_COMPLEMENT)
        text = "(1.0 - " + text + ")";
    // The text has to stay a name, a call or a bracketed term, since operation() appends ".a" and
    // ".rgb" to it.
    return text;
}

/// A stage's colour or alpha operation with its arguments 0, 1 and 2.
string operation(uint8_t op, std::array<uint8_t, 3> arguments) {
    string a0 = argument(arguments[0]), a1 = argument(arguments[1]), a2 = argument(arguments[2]);
    // The weight is the share of argument 1: at 1.0 the result is a1, at 0.0 it is a2.
    const auto blend = [&](const string& weight) { return "mix(" + a2 + ", " + a1 + ", " + weight + ")"; };
    // For operations that work on the colour alone; alpha passes through from argument 1.
    const auto colourOnly = [&](const string& colour) { return "vec4(" + colour + ", " + a1 + ".a)"; };

    // The sums and products come back without outer brackets, which works because stageText sets
    // them as an argument of clamp().
    switch (op) {
    case D3DTOP_SELECTARG2: return a2;
    case D3DTOP_MODULATE: return a1 + " * " + a2;
    case D3DTOP_MODULATE2X: return a1 + " * " + a2 + " * 2.0";
    case D3DTOP_MODULATE4X: return a1 + " * " + a2 + " * 4.0";
    case D3DTOP_ADD: return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED: return a1 + " + " + a2 + " - 0.5";
    case D3DTOP_ADDSIGNED2X: return "(" + a1 + " + " + a2 + " - 0.5) * 2.0";
    case D3DTOP_SUBTRACT: return a1 + " - " + a2;
    case D3DTOP_ADDSMOOTH: return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    case D3DTOP_BLENDDIFFUSEALPHA: return blend("diffuse.a");
    case D3DTOP_BLENDTEXTUREALPHA: return blend("t$.a");
    case D3DTOP_BLENDFACTORALPHA: return blend("uTextureFactor.a");
    case D3DTOP_BLENDTEXTUREALPHAPM: return a1 + " + " + a2 + " * (1.0 - t$.a)";
    case D3DTOP_BLENDCURRENTALPHA: return blend("current.a");
    case D3DTOP_MODULATEALPHA_ADDCOLOR: return colourOnly(a1 + ".rgb + " + a1 + ".a * " + a2 + ".rgb");
    case D3DTOP_MODULATECOLOR_ADDALPHA: return colourOnly(a1 + ".rgb * " + a2 + ".rgb + " + a1 + ".a");
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
        return colourOnly("(1.0 - " + a1 + ".a) * " + a2 + ".rgb + " + a1 + ".rgb");
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
        return colourOnly("(1.0 - " + a1 + ".rgb) * " + a2 + ".rgb + " + a1 + ".a");
    case D3DTOP_DOTPRODUCT3:
        // Colours hold directions packed into 0 to 1, so each channel is first spread to -1 to 1:
        // 0.5 becomes 0 and 1.0 becomes 1. The one product fills all four channels.
        return "vec4(clamp(dot((" + a1 + ".rgb - 0.5) * 2.0, (" + a2 + ".rgb - 0.5) * 2.0), 0.0, 1.0))";
    case D3DTOP_MULTIPLYADD: return a0 + " + " + a1 + " * " + a2;
    case D3DTOP_LERP: return blend(a0);
    default: return a1;  // Selecting it, and the bump and premodulate operations, which are not emulated.
    }
}

string texel(const ProgramKey& key, uint32_t index) {
    const StageKey& stage = key.stages[index];
    // White leaves the other argument of a modulate unchanged.
    if (!stage.hasTexture)
        return "vec4(1.0)";
    // Tested first, so a projected stage 0 is neither sharpened nor held inside its quad.
    // textureProj divides by the last component it is given: the third coordinate for a count of
    // three, otherwise the fourth.
    if (stage.projected)
        return stage.transformCount == D3DTTFF_COUNT3 ? "textureProj(uTexture$, vTexture$.xyz)"
                                                      : "textureProj(uTexture$, vTexture$.xyw)";
    // sharpSample calls inQuad itself, and falls back to one plain sample where neighbouring
    // pixels lie more than about 0.95 texels apart.
    if (index == 0 && key.sharpSampling)
        return "sharpSample(uTexture0, vTexture0.xy)";
    if (index == 0 && key.clampsToQuad())
        return "texture(uTexture0, inQuad(uTexture0, vTexture0.xy))";
    return "texture(uTexture$, vTexture$.xy)";
}

string stageText(const ProgramKey& key, uint32_t index) {
    const StageKey& stage = key.stages[index];
    const string destination = stage.result == D3DTA_TEMP ? "temp" : "current";
    // `t$` stands outside the braces under a numbered name, while `c` and `a` are local to the
    // block so that every stage can reuse them.
    string text = "    vec4 t$ = " + texel(key, index) + ";\n    {\n";
    // Each stage's result is clamped before the next one reads it: 0.75 + 0.75 goes on as 1.0, not
    // 1.5. Colour and alpha are both worked out before the destination is written, so both see
    // `current` as it entered the stage.
    text += "        vec4 c = clamp(" +
            operation(stage.colorOp, {stage.colorArg0, stage.colorArg1, stage.colorArg2}) + ", 0.0, 1.0);\n";
    if (stage.alphaOp == D3DTOP_DISABLE)
        text += "        " + destination + " = vec4(c.rgb, current.a);\n";
    else
        text += "        vec4 a = clamp(" +
                operation(stage.alphaOp, {stage.alphaArg0, stage.alphaArg1, stage.alphaArg2}) +
                ", 0.0, 1.0);\n        " + destination + " = vec4(c.rgb, a.a);\n";
    return forStage(text + "    }\n", index);
}

/// Compares in the 0 to 255 steps of D3DRS_ALPHAREF.
string alphaTest(uint8_t function) {
    // The table below starts at D3DCMP_LESS, so this value would index before it.
    if (function == D3DCMP_NEVER)
        return "    discard;\n";
    // Takes the functions from LESS to GREATEREQUAL, and fragmentShaderText keeps 0 and ALWAYS
    // away. GREATEREQUAL is 7 and LESS is 2, so it picks entry 5, ">=". Alpha is rounded to a
    // whole step first, which lets "==" match: 0.5 becomes floor(128.0), 128.
    constexpr const char* comparisons[] = {"<", "==", "<=", ">", "!=", ">="};
    return string("    if (!(floor(current.a * 255.0 + 0.5) ") + comparisons[function - D3DCMP_LESS] +
           " uAlphaRef))\n        discard;\n";
}

}  // namespace

string fragmentShaderText(const ProgramKey& key) {
    string text = inputs + forEveryStage(key, stageInputs);
    // Has to come before sharpSample, which calls inQuad: GLSL wants a function declared before
    // its use. A key with sharpSampling therefore needs clampsToQuad() to hold as well.
    if (key.clampsToQuad())
        text += key.quadRun ? inQuadOfRun : inQuad;
    if (key.sharpSampling)
        text += sharpSample;

    text += mainStart;
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
        text += stageText(key, stage);
    if (key.specularEnable)
        text += "    current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
    if (key.alphaFunc != 0 && key.alphaFunc != D3DCMP_ALWAYS)
        text += alphaTest(key.alphaFunc);
    // Fog comes last, over the specular light too, and leaves alpha alone. A vFog of 1 keeps the
    // colour and 0 gives pure fog.
    if (key.fogMode != D3DFOG_NONE)
        text += "    current.rgb = mix(uFogColour.rgb, current.rgb, vFog);\n";
    return text + "    fragColour = current;\n}\n";
}

}  // namespace vantorel::gl
