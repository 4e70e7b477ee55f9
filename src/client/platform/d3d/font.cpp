/*
 * Draws text as glyph pictures cut from 512-pixel textures and handed to a sprite as quads. Both
 * draw calls end in one template, which decodes the text, lays it out into lines, then either
 * measures them or places a clipped quad for each glyph that shows. The pen moves in layout
 * pixels, while quads and clip rectangles are in atlas pixels, larger by a whole factor; the
 * sprite's transform shrinks them back. Text, lines and quads are members reused by the next call,
 * so one font cannot draw on two threads at once.
 */
#include <algorithm>
#include <limits>

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/sprite.h"
#include "client/platform/d3d/text_layout.h"
#include "client/platform/gl/view.h"

namespace vantorel {
namespace d3d {
namespace {

// The page is borrowed from the atlas's `pages_`, which has to keep the texture as long as the
// glyph is cached. A default glyph has an empty source, so clippedQuad drops it and its null page
// is never drawn.
struct Glyph {
    IDirect3DTexture9* page = nullptr;  ///< Null for a glyph without a picture.
    RECT source{};
    int32_t xoff = 0, yoff = 0;  ///< From the pen at the top of the line, in atlas pixels.
};

/// A font's glyphs, rasterised on first use and packed in rows, a pixel apart, into textures.
class Atlas {
public:
    // Both references are kept, so the device and the metrics must outlive the atlas.
    Atlas(Device& device, const Metrics& font, int32_t factor)
        : oversample(factor), device_(device), font_(font) {}

    const Glyph& glyph(char32_t character) {
        const auto [entry, isNew] = glyphs_.try_emplace(character);
        // Whatever make answers is kept, so a glyph that came back empty is not tried again.
        // References handed out earlier stay good, because an unordered_map does not move its
        // elements when it grows.
        if (isNew)
            entry->second = make(character);
        return entry->second;
    }

    const int32_t oversample;  ///< Atlas pixels per layout pixel.

private:
    static constexpr int32_t pageSide = 512;

    Glyph make(char32_t character) {
        if (character == U' ' || !typefaceReadable())
            return {};
        const float scale = static_cast<float>(oversample) * font_.scale;
        const RECT box = glyphBox(character, scale);
        // An empty page takes 510 pixels with one left free on each side: reserve places them from
        // 1 up to 511.
        if (std::min(box.width(), box.height()) < 1 || std::max(box.width(), box.height()) > pageSide - 2)
            return {};

        const std::optional<RECT> place = reserve(box.width(), box.height());
        if (!place)
            return {};
        // Read after reserve, which may just have added a page; the place lies in the last one.
        IDirect3DTexture9* page = pages_.back();
        const DecodedImage image = renderGlyph(character, scale);
        D3DLOCKED_RECT locked;
        page->LockRect(0, locked, &*place);
        // The pitch steps over a whole page row, so the glyph's rows land under each other inside
        // the locked rectangle. The image must have the size of the box, since no more than that
        // was reserved.
        fromRgba(D3DFMT_A8R8G8B8, image.pixels.data(), static_cast<uint32_t>(image.width),
                 static_cast<uint32_t>(image.height), static_cast<uint8_t*>(locked.pBits),
                 static_cast<size_t>(locked.Pitch));
        page->UnlockRect(0);
        // The box is measured from the baseline, the offset from the top of the line. With a
        // factor of 2, an ascent of 12 and a box top of -18, yoff is 24 - 18 = 6 atlas pixels.
        return {page, *place, box.left, oversample * font_.ascent + box.top};
    }

    /// None when a new page was needed and could not be made.
    std::optional<RECT> reserve(int32_t width, int32_t height) {
        // With the pen at 500, a glyph 20 wide starts a new row. If the tallest glyph of the first
        // row was 24, penY goes from 0 to 25 and the new row starts at 26, one free pixel below.
        if (penX + width >= pageSide) {
            penX = 0;
            penY += std::exchange(rowHeight, 0) + 1;
        }
        // The room left in the old page is given up, but its texture stays, since cached glyphs
        // point to it.
        if (pages_.empty() || penY + height >= pageSide) {
            ComPtr<IDirect3DTexture9> page;
            if (FAILED(
                    device_.CreateTexture(pageSide, pageSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, page)))
                return std::nullopt;
            pages_.push_back(std::move(page));
            penX = penY = rowHeight = 0;
        }
        const RECT place = RECT::at(penX + 1, penY + 1, width, height);
        penX += width + 1;
        rowHeight = std::max(rowHeight, height);
        return place;
    }

