/*
 * Builds the GLSL text of a vertex shader from a program key by joining fixed fragments with
 * generated statements. One route reproduces the fixed-function pipeline: transform, lighting, fog
 * and texture coordinates. The other draws an effect's rigid or skinned geometry. The fragments
 * share local variables by name, such as view, normal, clip, diffuse and specular, so each one
 * relies on those before it having declared or filled them. Choices that the key settles are made
 * while the text is built, which spares the shader branches on them.
 */
#include "client/platform/gl/shader_text.h"

namespace vantorel::gl {
namespace {

using std::string;

// The array sizes are written as plain numbers inside the shader strings, so a change to either
// constant has to be made there too.
static_assert(d3d::boneCount == 29 && d3d::lightCount == 8, "the shaders state these sizes");

// The locations follow the order of VertexFormat::Slot, and the array lengths match what setLights
// uploads. Colours arrive with their bytes in blue, green, red, alpha order.
constexpr const char* fixedFunctionInputs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in vec4 aTexture0;
layout(location = 5) in vec4 aTexture1;
layout(location = 6) in vec4 aTexture2;
layout(location = 7) in vec4 aTexture3;
uniform mat4 uWorldView, uProjection, uNormalMatrix;
uniform vec4 uPixel, uGroup;
uniform vec4 uFogParameters;
uniform vec4 uAmbient, uMaterialDiffuse, uMaterialAmbient, uMaterialSpecular, uMaterialEmissive;
uniform float uMaterialPower;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec3 uLightPosition[8], uLightDirection[8];
uniform vec4 uLightDiffuse[8], uLightSpecular[8], uLightAmbient[8], uLightAttenuation[8];
uniform vec3 uLightSpot[8];
)";

// Uses the same location numbers as the fixed-function inputs, so one vertex format serves both;
// normals and vertex colours are not read.
constexpr const char* effectInputs = R"(#version 300 es
precision highp float;
layout(location = 0) in vec4 aPosition;
layout(location = 4) in vec4 aTexture0;
layout(location = 5) in vec4 aTexture1;
layout(location = 6) in vec4 aTexture2;
uniform mat4 uEffectWorld, uEffectWorldViewProjection;
uniform mat4 uBones[29];
uniform float uEffectAlpha;
uniform vec4 uPixel, uFogParameters;
)";

constexpr const char* outputs = "out vec4 vDiffuse, vSpecular;\nout float vFog;\n";

// Both ways to a position keep Direct3D's rules: pixel centres lie on whole coordinates, row 0 is
// the top, and depth runs from 0 to 1.

constexpr const char* positionFromScreen = R"(    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
    gl_Position = vec4((aPosition.x * uGroup.x + uGroup.z + 0.5 + uPixel.z) * uPixel.x * 2.0 - 1.0, (aPosition.y * uGroup.y + uGroup.w + 0.5) * uPixel.y * 2.0 - 1.0, aPosition.z * 2.0 - 1.0, 1.0) * w;
)";

// Needs `clip` to be declared before it. Depth from 0 to w is stretched to OpenGL's -w to w: z = 0
// gives -w and z = w gives w. Negating y puts row 0 of the picture at row 0 of the framebuffer.
constexpr const char* positionFromClip =
    R"(    gl_Position = vec4(clip.x + clip.w * uPixel.x, -clip.y + clip.w * uPixel.y, clip.z * 2.0 - clip.w, clip.w);
)";

// Leaves the view-space position in `view`, which lighting, fog and generated coordinates read
// later.
constexpr const char* transformToClip = R"(    vec4 eye = uWorldView * vec4(aPosition.xyz, 1.0);
    view = eye.xyz;
    vec4 clip = uProjection * eye;
)";

constexpr const char* rigidToClip = R"(    vec4 clip = uEffectWorldViewProjection * (uEffectWorld * position);
)";

// Coordinate set 1 holds four weights and set 2 their bones.
constexpr const char* skinToClip = R"(    vec3 skinned = vec3(0.0);
    for (int i = 0; i < 4; ++i)
        skinned += (uBones[int(aTexture2[i])] * position).xyz * aTexture1[i];
    vec4 clip = uEffectWorldViewProjection * vec4((uEffectWorld * vec4(skinned, 1.0)).xyz, 1.0);
)";

