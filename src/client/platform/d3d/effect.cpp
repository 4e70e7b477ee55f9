// The skin effect. Its techniques are built into the renderer; this object collects their parameters.

#include <algorithm>
#include <cstring>

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/d3d/d3dx9.h"
#include "client/platform/d3d/device.h"
#include "client/platform/host_shim.h"

namespace vantorel {
namespace d3d {
namespace {

namespace handles {
constexpr D3DXHANDLE worldViewProjection = "g_mWorldViewProjection";
constexpr D3DXHANDLE world = "g_mWorld";
constexpr D3DXHANDLE bones = "g_mBone";
constexpr D3DXHANDLE alphaFactor = "g_fAlphaFactor";
constexpr D3DXHANDLE texture = "g_Texture";
constexpr D3DXHANDLE rigid = "Render_NoSkinMesh";
constexpr D3DXHANDLE skinned = "Render_SkinMesh";

constexpr D3DXHANDLE kept[] = {worldViewProjection, world, bones, alphaFactor, texture};
/// Accepted, but the techniques do not light.
constexpr D3DXHANDLE lighting[] = {"g_LightDir", "g_LightColor", "g_LightAmbient"};
constexpr D3DXHANDLE techniques[] = {rigid, skinned};
}  // namespace handles

bool is(D3DXHANDLE handle, D3DXHANDLE name) {
    return handle && std::strcmp(handle, name) == 0;
}

D3DXHANDLE findHandle(std::span<const D3DXHANDLE> known, const char* name) {
    const auto found = std::ranges::find_if(known, [name](D3DXHANDLE handle) { return is(name, handle); });
    return found == known.end() ? nullptr : *found;
}

template <class T>
T valueAt(const void* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

class Effect final : public Com<ID3DXEffect> {
public:
    explicit Effect(Device* device) : device_(device) {}

    D3DXHANDLE GetParameterByName(D3DXHANDLE, const char* name) override {
        const D3DXHANDLE handle = findHandle(handles::kept, name);
        return handle ? handle : findHandle(handles::lighting, name);
    }

    D3DXHANDLE GetTechniqueByName(const char* name) override { return findHandle(handles::techniques, name); }

    HRESULT SetValue(D3DXHANDLE parameter, const void* data, uint32_t size) override {
        if (is(parameter, handles::alphaFactor) && size >= sizeof(float))
            return SetFloat(parameter, valueAt<float>(data));
        if ((is(parameter, handles::world) || is(parameter, handles::worldViewProjection)) &&
            size >= sizeof(Matrix))
            return SetMatrix(parameter, valueAt<Matrix>(data));
        return SetVector(parameter, {});
    }

    HRESULT SetFloat(D3DXHANDLE parameter, float value) override {
        if (!is(parameter, handles::alphaFactor))
            return D3DERR_INVALIDCALL;
        program_.alphaFactor = value;
        return S_OK;
    }

    HRESULT SetVector(D3DXHANDLE parameter, const Vec4&) override {
        return findHandle(handles::lighting, parameter) ? S_OK : D3DERR_INVALIDCALL;
    }

    HRESULT SetMatrix(D3DXHANDLE parameter, const Matrix& value) override {
        if (is(parameter, handles::worldViewProjection))
            program_.worldViewProjection = value;
        else if (is(parameter, handles::world))
            program_.world = value;
        else
            return SetMatrixArray(parameter, &value, 1);
        return S_OK;
    }

    HRESULT SetMatrixArray(D3DXHANDLE parameter, const Matrix* values, uint32_t count) override {
        if (!is(parameter, handles::bones) || !values || count > boneCount)
            return D3DERR_INVALIDCALL;
        std::copy_n(values, count, program_.bones.begin());
        return S_OK;
    }

    HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DTexture9* texture) override {
        if (!is(parameter, handles::texture))
            return D3DERR_INVALIDCALL;
        texture_ = texture;
        return S_OK;
    }

    HRESULT SetTechnique(D3DXHANDLE technique) override {
        if (!GetTechniqueByName(technique))
            return D3DERR_INVALIDCALL;
        program_.technique = is(technique, handles::skinned) ? Technique::Skinned : Technique::Rigid;
        return S_OK;
    }

    D3DXHANDLE GetCurrentTechnique() override {
        return program_.technique == Technique::Skinned ? handles::skinned : handles::rigid;
    }

    HRESULT Begin(uint32_t* passes, uint32_t flags) override {
        if (std::exchange(begun_, true))
            return D3DERR_INVALIDCALL;
        saved = !(flags & D3DXFX_DONOTSAVESTATE);
        if (saved) {
            for (uint32_t type = 0; type < savedSamplerStates.size(); ++type)
                device_->GetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(type),
                                         &savedSamplerStates[type]);
            device_->GetTexture(0, savedTexture);
        }
        if (passes)
            *passes = 1;
        return S_OK;
    }

    HRESULT BeginPass(uint32_t pass) override {
        if (pass != 0 || !begun_)
            return D3DERR_INVALIDCALL;
        for (const auto type : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER})
            device_->SetSamplerState(0, type, D3DTEXF_LINEAR);
        for (const auto type : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV})
            device_->SetSamplerState(0, type, D3DTADDRESS_WRAP);
        device_->SetTexture(0, texture_);
        device_->state.effect = &program_;
        return S_OK;
    }

    HRESULT EndPass() override {
        device_->state.effect = nullptr;
        return S_OK;
    }

    HRESULT End() override {
        if (!std::exchange(begun_, false))
            return D3DERR_INVALIDCALL;
        device_->state.effect = nullptr;
        if (std::exchange(saved, false)) {
            for (uint32_t type = 0; type < savedSamplerStates.size(); ++type)
                device_->SetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(type), savedSamplerStates[type]);
            device_->SetTexture(0, savedTexture);
            savedTexture = nullptr;
        }
        return S_OK;
    }

private:
    const ComPtr<Device> device_;
    EffectProgram program_;
    ComPtr<IDirect3DTexture9> texture_;
    bool begun_ = false;
    bool saved = false;  ///< Whether Begin kept sampler 0 and stage 0's texture.
    SamplerStates savedSamplerStates{};
    ComPtr<IDirect3DTexture9> savedTexture;
};

}  // namespace
}  // namespace d3d

HRESULT D3DXCreateEffectFromFileA(IDirect3DDevice9* device, const char* path, Out<ID3DXEffect> effect) {
    if (!device || !path || !effect)
        return D3DERR_INVALIDCALL;
    effect.adopt(nullptr);
    const auto file = readGameFile(hostPath(path));
    if (!file)
        return D3DERR_INVALIDCALL;

    const auto mentions = [&file](std::string_view name) {
        return !std::ranges::search(*file, name).empty();
    };
    if (!mentions(d3d::handles::skinned) || !mentions(d3d::handles::bones)) {
        log("D3DX: effect %s is not skin.fx (only its techniques are built in)", path);
        return E_NOTIMPL;
    }
    effect.adopt(new d3d::Effect(d3d::served(device)));
    return S_OK;
}

}  // namespace vantorel