    Device& device_;
    const Metrics& font_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<ComPtr<IDirect3DTexture9>> pages_;
    int32_t penX = 0, penY = 0;  ///< The packing position in the last page.
    int32_t rowHeight = 0;
};

/// What shows of a glyph with its top left corner at `corner`.
std::optional<SpriteQuad> clippedQuad(const RECT& source, POINT corner, const std::optional<RECT>& clip) {
    RECT shown = RECT::at(corner.x, corner.y, source.width(), source.height());
    if (clip)
        shown = {std::max(shown.left, clip->left), std::max(shown.top, clip->top),
                 std::min(shown.right, clip->right), std::min(shown.bottom, clip->bottom)};
    if (shown.left >= shown.right || shown.top >= shown.bottom)
        return std::nullopt;
    // The source moves by as much as the clip cuts off, or the picture would slide instead of
    // being cut. A glyph 8 wide at x 10, with its source at 100 and the clip starting at 13,
    // becomes 5 pixels from source 103 drawn at 13.
    return SpriteQuad{RECT::at(source.left + shown.left - corner.x, source.top + shown.top - corner.y,
                               shown.width(), shown.height()),
                      {static_cast<float>(shown.left), static_cast<float>(shown.top), 0}};
}

class Font final : public DeviceChild<ID3DXFont> {
public:
    Font(IDirect3DDevice9* device, const D3DXFONT_DESCA& desc)
        : DeviceChild(device), desc_(desc), heightMetrics(metrics(std::abs(desc.Height))) {}

    HRESULT GetDescA(D3DXFONT_DESCA& desc) override {
        desc = desc_;
        return S_OK;
    }

    HRESULT GetDescW(D3DXFONT_DESCW& desc) override {
        desc = {desc_.Height,  desc_.Width,           desc_.Weight,  desc_.MipLevels,      desc_.Italic,
                desc_.CharSet, desc_.OutputPrecision, desc_.Quality, desc_.PitchAndFamily, {}};
        // Widened through unsigned char, so that a byte such as 0xe9 becomes 0x00e9 and is not
        // sign-extended to 0xffe9.
        std::ranges::transform(desc_.FaceName, desc.FaceName,
                               [](unsigned char byte) { return char16_t{byte}; });
        return S_OK;
    }

    int32_t DrawTextA(ID3DXSprite* sprite, const char* text, int32_t count, RECT* area, uint32_t format,
                      D3DCOLOR colour) override {
        return drawText(sprite, text, count, area, format, colour);
    }

    int32_t DrawTextW(ID3DXSprite* sprite, const char16_t* text, int32_t count, RECT* area, uint32_t format,
                      D3DCOLOR colour) override {
        return drawText(sprite, text, count, area, format, colour);
    }

private:
    template <class Char>
    int32_t drawText(ID3DXSprite* sprite, const Char* text, int32_t count, RECT* area, uint32_t format,
                     D3DCOLOR colour) {
        if (!text)
            return 0;
        decode(text, count, characters_);
        layOutText(characters_, heightMetrics, area ? *area : RECT{}, format, lines_);
        const int32_t height = static_cast<int32_t>(lines_.size()) * heightMetrics.height;

        if (format & DT_CALCRECT) {
            if (area)
                *area = measuredArea(lines_, height, *area, format);
        } else {
            // With DT_NOCLIP or without an area the pointer is null and nothing is clipped.
            placeGlyphs(format & DT_NOCLIP ? nullptr : area);
            // The cast is unchecked: a caller's sprite has to be this library's own `Sprite`.
            if (!quads_.empty())
                drawGlyphs(static_cast<Sprite*>(sprite), colour);
        }
        return height;
    }