// One weight slot, '$' standing for it.
constexpr const char* weighedBone =
    R"(    skinned += (uBones[int(aTexture2[$])] * position).xyz * aTexture1[$];
)";
// Closes the unrolled form with the same last step as the loop in skinToClip, so both leave `clip`
// for what follows.
constexpr const char* skinnedToClip =
    R"(    vec4 clip = uEffectWorldViewProjection * vec4((uEffectWorld * vec4(skinned, 1.0)).xyz, 1.0);
)";

/// A slot that no vertex of the draw weighs on adds nothing, so it is left out when some are: the sum of
/// the others is the same to the bit, for less work a vertex.
string skinning(uint8_t weightSlots) {
    constexpr uint8_t allSlots = 0xf;
    // A mask of 0 names no slot, so it takes the full loop as well; unrolling it would put every
    // vertex at the origin before the transform.
    if (weightSlots == 0 || weightSlots == allSlots)
        return skinToClip;
    string text = "    vec3 skinned = vec3(0.0);\n";
    // A mask of 3 writes two statements, for slots 0 and 1, and no loop.
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (weightSlots & (1u << slot))
            text += forStage(weighedBone, slot);
    return text + skinnedToClip;
}

// Type 3 is directional and 2 is a spot; `l` points from the surface to the light. Factors of 1, 0
// and 0.01 at distance 10 give 1 / (1 + 0 + 1) = 0.5. Ambient is added before the facing test, so
// surfaces turned away still receive it. The text ends inside two open blocks, which lightLoopEnd
// must close.
constexpr const char* lightLoopStart =
    R"(    vec3 sumAmbient = vec3(0.0), sumDiffuse = vec3(0.0), sumSpecular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i)
    {
        vec3 l;
        float attenuation = 1.0;
        if (uLightType[i] == 3)
            l = -uLightDirection[i];
        else
        {
            vec3 d = uLightPosition[i] - view;
            float distance = length(d);
            if (distance > uLightAttenuation[i].w)
                continue;
            l = d / max(distance, 1e-6);
            attenuation = 1.0 / max(uLightAttenuation[i].x + uLightAttenuation[i].y * distance + uLightAttenuation[i].z * distance * distance, 1e-6);
            if (uLightType[i] == 2)
            {
                float rho = dot(-l, normalize(uLightDirection[i]));
                if (rho <= uLightSpot[i].y)
                    attenuation = 0.0;
                else if (rho < uLightSpot[i].x)
                    attenuation *= pow((rho - uLightSpot[i].y) / max(uLightSpot[i].x - uLightSpot[i].y, 1e-6), uLightSpot[i].z);
            }
        }
        sumAmbient += uLightAmbient[i].rgb * attenuation;
        float nl = dot(normal, l);
        if (nl > 0.0)
        {
            sumDiffuse += uLightDiffuse[i].rgb * nl * attenuation;
)";

// Belongs inside the facing test, so a light behind the surface gives no highlight. It reads `h`,
// which lighting() declares just before it.
constexpr const char* highlight =
    R"(            sumSpecular += uLightSpecular[i].rgb * pow(max(dot(normal, h), 0.0), uMaterialPower) * attenuation;
)";

// The specular alpha is the vertex's fog factor, so it outlives lighting.
constexpr const char* lightLoopEnd = R"(        }
    }
    diffuse = vec4(clamp(me.rgb + ma.rgb * (uAmbient.rgb + sumAmbient) + md.rgb * sumDiffuse, 0.0, 1.0), md.a);
    specular = vec4(clamp(ms.rgb * sumSpecular, 0.0, 1.0), specular.a);
)";

string statement(const string& target, const string& value) {
    return "    " + target + " = " + value + ";\n";
}

