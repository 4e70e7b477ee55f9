/*
 * Renders a line of text into a texture through the target's render-to-surface object. Both
 * overloads of textToTexture, for narrow and UTF-16 text, share one template.
 */
#include "client/game/hud/text_texture.h"

namespace vantorel {
namespace {

constexpr D3DCOLOR outlineColour = 0xdc000000;

template <class Text>
void render(IdTextures& target, IDirect3DTexture9* texture, Text text, bool plain, D3DCOLOR colour) {
    ComPtr<IDirect3DSurface9> surface;
    // On any failure here the texture keeps its old content.
    if (!texture || !target.renderer || FAILED(texture->GetSurfaceLevel(0, surface)) ||
        FAILED(target.renderer->BeginScene(surface)))
        return;
    const auto drawAt = [&](int32_t x, int32_t y, D3DCOLOR ink) {
        theOutlineFont->draw(text, {x, y, textTextureWidth, textTextureHeight}, DT_LEFT, ink);
    };
    // Clears to fully transparent, so that only the text shows later.
    theDevice->Clear(D3DCLEAR_TARGET, 0);
    // Nine dark copies at offsets 0 to 2 both ways surround the text drawn at (1, 1) with a
    // one-pixel outline; pass 5 lands at (2, 1).
    for (int32_t pass = 0; pass < 9 && !plain; ++pass)
        drawAt(pass % 3, pass / 3, outlineColour);
    drawAt(1, 1, colour);
    target.renderer->EndScene();
}

}  // namespace

void textToTexture(IdTextures& target, IDirect3DTexture9* texture, std::string_view text, bool plain,
                   D3DCOLOR colour) {
    render(target, texture, text, plain, colour);
}

void textToTexture(IdTextures& target, IDirect3DTexture9* texture, std::u16string_view text, bool plain,
                   D3DCOLOR colour) {
    render(target, texture, text, plain, colour);
}

}  // namespace vantorel
