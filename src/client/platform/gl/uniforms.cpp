/*
 * Copies the device state that a draw depends on into the uniforms of its program. The key picks
 * the route for positions: pretransformed vertices get screen scaling, an effect gets its own
 * matrices, and other draws get world, view and projection. Lighting and fog values follow when
 * the key asks for them, then the values of the texture stages. The key has to describe the
 * program passed with it, since groups the key leaves out are not written.
 */
#include "client/platform/gl/uniforms.h"

#include <algorithm>

#include "client/platform/d3d/d3dx_math.h"

namespace vantorel::gl {
namespace {

// A size of 0 or less counts as 1, so an empty target gives 1.0 and not a division by zero.
float reciprocal(int64_t pixels) {
    return 1.0f / static_cast<float>(std::max<int64_t>(1, pixels));
}

// Vectors are rows here, so the first column makes clip x. Scaling it leaves w alone, and the
// picture narrows about its centre: with 0.75, a point at the right edge lands at 0.75.
Matrix narrowed(Matrix projection, float scale) {
    for (auto& row : projection.m)
        row[0] *= scale;
    return projection;
}

void setScreenSpace(Program& program, const d3d::Surface& target, const Placement& placement) {
    program.pixel.set({reciprocal(placement.uiWide ? frame.uiWidth : int64_t{target.desc.Width}),
                       reciprocal(target.desc.Height), placement.uiWide ? frame.margin() : 0, 0});
    // The shader multiplies by the scale before it adds the offset, so the offset itself is not
    // scaled.
    const Group& group = placement.group;
    program.group.set({group.scale, group.scale, group.offsetX, group.offsetY});
}

void setTransforms(Program& program, const d3d::State& state, const Placement& placement) {
    const Matrix worldView = state.world * state.view;
    program.worldView.set(worldView);
    program.projection.set(narrowed(state.projection, placement.scale));
    if (!program.normalMatrix.used())
        return;
    // The inverse transpose keeps normals perpendicular under uneven scaling. A matrix with no
    // inverse yields null, and the world-view matrix is used in its place.
    Matrix inverse;
    program.normalMatrix.set(D3DXMatrixInverse(inverse, nullptr, worldView) ? transposed(inverse)
                                                                            : worldView);
}

void setEffect(Program& program, const d3d::EffectProgram& effect, const Placement& placement) {
    program.effectWorld.set(effect.world);
    program.effectWorldViewProjection.set(narrowed(effect.worldViewProjection, placement.scale));
    if (effect.technique == d3d::Technique::Skinned)
        program.bones.set(effect.bones);
    program.effectAlpha.set(effect.alphaFactor);
}

void setMaterial(Program& program, const D3DMATERIAL9& material) {
    program.materialDiffuse.set(material.Diffuse);
    program.materialAmbient.set(material.Ambient);
    program.materialSpecular.set(material.Specular);
    program.materialEmissive.set(material.Emissive);
    program.materialPower.set(material.Power);
}

// A zero or negative range becomes 1e30, so the shader's distance test does not drop the light.
float rangeOf(const D3DLIGHT9& light) {
    constexpr float unlimited = 1e30f;
    return light.Type != D3DLIGHT_DIRECTIONAL && light.Range > 0 ? light.Range : unlimited;
}

/// The enabled lights, in view space.
void setLights(Program& program, const d3d::State& state) {
    PerLight<int32_t> type{};
    PerLight<Vec3> position{}, direction{}, spot{};
    PerLight<D3DCOLORVALUE> diffuse{}, specular{}, ambient{};
    PerLight<Vec4> attenuation{};

    // Enabled lights are packed to the front, as the shader loops from 0 to the count: with lights
    // 0 and 3 on, they fill entries 0 and 1.
    uint32_t count = 0;
    for (uint32_t index = 0; index < d3d::lightCount; ++index) {
        if (state.lightEnabled[index] != 1)
            continue;
        const D3DLIGHT9& light = state.lights[index];
        type[count] = static_cast<int32_t>(light.Type);
        position[count] = transformCoord(light.Position, state.view);
        direction[count] = normalized(transformNormal(light.Direction, state.view));
        diffuse[count] = light.Diffuse;
        specular[count] = light.Specular;
        ambient[count] = light.Ambient;
        attenuation[count] = {light.Attenuation0, light.Attenuation1, light.Attenuation2, rangeOf(light)};
        // Cosines of the half angles, ready to compare with a dot product in the shader: a Phi of
        // 90 degrees gives about 0.707.
        spot[count] = {std::cos(light.Theta / 2), std::cos(light.Phi / 2), light.Falloff};
        ++count;
    }

    // Set even when 0, so that a count from an earlier draw does not light this one. The arrays
    // are then not read and can keep old values.
    program.lightCount.set(static_cast<int32_t>(count));
    if (count == 0)
        return;
    program.lightType.set(type);
    program.lightPosition.set(position);
    program.lightDirection.set(direction);
    program.lightDiffuse.set(diffuse);
    program.lightSpecular.set(specular);
    program.lightAmbient.set(ambient);
    program.lightAttenuation.set(attenuation);
    program.lightSpot.set(spot);
}

}  // namespace

void setUniforms(Program& program, const ProgramKey& key, const d3d::State& state,
                 const Placement& placement) {
    if (key.pretransformed) {
        setScreenSpace(program, *state.renderTarget, placement);
    } else {
        // Clip space is 2 wide, so 1 / width is half a pixel. The shader adds it, times w, to put
        // pixel centres on whole coordinates.
        program.pixel.set({reciprocal(placement.box.width), reciprocal(placement.box.height), 0, 0});
        // An effect without a technique draws with the transforms, as its program does.
        if (key.effectMode != d3d::Technique::None)
            setEffect(program, *state.effect, placement);
        else
            setTransforms(program, state, placement);
    }

    if (key.lighting) {
        program.ambient.set(state.colour(D3DRS_AMBIENT));
        setMaterial(program, state.material);
        setLights(program, state);
    }
    if (key.fogMode != D3DFOG_NONE) {
        program.fogColour.set(state.colour(D3DRS_FOGCOLOR));
        program.fogParameters.set(
            {state.number(D3DRS_FOGSTART), state.number(D3DRS_FOGEND), state.number(D3DRS_FOGDENSITY), 0});
    }
    program.textureFactor.set(state.colour(D3DRS_TEXTUREFACTOR));
    // Keeps the low 8 bits: 0x180 becomes 0x80.
    program.alphaRef.set(static_cast<uint8_t>(state.renderStates[D3DRS_ALPHAREF]));
    for (uint32_t stage = 0; stage < key.stageCount; ++stage) {
        if (key.stages[stage].transformCount != 0)
            program.stages[stage].textureMatrix.set(state.textureTransforms[stage]);
        program.stages[stage].constant.set(colourValue(state.stageStates[stage][D3DTSS_CONSTANT]));
    }
}

}  // namespace vantorel::gl
