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
// A handle here is simply the parameter's name, so a caller may pass either a handle it was given
// or its own string.
constexpr D3DXHANDLE worldViewProjection = "g_mWorldViewProjection";
constexpr D3DXHANDLE world = "g_mWorld";
constexpr D3DXHANDLE bones = "g_mBone";
constexpr D3DXHANDLE alphaFactor = "g_fAlphaFactor";
constexpr D3DXHANDLE texture = "g_Texture";
constexpr D3DXHANDLE rigid = "Render_NoSkinMesh";
constexpr D3DXHANDLE skinned = "Render_SkinMesh";

// Parameters whose values Effect stores for drawing.
constexpr D3DXHANDLE kept[] = {worldViewProjection, world, bones, alphaFactor, texture};
/// Accepted, but the techniques do not light.
constexpr D3DXHANDLE lighting[] = {"g_LightDir", "g_LightColor", "g_LightAmbient"};
constexpr D3DXHANDLE techniques[] = {rigid, skinned};
}  // namespace handles

// Compares text, not pointers, so equal names match wherever they are stored. A null handle
// matches nothing.
bool is(D3DXHANDLE handle, D3DXHANDLE name) {
    return handle && std::strcmp(handle, name) == 0;
}

// Returns the table's own pointer, which lives as long as the program, rather than the caller's
// string. An unknown or null name gives null.
D3DXHANDLE findHandle(std::span<const D3DXHANDLE> known, const char* name) {
    const auto found = std::ranges::find_if(known, [name](D3DXHANDLE handle) { return is(name, handle); });
    return found == known.end() ? nullptr : *found;
}

