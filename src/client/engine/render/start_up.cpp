/*
 * Brings up Direct3D 9 for the main window and fills the shared graphics globals. One question,
 * whether the card has vertex shaders 1.2, decides the colour depth, the depth format, where
 * vertices are processed and several flags in app(). initD3d runs the steps in order: the
 * interface, the shader test, the display mode, the device, and then what is made from the device.
 * Only the interface and the device are required; the later objects are created without a check
 * that ends the program. createRenderSurface and createDirectDraw stand apart, and the first of
 * them needs the finished device.
 */
#include "client/engine/render/start_up.h"

#include "client/engine/render/device_states.h"
#include "client/host/fatal.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

constexpr Import<0x6b6510, decltype(Direct3DCreate9)> direct3DCreate;
constexpr Import<0x6b6370, decltype(ChangeDisplaySettingsA)> changeDisplaySettings;
constexpr Import<0x6b6590, decltype(D3DXCreateSprite)> createSprite;
constexpr Import<0x6b6594, decltype(D3DXCreateFontIndirectA)> createFont;
constexpr Import<0x6b6598, decltype(D3DXCreateRenderToSurface)> createRenderToSurface;
constexpr Import<0x6b603c, decltype(DirectDrawCreateEx)> directDrawCreate;

// Passes a success through. A failure is logged with the name of the call and its code before the
// player sees the general message, so the log is where the cause can be found.
void require(HRESULT result, const char* call) {
    if (SUCCEEDED(result))
        return;
    log("graphics: %s failed: 0x%08x", call, result);
    fatalError("Vantorel Kesra: the graphics device could not be started (see vantorel_kesra.log).");
}

bool hasLowShaders() {
    // Zeroed, so a query that fills in nothing leaves version 0, which counts as low shaders and
    // leads to the more modest device.
    D3DCAPS9 caps{};
    theDirect3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    // The comparison is strict: a card with version 1.1 is low, one with 1.2 is not.
    return caps.VertexShaderVersion < D3DVS_VERSION(1, 2);
}

// Tries 75 Hz and falls back to 60 Hz at the same size and depth. The second result is not looked
// at, so start-up goes on in the current mode if both are refused.
void switchDisplayMode(bool lowShaders) {
    // Tells Windows which members of DEVMODE to heed: depth, width, height and frequency. A member
    // set below without its flag here would be ignored.
    constexpr uint32_t depthSizeAndFrequency = 0x5c0000;
    DEVMODEA mode{.dmSize = 156,
                  .dmFields = depthSizeAndFrequency,
                  .dmBitsPerPel = lowShaders ? 16u : 32u,
                  .dmPelsWidth = static_cast<uint32_t>(app().windowWidth),
                  .dmPelsHeight = static_cast<uint32_t>(app().windowHeight),
                  .dmDisplayFrequency = 75};
    if (changeDisplaySettings(mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) {
        traceConsole("75Hz 로 초기화\n");
        return;
    }
    mode.dmDisplayFrequency = 60;
    traceConsole("60Hz 로 초기화\n");
    changeDisplaySettings(mode, CDS_FULLSCREEN);
}

// Which adapter to create the device on, and as which device type. The two belong together, so
// chooseAdapter returns them as a pair.
struct Adapter {
    uint32_t index;
    D3DDEVTYPE type;
};

/// A graphics profiler offers itself as an adapter.
Adapter chooseAdapter() {
    for (uint32_t index = 0; index < theDirect3D->GetAdapterCount(); ++index) {
        D3DADAPTER_IDENTIFIER9 identifier{};
        theDirect3D->GetAdapterIdentifier(index, 0, &identifier);
        // The first adapter whose description contains this text wins, and it is opened as a
        // reference device. Every other machine gets the default adapter with hardware rendering.
        if (std::strstr(identifier.Description, "PerfHUD"))
            return {index, D3DDEVTYPE_REF};
    }
    return {D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL};
}

/// Windowed even in full screen, where the display mode has changed instead.
void createDevice(Adapter adapter, bool lowShaders) {
    // The back buffer's width and height stay 0, which for a windowed device means the size of the
    // window's client area.
    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = true;
    parameters.EnableAutoDepthStencil = true;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // The 16-bit and 32-bit formats match the depths that switchDisplayMode asks for. Change one
    // of the two places and the other has to follow.
    parameters.BackBufferFormat = lowShaders ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
    parameters.AutoDepthStencilFormat = lowShaders ? D3DFMT_D16 : D3DFMT_D24X8;
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    // Present does not wait for the monitor's refresh, so the frame rate is not held to 75 or 60.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    const uint32_t behaviour =
        lowShaders ? D3DCREATE_SOFTWARE_VERTEXPROCESSING : D3DCREATE_HARDWARE_VERTEXPROCESSING;
    require(theDirect3D->CreateDevice(adapter.index, adapter.type, *mainWindow, behaviour, &parameters,
                                      theDevice.slot()),
            "CreateDevice");
}

void createSpriteAndFonts() {
    // theFont and theOutlineFont are separate objects made from this one description, so text has
    // the same measurements in both.
    constexpr D3DXFONT_DESCA menuFont{.Height = 15,
                                      .Width = 0,
                                      .Weight = 400,
                                      .MipLevels = 1,
                                      .Italic = 0,
                                      .CharSet = 1,
                                      .OutputPrecision = 0,
                                      .Quality = 0,
                                      .PitchAndFamily = 0,
                                      .FaceName = "Arial"};
    createSprite(theDevice.get(), Sprite9.slot());
    createFont(theDevice.get(), menuFont, theFont.slot());
    createFont(theDevice.get(), menuFont, theOutlineFont.slot());
}

void setStartUpStates() {
    IDirect3DDevice9& device = *theDevice;
    setLinearFilters(0);
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    device.SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    // Stage 1 runs its two texture coordinates through a texture matrix, while stage 0 takes them
    // unchanged. Both stages read the first coordinate set.
    device.SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    device.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    setTextureAddress(D3DTADDRESS_CLAMP);

    // The alpha test keeps pixels with an alpha of 8 or more and drops those from 0 to 7. It works
    // on its own, although blending is off.
    setRenderStates({{D3DRS_ZENABLE, true},
                     {D3DRS_LIGHTING, false},
                     {D3DRS_CLIPPING, true},
                     {D3DRS_CULLMODE, D3DCULL_CCW},
                     {D3DRS_DITHERENABLE, false},
                     {D3DRS_ALPHAREF, 8},
                     {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
                     {D3DRS_ALPHATESTENABLE, true},
                     {D3DRS_DITHERENABLE, true}});
    setLinearFilters(1);
    // With one and zero as factors the source simply replaces the target, so turning blending on
    // without choosing new factors changes nothing.
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_ZERO},
                     {D3DRS_SRCBLEND, D3DBLEND_ONE},
                     {D3DRS_FOGENABLE, false},
                     {D3DRS_RANGEFOGENABLE, true},
                     {D3DRS_FOGCOLOR, 0xffffffff},
                     {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR}});
    // Fog is off at this point, and these distances wait for whoever turns it on. It then grows
    // linearly: a point 15005 units away is half fogged.
    device.SetRenderState(D3DRS_FOGSTART, 10.0f);
    device.SetRenderState(D3DRS_FOGEND, 30000.0f);
}

