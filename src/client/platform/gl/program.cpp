/*
 * Turns shader texts into linked GL programs and sends values to their uniforms. programOf() looks
 * a key up in a map that lives as long as the process; on a miss, the Program constructor has both
 * texts generated, compiled and linked, then finds the uniforms and ties the samplers to their
 * units. buildProgram() takes the same path for texts that the caller brings, without the map. A
 * failed compile or link still yields a program name, so a caller that must know asks isLinked().
 * All of it needs a current GL context.
 */
#include "client/platform/gl/program.h"

#include <map>

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/gl/pipeline.h"
#include "client/platform/gl/shader_text.h"

namespace vantorel::gl {
namespace {

// Includes the terminating zero; a longer message from the driver is cut off.
constexpr GLsizei messageSize = 4096;

void shaderSource(GLuint shader, std::string text) {
    // Only a text that begins with exactly this line is changed; others go to the driver as they
    // are. Precision qualifiers can stay, as desktop GLSL 3.30 accepts them without effect.
    constexpr std::string_view embedded = "#version 300 es";
    if (text.starts_with(embedded))
        text.replace(0, embedded.size(), "#version 330 core");
    const char* source = text.c_str();
    // GL copies the text during this call, so the local string may go afterwards.
    glShaderSource(shader, 1, &source, nullptr);
}

GLuint compiledShader(GLenum kind, const std::string& text, ShaderFailure describeFailure) {
    const GLuint shader = glCreateShader(kind);
    shaderSource(shader, text);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // A failure is only reported, with the text as it was before the version line was replaced.
    // The shader is returned either way, and the link then fails as well.
    if (!compiled) {
        char message[messageSize] = {};
        glGetShaderInfoLog(shader, messageSize, nullptr, message);
        describeFailure(message, text.c_str());
    }
    return shader;
}

/// Links the two shaders, compiled or not, and deletes them.
GLuint linkedProgram(GLuint vertexShader, GLuint fragmentShader,
                     LinkFailure linkFailure = LinkFailure::logged) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // With LinkFailure::quiet the status is not even asked for, which matters because the query
    // waits for the driver to finish linking. The caller can ask isLinked() when it needs the
    // answer.
    if (linkFailure == LinkFailure::logged && !isLinked(program)) {
        char message[messageSize] = {};
        glGetProgramInfoLog(program, messageSize, nullptr, message);
        log("graphics: program does not link: %s", message);
    }
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}

/// The fragment shader's text is written once the vertex shader is compiled.
GLuint programFor(const ProgramKey& key) {
    const GLuint vertexShader = compiledShader(GL_VERTEX_SHADER, vertexShaderText(key), logShaderFailure);
    const GLuint fragmentShader =
        compiledShader(GL_FRAGMENT_SHADER, fragmentShaderText(key), logShaderFailure);
    return linkedProgram(vertexShader, fragmentShader);
}

// The order has no meaning beyond finding equal keys. Every byte counts, padding included, so keys
// meant to be equal must match byte for byte, or a second program is built.
struct ByBytes {
    bool operator()(const ProgramKey& a, const ProgramKey& b) const {
        return std::memcmp(&a, &b, sizeof a) < 0;
    }
};

template <class T>
GLsizei countOf(std::span<const T> values) {
    // GL counts in elements, not floats: a span of four matrices gives 4, not 64.
    return static_cast<GLsizei>(values.size());
}

}  // namespace

void sendUniform(GLint location, std::span<const Matrix> values) {
    // Reading values[0] requires a span that is not empty, here and in the vector overloads below.
    // Their elements must also lie without gaps, since GL reads on from the first float.
    glUniformMatrix4fv(location, countOf(values), GL_FALSE, values[0].m[0]);
}

void sendUniform(GLint location, std::span<const D3DCOLORVALUE> values) {
    glUniform4fv(location, countOf(values), &values[0].r);
}

void sendUniform(GLint location, std::span<const Vec4> values) {
    glUniform4fv(location, countOf(values), &values[0].x);
}

void sendUniform(GLint location, std::span<const Vec3> values) {
    glUniform3fv(location, countOf(values), &values[0].x);
}