// Copies through memcpy because the caller's untyped data need not be aligned for T.
template <class T>
T valueAt(const void* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Setters store into program_ and texture_ at any time, in a pass or not. Begin saves the device
// states that a pass alters, BeginPass binds the texture and points the device at program_, and
// EndPass and End undo this. The device then reads program_ through that pointer, so the effect
// has to stay alive until the pass has ended.
class Effect final : public Com<ID3DXEffect> {
public:
    explicit Effect(Device* device) : device_(device) {}

    HRESULT GetDesc(void*) override { return E_NOTIMPL; }
    HRESULT GetParameterDesc(D3DXHANDLE, void*) override { return E_NOTIMPL; }
    HRESULT GetTechniqueDesc(D3DXHANDLE, void*) override { return E_NOTIMPL; }
    HRESULT GetPassDesc(D3DXHANDLE, void*) override { return E_NOTIMPL; }
    HRESULT GetFunctionDesc(D3DXHANDLE, void*) override { return E_NOTIMPL; }
    D3DXHANDLE GetParameter(D3DXHANDLE, uint32_t) override { return nullptr; }

    // Lighting names also get a handle, so a caller that treats null as a missing parameter can go
    // on and set them.
    D3DXHANDLE GetParameterByName(D3DXHANDLE, const char* name) override {
        const D3DXHANDLE handle = findHandle(handles::kept, name);
        return handle ? handle : findHandle(handles::lighting, name);
    }

    D3DXHANDLE GetParameterBySemantic(D3DXHANDLE, const char*) override { return nullptr; }
    D3DXHANDLE GetParameterElement(D3DXHANDLE, uint32_t) override { return nullptr; }
    D3DXHANDLE GetTechnique(uint32_t) override { return nullptr; }
    D3DXHANDLE GetTechniqueByName(const char* name) override { return findHandle(handles::techniques, name); }
    D3DXHANDLE GetPass(D3DXHANDLE, uint32_t) override { return nullptr; }
    D3DXHANDLE GetPassByName(D3DXHANDLE, const char*) override { return nullptr; }
    D3DXHANDLE GetFunction(uint32_t) override { return nullptr; }
    D3DXHANDLE GetFunctionByName(const char*) override { return nullptr; }
    D3DXHANDLE GetAnnotation(D3DXHANDLE, uint32_t) override { return nullptr; }
    D3DXHANDLE GetAnnotationByName(D3DXHANDLE, const char*) override { return nullptr; }

    // Sorts untyped data by parameter name. A size too small for the value falls through to the
    // last line and is refused there; a larger size is accepted and the excess ignored.
    HRESULT SetValue(D3DXHANDLE parameter, const void* data, uint32_t size) override {
        if (!parameter)
            return D3DERR_INVALIDCALL;
        if (is(parameter, handles::alphaFactor) && size >= sizeof(float)) {
            program_.alphaFactor = valueAt<float>(data);
            return S_OK;
        }
        if ((is(parameter, handles::world) || is(parameter, handles::worldViewProjection)) &&
            size >= sizeof(Matrix)) {
            // Goes through an aligned local copy, so that SetMatrix can take a proper Matrix
            // pointer.
            const Matrix value = valueAt<Matrix>(data);
            return SetMatrix(parameter, &value);
        }
        // The null pointer is harmless because SetVector looks at the name alone: a lighting
        // parameter succeeds, and any other, bones and texture included, is an invalid call.
        return SetVector(parameter, nullptr);
    }

    HRESULT GetValue(D3DXHANDLE, void*, uint32_t) override { return E_NOTIMPL; }
    HRESULT SetBool(D3DXHANDLE, int32_t) override { return E_NOTIMPL; }
    HRESULT GetBool(D3DXHANDLE, int32_t*) override { return E_NOTIMPL; }
    HRESULT SetBoolArray(D3DXHANDLE, const int32_t*, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetBoolArray(D3DXHANDLE, int32_t*, uint32_t) override { return E_NOTIMPL; }
    HRESULT SetInt(D3DXHANDLE, int32_t) override { return E_NOTIMPL; }
    HRESULT GetInt(D3DXHANDLE, int32_t*) override { return E_NOTIMPL; }
    HRESULT SetIntArray(D3DXHANDLE, const int32_t*, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetIntArray(D3DXHANDLE, int32_t*, uint32_t) override { return E_NOTIMPL; }

    // The alpha factor is the one scalar among the stored parameters; other names are refused and
    // nothing changes.
    HRESULT SetFloat(D3DXHANDLE parameter, float value) override {
        if (!is(parameter, handles::alphaFactor))
            return D3DERR_INVALIDCALL;
        program_.alphaFactor = value;
        return S_OK;
    }

    HRESULT GetFloat(D3DXHANDLE, float*) override { return E_NOTIMPL; }
    HRESULT SetFloatArray(D3DXHANDLE, const float*, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetFloatArray(D3DXHANDLE, float*, uint32_t) override { return E_NOTIMPL; }

    /// The techniques do not light: the value is not kept.
    HRESULT SetVector(D3DXHANDLE parameter, const Vec4*) override {
        return findHandle(handles::lighting, parameter) ? S_OK : D3DERR_INVALIDCALL;
    }

    HRESULT GetVector(D3DXHANDLE, Vec4*) override { return E_NOTIMPL; }
    HRESULT SetVectorArray(D3DXHANDLE, const Vec4*, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetVectorArray(D3DXHANDLE, Vec4*, uint32_t) override { return E_NOTIMPL; }

    // Given the bones parameter, a single matrix replaces bone 0 and leaves the others as they
    // were.
    HRESULT SetMatrix(D3DXHANDLE parameter, const Matrix* value) override {
        if (!parameter || !value)
            return D3DERR_INVALIDCALL;
        if (is(parameter, handles::worldViewProjection))
            program_.worldViewProjection = *value;
        else if (is(parameter, handles::world))
            program_.world = *value;
        else if (is(parameter, handles::bones))
            program_.bones[0] = *value;
        else
            return D3DERR_INVALIDCALL;
        return S_OK;
    }

    HRESULT GetMatrix(D3DXHANDLE, Matrix*) override { return E_NOTIMPL; }

    HRESULT SetMatrixArray(D3DXHANDLE parameter, const Matrix* values, uint32_t count) override {
        // The limit keeps the copy inside the bones array; a count equal to boneCount is still
        // allowed.
        if (!is(parameter, handles::bones) || !values || count > boneCount)
            return D3DERR_INVALIDCALL;
        // Bones from count onwards keep the values of earlier calls.
        std::copy_n(values, count, program_.bones.begin());
        return S_OK;
    }

    HRESULT GetMatrixArray(D3DXHANDLE, Matrix*, uint32_t) override { return E_NOTIMPL; }
    HRESULT SetMatrixPointerArray(D3DXHANDLE, const Matrix**, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetMatrixPointerArray(D3DXHANDLE, Matrix**, uint32_t) override { return E_NOTIMPL; }
    HRESULT SetMatrixTranspose(D3DXHANDLE, const Matrix*) override { return E_NOTIMPL; }
    HRESULT GetMatrixTranspose(D3DXHANDLE, Matrix*) override { return E_NOTIMPL; }
    HRESULT SetMatrixTransposeArray(D3DXHANDLE, const Matrix*, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetMatrixTransposeArray(D3DXHANDLE, Matrix*, uint32_t) override { return E_NOTIMPL; }
    HRESULT SetMatrixTransposePointerArray(D3DXHANDLE, const Matrix**, uint32_t) override {
        return E_NOTIMPL;
    }
    HRESULT GetMatrixTransposePointerArray(D3DXHANDLE, Matrix**, uint32_t) override { return E_NOTIMPL; }
    HRESULT SetString(D3DXHANDLE, const char*) override { return E_NOTIMPL; }
    HRESULT GetString(D3DXHANDLE, const char**) override { return E_NOTIMPL; }

    HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DTexture9* texture) override {
        if (!is(parameter, handles::texture))
            return D3DERR_INVALIDCALL;
        // Stored here and bound by BeginPass, so a texture set during a pass reaches the device at
        // the next BeginPass. Null is accepted and leaves stage 0 without a texture.
        texture_ = texture;
        return S_OK;
    }

    HRESULT GetTexture(D3DXHANDLE, void**) override { return E_NOTIMPL; }
    HRESULT GetPixelShader(D3DXHANDLE, void**) override { return E_NOTIMPL; }
    HRESULT GetVertexShader(D3DXHANDLE, void**) override { return E_NOTIMPL; }
    HRESULT SetArrayRange(D3DXHANDLE, uint32_t, uint32_t) override { return E_NOTIMPL; }
    HRESULT GetPool(void**) override { return E_NOTIMPL; }

    HRESULT SetTechnique(D3DXHANDLE technique) override {
        // Technique handles are names too, so the lookup by name serves as the check and also
        // refuses null. After it, anything but the skinned name has to be the rigid one.
        if (!GetTechniqueByName(technique))
            return D3DERR_INVALIDCALL;
        program_.technique = is(technique, handles::skinned) ? Technique::Skinned : Technique::Rigid;
        return S_OK;
    }

    // Derived from program_, so it always gives one of the two technique names, even before
    // SetTechnique is called.
    D3DXHANDLE GetCurrentTechnique() override {
        return program_.technique == Technique::Skinned ? handles::skinned : handles::rigid;
    }

    HRESULT ValidateTechnique(D3DXHANDLE) override { return S_OK; }
    HRESULT FindNextValidTechnique(D3DXHANDLE, D3DXHANDLE*) override { return E_NOTIMPL; }
    int32_t IsParameterUsed(D3DXHANDLE, D3DXHANDLE) override { return 1; }

    HRESULT Begin(uint32_t* passes, uint32_t flags) override {
        // A second Begin without an End is refused before anything is saved again. Otherwise it
        // would overwrite the caller's saved states with those the effect has set.
        if (std::exchange(begun_, true))
            return D3DERR_INVALIDCALL;
        // The flag is remembered because End has to know whether there is anything to put back.
        saved = !(flags & D3DXFX_DONOTSAVESTATE);
        if (saved) {
            // The array index is the sampler state's number, here and in End. All of sampler 0 is
            // saved, though BeginPass changes just its filters and its U and V addressing.
            for (uint32_t type = 0; type < savedSamplerStates.size(); ++type)
                device_->GetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(type),
                                         &savedSamplerStates[type]);
            device_->GetTexture(0, savedTexture);
        }
        // Both techniques take a single pass, and the count is optional for the caller.
        if (passes)
            *passes = 1;
        return S_OK;
    }

    HRESULT BeginPass(uint32_t pass) override {
        // The sole pass is number 0, and it needs a Begin first, so that the states it changes
        // have been saved if the caller wanted that.
        if (pass != 0 || !begun_)
            return D3DERR_INVALIDCALL;
        // The skin texture is sampled with linear filtering, between mip levels as well, and
        // repeats in both directions, whatever the game had set on sampler 0.
        for (const auto type : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER})
            device_->SetSamplerState(0, type, D3DTEXF_LINEAR);
        for (const auto type : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV})
            device_->SetSamplerState(0, type, D3DTADDRESS_WRAP);
        device_->SetTexture(0, texture_);
        // A pointer, not a copy: parameters set after this still apply to later draws of the pass.
        device_->state.effect = &program_;
        return S_OK;
    }

    /// The draw path reads the parameters itself, so there is nothing to send.
    HRESULT CommitChanges() override { return S_OK; }

    // Draws after this no longer use the effect, but the sampler and texture stay as the pass set
    // them until End.
    HRESULT EndPass() override {
        device_->state.effect = nullptr;
        return S_OK;
    }

    HRESULT End() override {
        // An End without a Begin is refused, so states are never restored from an older save.
        if (!std::exchange(begun_, false))
            return D3DERR_INVALIDCALL;
        // Repeats what EndPass does, so that the device keeps no pointer to program_ if the caller
        // left EndPass out.
        device_->state.effect = nullptr;
        // Clearing the flag while testing it makes each save good for one restore.
        if (std::exchange(saved, false)) {
            for (uint32_t type = 0; type < savedSamplerStates.size(); ++type)
                device_->SetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(type), savedSamplerStates[type]);
            device_->SetTexture(0, savedTexture);
            // Drops the reference, so that the effect does not keep the game's texture alive
            // between uses.
            savedTexture = nullptr;
        }
        return S_OK;
    }

private:
    // Owning the device keeps it valid for every call, even if the game releases its own reference
    // first.
    const ComPtr<Device> device_;
    // The device's state points at this during a pass, so it has to stay at one address.
    EffectProgram program_;
    ComPtr<IDirect3DTexture9> texture_;
    // True from Begin to End; it guards against nested and unmatched calls.
    bool begun_ = false;
    bool saved = false;  ///< Whether Begin kept sampler 0 and stage 0's texture.
    SamplerStates savedSamplerStates{};
    ComPtr<IDirect3DTexture9> savedTexture;
};

}  // namespace
}  // namespace d3d