void createSmallTarget() {
    constexpr uint32_t width = 256, height = 128;
    // The renderer has the same size and colour format as the texture below, because it draws into
    // that texture's top level. It brings its own 16-bit depth buffer.
    createRenderToSurface(theDevice.get(), width, height, D3DFMT_R5G6B5, true, D3DFMT_D16,
                          theSmallTargetRenderer.slot());
    if (SUCCEEDED(theDevice->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R5G6B5,
                                           D3DPOOL_DEFAULT, theSmallTargetTexture.slot())))
        theSmallTargetTexture->GetSurfaceLevel(0, theSmallTargetSurface.slot());
}

}  // namespace

void initD3d() {
    theDirect3D.slot() = direct3DCreate(D3D_SDK_VERSION);
    // Direct3DCreate9 reports failure with a null pointer and not with an HRESULT, so the pointer
    // is turned into one for require.
    require(theDirect3D ? S_OK : E_FAIL, "Direct3DCreate9");

    // Asked before anything else is set up, since both the display mode and the device depend on
    // the answer.
    const bool lowShaders = hasLowShaders();
    // Has to come before createDevice: the device is windowed and takes over whatever mode the
    // desktop has by then.
    if (app().fullScreen)
        switchDisplayMode(lowShaders);
    const Adapter adapter = chooseAdapter();
    createDevice(adapter, lowShaders);

    app().shaderSkinning = !lowShaders;
    app().lowShaders = lowShaders;
    app().rearMirror = *(lowShaders ? rearMirrorWithoutShaders : rearMirrorWithShaders) != 0;
    traceConsole(lowShaders ? "쉐이더 지원 못함.X \n" : "쉐이더 지원 \n");
    traceConsole("디바이스타입-> %d\n", adapter.type);

    createSpriteAndFonts();
    setStartUpStates();
    if (app().traceStartup)
        traceConsole("DirectX initialize -> PASS [%d] \n", timeGetTime() - app().startTime);
    createSmallTarget();
}

void createRenderSurface(Ptr32<ID3DXRenderToSurface>& slot) {
    // Cleared first, so a failed creation cannot leave an earlier pointer in the slot.
    slot = nullptr;
    createRenderToSurface(theDevice.get(), 512, 32, D3DFMT_A8R8G8B8, false, D3DFMT_UNKNOWN, slot);
}

bool createDirectDraw(VideoMemoryInfo& info, IDirect3DDevice9* device) {
    if (FAILED(directDrawCreate(nullptr, info.directDraw, directDrawInterface.get(), nullptr)))
        return false;
    // The device is recorded only once DirectDraw exists; on failure info.device keeps its value.
    info.device = device;
    return true;
}

}  // namespace vantorel