// Pretransformed vertices skip the matrices, so `view` and `normal` keep the zeros they were
// declared with. Otherwise the normal keeps any scale of the world-view matrix unless the key asks
// for normalising, and that scale then affects brightness.
string position(const ProgramKey& key) {
    if (key.pretransformed)
        return positionFromScreen;
    string text = string(transformToClip) + positionFromClip;
    if (key.hasNormal)
        text += statement("normal", "(uNormalMatrix * vec4(aNormal, 0.0)).xyz");
    if (key.hasNormal && key.normalizeNormals)
        text += statement("normal", "normalize(normal)");
    return text;
}

string lighting(const ProgramKey& key) {
    // A vertex colour is used only if colour vertices are on, the source names it and the format
    // has it. A source of COLOR1 without a diffuse attribute falls back to the material, since the
    // missing attribute holds no colour of the vertex.
    const auto colour = [&key](uint8_t source, const char* material) {
        if (key.colorVertex && source == D3DMCS_COLOR1 && key.hasDiffuse)
            return "aDiffuse.bgra";
        if (key.colorVertex && source == D3DMCS_COLOR2 && key.hasSpecular)
            return "aSpecular.bgra";
        return material;
    };
    string text = statement("vec4 md", colour(key.diffuseSource, "uMaterialDiffuse")) +
                  statement("vec4 ma", colour(key.ambientSource, "uMaterialAmbient")) +
                  statement("vec4 ms", colour(key.specularSource, "uMaterialSpecular")) +
                  statement("vec4 me", colour(key.emissiveSource, "uMaterialEmissive")) + lightLoopStart;
    // Without a local viewer the direction to the eye is the constant -z, as the view looks along
    // +z. This saves a normalise for each light.
    if (key.specularEnable) {
        const string viewer = key.localViewer ? "normalize(-view)" : "vec3(0.0, 0.0, -1.0)";
        text += "            vec3 h = normalize(l + " + viewer + ");\n" + highlight;
    }
    return text + lightLoopEnd;
}

/// The fog factor from `depth`, 1 being no fog.
string fogFrom(uint8_t fogMode, const string& depth) {
    // With start 10, end 50 and depth 20 the factor is (50 - 20) / 40 = 0.75. The lower bound on
    // the divisor covers a start equal to the end.
    if (fogMode == D3DFOG_LINEAR)
        return "clamp((uFogParameters.y - " + depth +
               ") / max(uFogParameters.y - uFogParameters.x, 1e-6), 0.0, 1.0)";
    if (fogMode == D3DFOG_EXP)
        return "clamp(exp(-uFogParameters.z * " + depth + "), 0.0, 1.0)";
    // Modes other than linear and EXP end here with the squared form. At density 0.5 and depth 4
    // it gives exp(-4), about 0.018, where EXP gives exp(-2), about 0.135.
    return "clamp(exp(-pow(uFogParameters.z * " + depth + ", 2.0)), 0.0, 1.0)";
}

string fixedFunctionFog(const ProgramKey& key) {
    // Tested first, so it holds for pretransformed vertices too, which have no view depth to
    // compute fog from.
    if (key.fogFromSpecular)
        return statement("vFog", "specular.a");
    if (key.fogMode == D3DFOG_NONE || key.pretransformed)
        return statement("vFog", "1.0");
    return statement("float depth", key.rangeFog ? "length(view)" : "abs(view.z)") +
           statement("vFog", fogFrom(key.fogMode, "depth"));
}

string effectFog(const ProgramKey& key) {
    // Fog modes run from 0 for none to 3 for linear; a larger value is treated as no fog.
    if (key.fogMode == D3DFOG_NONE || key.fogMode > D3DFOG_LINEAR)
        return statement("vFog", "1.0");
    return statement("vFog", fogFrom(key.fogMode, "clip.w"));
}

/// A set is widened with a 1 after its last component, which is what texture transforms expect.
string passedCoordinate(const ProgramKey& key, uint32_t set) {
    // Indexed by the number of components the set has. Two components give (x, y, 1, 0), so the
    // third row of a texture matrix acts as the translation. A set beyond the key's table uses
    // entry 0.
    constexpr const char* widened[] = {"vec4(0.0, 0.0, 1.0, 0.0)", "vec4(aTexture$.x, 1.0, 0.0, 0.0)",
                                       "vec4(aTexture$.xy, 1.0, 0.0)", "vec4(aTexture$.xyz, 1.0)",
                                       "aTexture$"};
    return forStage(widened[set < key.texCoordSize.size() ? key.texCoordSize[set] : 0], set);
}