// No shader source is compiled. The file is read just to check that it is the effect whose
// techniques are built in, and parameters come from the caller later.
HRESULT D3DXCreateEffectFromFileA(IDirect3DDevice9* device, const char* path, const void*, void*, uint32_t,
                                  void*, Out<ID3DXEffect> effect, Out<ID3DXBuffer> errors) {
    // There are never compile messages, so the optional error buffer is cleared before any return,
    // and a caller may test it on every path.
    if (errors)
        errors.adopt(nullptr);
    if (!device || !path || !effect)
        return D3DERR_INVALIDCALL;
    // Cleared before the file is read, so that each later failure leaves the caller with null.
    effect.adopt(nullptr);
    const auto file = readGameFile(hostPath(path));
    if (!file)
        return D3DERR_INVALIDCALL;

    // A plain text search over the raw bytes; the string_view leaves out the name's terminating
    // zero, which the file would not contain after it.
    const auto mentions = [&file](std::string_view name) {
        return !std::ranges::search(*file, name).empty();
    };
    // Both names are required: the skinned technique and the bone parameter it depends on. A file
    // with just one of them is logged and refused with E_NOTIMPL, while a file that cannot be read
    // gives D3DERR_INVALIDCALL.
    if (!mentions(d3d::handles::skinned) || !mentions(d3d::handles::bones)) {
        log("D3DX: effect %s is not skin.fx (only its techniques are built in)", path);
        return E_NOTIMPL;
    }
    effect.adopt(new d3d::Effect(d3d::served(device)));
    return S_OK;
}

}  // namespace vantorel
