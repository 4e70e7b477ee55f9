/*
 * Finds the platform's own function for an imported name. A sorted static table covers the
 * graphics and window calls and is searched by halves; a name that it lacks goes on to sndxLookup,
 * whose answer is returned as it is. To serve another function, its header is included here and a
 * SERVE line goes in at its sorted place.
 */
#include "client/platform/imports.h"

#include <algorithm>

#include "client/platform/d3d/d3dx9.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/gdi.h"
#include "client/platform/d3d/ole.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/platform/sound/sndx.h"
#include "client/platform/window/user32.h"

namespace vantorel {

// The result has lost its type, so the caller has to call it with the exact signature of the
// function behind the name. A served name need not do the work: D3DXSaveMeshToXA is found here,
// yet its function just returns E_NOTIMPL.
void* platformImport(std::string_view name) {
    struct Served {
        // Points at a string literal, so it stays valid for the whole run.
        std::string_view name;
        void* function;
    };
// The text and the address come from one token, so the two cannot drift apart. An overloaded
// function cannot be listed this way, as the cast could not tell which one is meant.
#define SERVE(function)                                                                                      \
    { #function, reinterpret_cast < void*>(&function) }
    // In byte order of the names.
    static const Served platformImports[] = {
        SERVE(AdjustWindowRect),
        SERVE(BeginPaint),
        SERVE(BringWindowToTop),
        SERVE(CLSIDFromString),
        SERVE(ChangeDisplaySettingsA),
        SERVE(CreateDialogParamA),
        SERVE(CreateFontIndirectW),
        SERVE(CreateWindowExA),
        SERVE(D3DXComputeBoundingSphere),
        SERVE(D3DXComputeNormals),
        SERVE(D3DXCreateEffectFromFileA),
        SERVE(D3DXCreateFontIndirectA),
        SERVE(D3DXCreateRenderToSurface),
        SERVE(D3DXCreateSprite),
        SERVE(D3DXCreateTexture),
        SERVE(D3DXCreateTextureFromFileA),
        SERVE(D3DXCreateTextureFromFileExA),
        SERVE(D3DXCreateTextureFromFileInMemory),
        SERVE(D3DXCreateTextureFromFileInMemoryEx),
        SERVE(D3DXDeclaratorFromFVF),
        SERVE(D3DXGetFVFVertexSize),
        SERVE(D3DXIntersect),
        SERVE(D3DXIntersectSubset),
        SERVE(D3DXIntersectTri),
        SERVE(D3DXLoadMeshFromXA),
        SERVE(D3DXMatrixDecompose),
        SERVE(D3DXMatrixInverse),
        SERVE(D3DXMatrixLookAtLH),
        SERVE(D3DXMatrixMultiply),
        SERVE(D3DXMatrixPerspectiveFovLH),
        SERVE(D3DXMatrixRotationAxis),
        SERVE(D3DXMatrixRotationQuaternion),
        SERVE(D3DXMatrixRotationX),
        SERVE(D3DXMatrixRotationY),
        SERVE(D3DXMatrixRotationYawPitchRoll),
        SERVE(D3DXMatrixRotationZ),
        SERVE(D3DXMatrixScaling),
        SERVE(D3DXMatrixTranslation),
        SERVE(D3DXMatrixTranspose),
        SERVE(D3DXPlaneFromPointNormal),
        SERVE(D3DXQuaternionNormalize),
        SERVE(D3DXQuaternionSlerp),
        SERVE(D3DXSaveMeshToXA),
        SERVE(D3DXSaveSurfaceToFileA),
        SERVE(D3DXVec3Normalize),
        SERVE(D3DXVec3Project),
        SERVE(D3DXVec3TransformCoord),
        SERVE(D3DXVec3TransformNormal),
        SERVE(DefWindowProcA),
        SERVE(DeleteObject),
        SERVE(DestroyMenu),
        SERVE(Direct3DCreate9),
        SERVE(DirectDrawCreateEx),
        SERVE(DispatchMessageA),
        SERVE(DrawMenuBar),
        SERVE(EndPaint),
        SERVE(FindWindowA),
        SERVE(GetAsyncKeyState),
        SERVE(GetClientRect),
        SERVE(GetCursorPos),
        SERVE(GetDC),
        SERVE(GetDIBits),
        SERVE(GetFocus),
        SERVE(GetMenuItemCount),
        SERVE(GetParent),
        SERVE(GetStockObject),
        SERVE(GetSubMenu),
        SERVE(GetTextExtentPoint32A),
        SERVE(GetWindowLongA),
        SERVE(GetWindowTextA),
        SERVE(InvalidateRect),
        SERVE(LoadCursorFromFileA),
        SERVE(LoadIconA),
        SERVE(MessageBoxA),
        SERVE(MoveWindow),
        SERVE(OleCreate),
        SERVE(OleInitialize),
        SERVE(OleSetContainedObject),
        SERVE(PeekMessageA),
        SERVE(PostMessageA),
        SERVE(PostQuitMessage),
        SERVE(PostThreadMessageA),
        SERVE(PtInRect),
        SERVE(RegisterClassExA),
        SERVE(ReleaseDC),
        SERVE(RemoveMenu),
        SERVE(ScreenToClient),
        SERVE(SelectObject),
        SERVE(SendMessageA),
        SERVE(SetActiveWindow),
        SERVE(SetCursor),
        SERVE(SetFocus),
        SERVE(SetForegroundWindow),
        SERVE(SetRect),
        SERVE(SetWindowLongA),
        SERVE(SetWindowTextA),
        SERVE(ShowCursor),
        SERVE(ShowWindow),
        SERVE(StgCreateDocfile),
        SERVE(SystemParametersInfoA),
        SERVE(TranslateMessage),
        SERVE(UnregisterClassA),
        SERVE(UpdateWindow),
        SERVE(keybd_event),
        SERVE(wsprintfA),
    };
#undef SERVE

    // The search relies on the table's order, and a misplaced entry could make names unfindable.
    // Capitals come before small letters, so CLSIDFromString precedes ChangeDisplaySettingsA, and
    // keybd_event follows all the capitalised names. A name comes before its own extensions, as
    // D3DXCreateTexture does before D3DXCreateTextureFromFileA.
    const Served* found = std::ranges::lower_bound(platformImports, name, {}, &Served::name);
    // lower_bound gives the first name that is not less, which need not be a match: "GetFont"
    // lands on GetMenuItemCount and goes on to sndxLookup. A name beyond wsprintfA gives the end,
    // which must be ruled out before the entry is read.
    return found != std::end(platformImports) && found->name == name ? found->function : sndxLookup(name);
}

}  // namespace vantorel