void sendUniform(GLint location, std::span<const Vec2> values) {
    glUniform2fv(location, countOf(values), &values[0].x);
}

void sendUniform(GLint location, std::span<const int32_t> values) {
    // Uniform::set() passes a single integer such as lightCount as a span of one, and an array
    // such as lightType as a span over all its elements.
    glUniform1iv(location, countOf(values), values.data());
}

void sendUniform(GLint location, float value) {
    // No span overload takes floats, so Uniform<float>::set() falls through to this one.
    glUniform1f(location, value);
}

void logShaderFailure(const char* message, const char* text) {
    log("graphics: shader does not compile: %s\n%s", message, text);
}

bool isLinked(GLuint program) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked;
}

GLuint buildProgram(const std::string& vertexText, const std::string& fragmentText,
                    ShaderFailure describeFailure, LinkFailure linkFailure) {
    const GLuint vertexShader = compiledShader(GL_VERTEX_SHADER, vertexText, describeFailure);
    return linkedProgram(vertexShader, compiledShader(GL_FRAGMENT_SHADER, fragmentText, describeFailure),
                         linkFailure);
}

Program::Program(const ProgramKey& key) : name(programFor(key)) {
    // Counts a program that failed to build too. There each lookup below gives -1, and set() then
    // sends nothing.
    ++frameWork.programsBuilt;
    // In the record's order, but for uGroup, which is asked for after uNormalMatrix.
    worldView.locate(name, "uWorldView");
    projection.locate(name, "uProjection");
    normalMatrix.locate(name, "uNormalMatrix");
    group.locate(name, "uGroup");
    pixel.locate(name, "uPixel");
    textureFactor.locate(name, "uTextureFactor");
    alphaRef.locate(name, "uAlphaRef");
    fogColour.locate(name, "uFogColour");
    fogParameters.locate(name, "uFogParameters");
    ambient.locate(name, "uAmbient");
    materialDiffuse.locate(name, "uMaterialDiffuse");
    materialAmbient.locate(name, "uMaterialAmbient");
    materialSpecular.locate(name, "uMaterialSpecular");
    materialEmissive.locate(name, "uMaterialEmissive");
    materialPower.locate(name, "uMaterialPower");
    lightCount.locate(name, "uLightCount");
    lightType.locate(name, "uLightType");
    lightPosition.locate(name, "uLightPosition");
    lightDirection.locate(name, "uLightDirection");
    lightDiffuse.locate(name, "uLightDiffuse");
    lightSpecular.locate(name, "uLightSpecular");
    lightAmbient.locate(name, "uLightAmbient");
    lightAttenuation.locate(name, "uLightAttenuation");
    lightSpot.locate(name, "uLightSpot");
    effectWorld.locate(name, "uEffectWorld");
    effectWorldViewProjection.locate(name, "uEffectWorldViewProjection");
    bones.locate(name, "uBones");
    effectAlpha.locate(name, "uEffectAlpha");
    uvClamp.locate(name, "uUvClamp");
    for (uint32_t stage = 0; stage < ProgramKey::maxStages; ++stage)
        stages[stage].textureMatrix.locate(name, forStage("uTextureMatrix$", stage).c_str());
    for (uint32_t stage = 0; stage < ProgramKey::maxStages; ++stage)
        stages[stage].constant.locate(name, forStage("uConstant$", stage).c_str());

    // Stage s samples texture unit s.
    useProgram(name);
    // glUniform1i writes to the program in use, hence useProgram() first. A stage whose sampler
    // the program does not read has location -1, which GL ignores. The units never change, so this
    // is done once for each program.
    for (uint32_t stage = 0; stage < ProgramKey::maxStages; ++stage)
        glUniform1i(glGetUniformLocation(name, forStage("uTexture$", stage).c_str()),
                    static_cast<GLint>(stage));
}

Program& programOf(const ProgramKey& key) {
    static std::map<ProgramKey, Program, ByBytes> programs;
    // try_emplace constructs the Program only when the key is new, directly in its map node. Nodes
    // do not move, so the returned reference stays valid as more programs are added. A first
    // request also leaves the new program in use; a later one makes no GL call.
    return programs.try_emplace(key, key).first->second;
}

}  // namespace vantorel::gl
