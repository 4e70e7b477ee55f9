#pragma once

#include <cstring>
#include <span>
#include <string>

#include "client/platform/gl/context.h"
#include "client/platform/gl/program_key.h"

namespace vantorel::gl {

template <class T>
using PerLight = std::array<T, d3d::lightCount>;

// Direct3D's matrices go in as they are: GLSL's column order is the transposition they need.
void sendUniform(GLint location, std::span<const Matrix> values);
void sendUniform(GLint location, std::span<const D3DCOLORVALUE> values);
void sendUniform(GLint location, std::span<const Vec4> values);
void sendUniform(GLint location, std::span<const Vec3> values);
void sendUniform(GLint location, std::span<const Vec2> values);
void sendUniform(GLint location, std::span<const int32_t> values);
void sendUniform(GLint location, float value);

/// A uniform that is sent only when it changes and the program reads it.
template <class T>
class Uniform {
public:
    Uniform() = default;
    Uniform(GLuint program, const char* name) { locate(program, name); }

    /// Asks the program for the uniform's place; until then it is not used.
    void locate(GLuint program, const char* name) { location_ = glGetUniformLocation(program, name); }

    bool used() const { return location_ >= 0; }

    /// The program must be in use.
    void set(const T& value) {
        // A uniform is sent again whenever its bytes change.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (!used() || std::memcmp(&value, &value_, sizeof value) == 0)
            return;
        value_ = value;
        if constexpr (requires { sendUniform(0, std::span(&value, 1)); })
            sendUniform(location_, std::span(&value, 1));
        else
            sendUniform(location_, value);
    }

private:
    GLint location_ = -1;
    T value_{};  // A newly linked program's uniforms are zero too.
};

/// A generated program and the places of its uniforms, -1 for one that it does not read.
struct Program {
    explicit Program(const ProgramKey& key);

    const GLuint name;
    Uniform<Vec4> group;  ///< Scale and offset of screen positions.
    Uniform<Matrix> worldView;
    Uniform<Matrix> projection;
    Uniform<Matrix> normalMatrix;
    Uniform<Vec4> pixel;  ///< 1 / width and 1 / height of the area drawn to, and a shift in x.
    Uniform<D3DCOLORVALUE> textureFactor;
    Uniform<float> alphaRef;
    Uniform<D3DCOLORVALUE> fogColour;
    Uniform<Vec4> fogParameters;  ///< Start, end and density.
    Uniform<D3DCOLORVALUE> ambient;
    Uniform<D3DCOLORVALUE> materialDiffuse;
    Uniform<D3DCOLORVALUE> materialAmbient;
    Uniform<D3DCOLORVALUE> materialSpecular;
    Uniform<D3DCOLORVALUE> materialEmissive;
    Uniform<float> materialPower;
    Uniform<int32_t> lightCount;
    Uniform<PerLight<int32_t>> lightType;
    Uniform<PerLight<Vec3>> lightPosition;
    Uniform<PerLight<Vec3>> lightDirection;
    Uniform<PerLight<D3DCOLORVALUE>> lightDiffuse;
    Uniform<PerLight<D3DCOLORVALUE>> lightSpecular;
    Uniform<PerLight<D3DCOLORVALUE>> lightAmbient;
    Uniform<PerLight<Vec4>> lightAttenuation;  ///< The three terms and the range.
    Uniform<PerLight<Vec3>> lightSpot;         ///< Cosines of the two cones, and the falloff.
    Uniform<Matrix> effectWorld;
    Uniform<Matrix> effectWorldViewProjection;
    Uniform<std::array<Matrix, d3d::boneCount>> bones;
    Uniform<float> effectAlpha;
    Uniform<Vec4> uvClamp;

    struct Stage {
        Uniform<Matrix> textureMatrix;
        Uniform<D3DCOLORVALUE> constant;
    };
    std::array<Stage, ProgramKey::maxStages> stages;
};

/// Made on first use and kept, even when it does not compile, so that it is reported once.
Program& programOf(const ProgramKey& key);
/// The same for a draw: the first draw of the skin effect with a set of weight slots also builds the
/// prepared kinds of skinned draw for it.
Program& programOfDraw(const ProgramKey& key);

/// Compiles and links GLSL ES 3.00 texts. Failures are logged; `describeFailure` does so for a
/// shader, given the compiler's message and the text.
using ShaderFailure = void (*)(const char* message, const char* text);
void logShaderFailure(const char* message, const char* text);
enum class LinkFailure { logged, quiet };
GLuint buildProgram(const std::string& vertexText, const std::string& fragmentText,
                    ShaderFailure describeFailure = logShaderFailure,
                    LinkFailure linkFailure = LinkFailure::logged);
bool isLinked(GLuint program);

}  // namespace vantorel::gl