string coordinate(const ProgramKey& key, const StageKey& stage) {
    // The key keeps the generation mode without its low 16 bits, so it is shifted back to match
    // Direct3D's constants: 1 becomes 0x10000, the camera-space normal. Modes not listed pass a
    // vertex set through.
    switch (uint32_t{stage.texCoordGen} << 16) {
    case D3DTSS_TCI_CAMERASPACENORMAL: return "vec4(normal, 1.0)";
    case D3DTSS_TCI_CAMERASPACEPOSITION: return "vec4(view, 1.0)";
    case D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR: return "vec4(reflect(normalize(view), normal), 1.0)";
    case D3DTSS_TCI_SPHEREMAP: return "vec4(reflect(normalize(view), normal).xy * 0.5 + 0.5, 1.0, 1.0)";
    default: return passedCoordinate(key, stage.texCoordIndex);
    }
}

string stageOutputs(const ProgramKey& key) {
    string text = forEveryStage(key, "out vec4 vTexture$;\n");
    // A run of quads carries each quad's texture rectangle with its corners.
    if (key.quadRun)
        text += "flat out vec4 vUvClamp;\n";
    return text;
}

string fixedFunctionShader(const ProgramKey& key) {
    string text = fixedFunctionInputs + forEveryStage(key, "uniform mat4 uTextureMatrix$;\n") + outputs +
                  stageOutputs(key) + "void main()\n{\n";
    // These locals come first because the position and lighting fragments assign to them without
    // declaring them.
    text += statement("vec4 diffuse", key.hasDiffuse ? "aDiffuse.bgra" : "vec4(1.0)");
    text += statement("vec4 specular", key.hasSpecular ? "aSpecular.bgra" : "vec4(0.0)");
    text += "    vec3 view = vec3(0.0), normal = vec3(0.0);\n";
    // Has to precede lighting, which reads `view` and `normal`.
    text += position(key);
    if (key.lighting)
        text += lighting(key);
    // Written after lighting, so that the lit colours replace the vertex colours where lighting is
    // on.
    text += statement("vDiffuse", "diffuse") + statement("vSpecular", "specular");
    text += fixedFunctionFog(key);
    for (uint32_t index = 0; index < key.stageCount; ++index) {
        const StageKey& stage = key.stages[index];
        const string transform = stage.transformCount ? "uTextureMatrix$ * " : "";
        // The set number is already filled in by coordinate(), so this pass replaces only the
        // remaining marks with the stage. Stage 1 reading set 0 becomes vTexture1 =
        // uTextureMatrix1 * a vector from aTexture0.
        text += forStage(statement("vTexture$", transform + coordinate(key, stage)), index);
    }
    if (key.quadRun)
        text += statement("vUvClamp", "aTexture1");
    return text + "}\n";
}

// The order is fixed by the locals: `position` is read by the skinned or rigid step, which
// declares `clip`, and both the final position and the fog read that. Each stage receives
// coordinate set 0, and the colour is white with the effect's alpha.
string effectShader(const ProgramKey& key) {
    return effectInputs + string(outputs) + stageOutputs(key) + "void main()\n{\n" +
           statement("vec4 position", "vec4(aPosition.xyz, 1.0)") +
           (key.effectMode == d3d::Technique::Skinned ? skinning(key.weightSlots) : rigidToClip) +
           positionFromClip + statement("vDiffuse", "vec4(1.0, 1.0, 1.0, uEffectAlpha)") +
           statement("vSpecular", "vec4(0.0)") + effectFog(key) +
           forEveryStage(key, statement("vTexture$", "vec4(aTexture0.xy, 0.0, 1.0)")) + "}\n";
}

}  // namespace

// An effect whose technique is None takes the fixed-function route, matching the transforms that
// setUniforms uploads for it.
string vertexShaderText(const ProgramKey& key) {
    return key.effectMode == d3d::Technique::None ? fixedFunctionShader(key) : effectShader(key);
}

}  // namespace vantorel::gl