    void placeGlyphs(const RECT* clipArea) {
        if (!atlas_)
            atlas_.emplace(*device_, heightMetrics, vantorelTextOversample());
        // Taken from the atlas and not asked for again, because the cached glyphs were rasterised
        // at this factor.
        const int32_t factor = atlas_->oversample;
        std::optional<RECT> clip;
        if (clipArea)
            clip = {clipArea->left * factor, clipArea->top * factor, clipArea->right * factor,
                    clipArea->bottom * factor};

        quads_.clear();
        quadPages_.clear();
        for (const TextLine& line : lines_) {
            int32_t pen = line.corner.x;
            for (char32_t character : line.text) {
                const Glyph& glyph = atlas_->glyph(character);
                // With a factor of 2, a pen at 10 and an offset of 3 give 23, which the transform
                // later shrinks to 11.5.
                const POINT corner{pen * factor + glyph.xoff, line.corner.y * factor + glyph.yoff};
                if (const auto quad = clippedQuad(glyph.source, corner, clip)) {
                    quads_.push_back(*quad);
                    quadPages_.push_back(glyph.page);
                }
                // Spaces, clipped glyphs and those without a picture still move the pen.
                pen += heightMetrics.advance(character);
            }
        }
    }

    void drawGlyphs(Sprite* callers, D3DCOLOR colour) {
        // Begin and End of a caller's sprite are left to the caller; only the font's own sprite is
        // opened and closed here.
        if (callers)
            return drawRuns(*callers, colour);
        if (!ownSprite_ && FAILED(D3DXCreateSprite(device_, ownSprite_)))
            return;
        Sprite& own = static_cast<Sprite&>(*ownSprite_);
        own.Begin(D3DXSPRITE_ALPHABLEND);
        drawRuns(own, colour);
        own.End();
    }

    /// One draw for each run of glyphs from the same page, all anchored as one piece.
    void drawRuns(Sprite& sprite, D3DCOLOR colour) {
        const int32_t factor = atlas_->oversample;
        // Start values that the first quad replaces; drawText comes here only when there is at
        // least one.
        float left = 1e9f, right = -1e9f;
        for (const SpriteQuad& quad : quads_) {
            left = std::min(left, quad.position.x);
            right = std::max(right, quad.position.x + static_cast<float>(quad.source.width()));
        }
        vantorelTextGroup(true, left / static_cast<float>(factor), right / static_cast<float>(factor));

        // The atlas holds the glyphs `factor` times larger than they are laid out.
        Matrix transform;
        sprite.GetTransform(transform);
        if (factor != 1) {
            const float shrink = 1 / static_cast<float>(factor);
            Matrix scaled;
            D3DXMatrixScaling(scaled, shrink, shrink, 1);
            // The shrink is the left factor, so it applies before the sprite's own transform. With
            // a factor of 2 and a translation of 100, a quad at 40 lands at 120; the other order
            // would halve the translation too and give 70.
            sprite.SetTransform(D3DXMatrixMultiply(scaled, scaled, transform));
        }
        for (size_t first = 0, end = 0; first < quads_.size(); first = end) {
            // Pages A A B A give three draws, of 2, 1 and 1 glyphs, in the order of the text. The
            // first comparison is of a page with itself, so a run is never empty and the outer
            // loop advances.
            while (end < quads_.size() && quadPages_[end] == quadPages_[first])
                ++end;
            sprite.drawRun(*quadPages_[first], std::span(quads_).subspan(first, end - first), colour);
        }
        // The transform belongs to the sprite, so a caller gets it back as it was.
        if (factor != 1)
            sprite.SetTransform(transform);
        vantorelTextGroup(false, 0, 0);
    }

    const D3DXFONT_DESCA desc_;
    Metrics& heightMetrics;
    std::optional<Atlas> atlas_;  ///< Made at the first draw, when the render scale is known.
    ComPtr<ID3DXSprite> ownSprite_;

    // The text being drawn; kept from call to call for their capacity.
    std::u32string characters_;
    std::vector<TextLine> lines_;
    std::vector<SpriteQuad> quads_;
    std::vector<IDirect3DTexture9*> quadPages_;
};

}  // namespace
}  // namespace d3d

HRESULT D3DXCreateFontIndirectA(IDirect3DDevice9* device, const D3DXFONT_DESCA& desc, Out<ID3DXFont> font) {
    if (!device || !font)
        return D3DERR_INVALIDCALL;
    // No glyph page or sprite is made yet. If one cannot be made later, the text is missing from
    // the picture, while drawText still answers its height.
    font.adopt(new d3d::Font(device, desc));
    return S_OK;
}

}  // namespace vantorel
