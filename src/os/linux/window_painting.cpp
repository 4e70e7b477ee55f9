// Device contexts, bitmaps, brushes, fonts and text of the window interface, drawn into 32-bit pictures.

#include "os/fonts.h"
#include "os/linux/window_state.h"
#include "os/text.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>

namespace vantorel::os {
namespace {

// Draws text, fills and copies straight into 32-bit pictures: a window context paints into the
// picture of its top-level window, a memory context into its selected bitmap or a stock one.
// Callers give coordinates relative to the context; inTarget adds the origin and clipOf bounds the
// result before pixels are touched. Text passes from DrawTextW through prefix removal, line
// splitting and shortening to drawLine, which blends glyphs that glyphOf rasterises once and
// caches per face. Measuring uses the same advances as drawing, so widths and drawn text agree. A
// bitmap records the context it is selected into, which blocks its deletion until it is
// deselected.
constexpr std::u16string_view ellipsis = u"...";

struct Face {
    // Must live as long as `info`, which keeps pointing into these bytes instead of copying them.
    Bytes file;  ///< Of a face that the system gives; the carried ones are kept by `fonts.h`.
    stbtt_fontinfo info{};
    // `scaleX` differs from `scale` only where glyphs are narrowed; vertical measures use `scale`.
    float scale = 0, scaleX = 0;
    // Both are pixel distances from the base line, with `descent` counted downwards as a positive
    // number, so their sum is the line height.
    int32_t ascent = 0, descent = 0;
};

struct Glyph {
    // `top` is usually negative, since y grows downwards and most glyphs rise above the base line.
    int32_t left = 0, top = 0, width = 0, height = 0;  ///< From the pen on the base line.
    int32_t advance = 0;
    // One byte a pixel, row by row without padding, `width` bytes to a row.
    std::vector<uint8_t> coverage;
};

void openFace(Face& face, ByteSpan file) {
    stbtt_InitFont(&face.info, file.data(), 0);
}

/// The face of the font's name where the system gives one, else the one that the programs carry.
const Face& faceOf(HFONT font) {
    // Fonts of equal name, height and weight share one entry. Entries are not removed, because
    // glyphOf uses their addresses as keys and callers hold references to them.
    static std::map<std::tuple<std::string, int32_t, bool>, std::unique_ptr<Face>> faces;
    auto& face = faces[{font->face, font->height, font->bold}];
    if (!face) {
        face = std::make_unique<Face>();
        bool named = false;
        if (std::optional<Bytes> file =
                systemFontFile(font->face, font->height, font->bold ? FW_BOLD : FW_NORMAL)) {
            // The bytes are moved to their lasting place before stb_truetype is given a pointer to
            // them.
            face->file = std::move(*file);
            named = stbtt_InitFont(&face->info, face->file.data(), 0) != 0;
        }
        // Reached both when the system has no such file and when its file can't be parsed, so
        // `info` is set up again from the carried face.
        if (!named)
            openFace(*face, font->bold ? dejaVuSansBold() : liberationSans());
        // The font's height is mapped to the em square, not to ascent plus descent, so a line
        // comes out taller or shorter than the height itself.
        face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, float(std::max(font->height, 1)));
        // The carried bold face is a wide one.
        face->scaleX = !named && font->bold ? face->scale * 0.9f : face->scale;
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        face->ascent = int32_t(std::lround(float(ascent) * face->scale));
        // stb_truetype gives the descent as a negative number below the base line, hence the sign
        // change. The line gap is read but left out of the line height.
        face->descent = int32_t(std::lround(float(-descent) * face->scale));
    }
    return *face;
}

// Rasterises a character on its first use and hands out the cached entry afterwards. Control
// characters yield an empty glyph without advance, so a tab or line break left in the text takes
// no room. The returned reference stays valid while the map grows, as std::map doesn't move its
// nodes.
const Glyph& glyphOf(HFONT font, char32_t character) {
    static const Glyph nothing;
    static std::map<std::tuple<const Face*, char32_t>, Glyph> glyphs;
    if (character < U' ')
        return nothing;
    const Face& face = faceOf(font);
    const auto [entry, isNew] = glyphs.try_emplace({&face, character});
    Glyph& glyph = entry->second;
    if (isNew) {
        const int code = int(character);
        int advance = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&face.info, code, &advance, nullptr);
        // Advances are whole pixels, and the added 0.15 tips the rounding upwards: 7.4 becomes
        // 7.55 and so 8, while 7.3 becomes 7.45 and stays 7.
        glyph.advance = int32_t(std::lround(float(advance) * face.scaleX + 0.15f));
        stbtt_GetCodepointBitmapBox(&face.info, code, face.scaleX, face.scale, &x0, &y0, &x1, &y1);
        glyph.left = x0, glyph.top = y0, glyph.width = x1 - x0, glyph.height = y1 - y0;
        glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
        stbtt_MakeCodepointBitmap(&face.info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width,
                                  face.scaleX, face.scale, code);
        // Unhinted strokes this small look washed out unless their half tones are lifted.
        for (uint8_t& value : glyph.coverage)
            value = uint8_t(255 * std::pow(float(value) / 255, 0.75f));
    }
    return glyph;
}

int32_t widthOf(HFONT font, std::u16string_view text) {
    int32_t width = 0;
    // takeCharacter shortens the view by the character it returns, which ends the loop.
    while (!text.empty())
        width += glyphOf(font, takeCharacter(text)).advance;
    return width;
}

HFONT fontOf(HDC context) {
    return context->font ? context->font : defaultFont();
}

// Child windows have no picture of their own here: they share that of their top-level window, and
// the context's origin and clip keep them to their part.
Pixels& targetOf(HDC context) {
    if (context->window)
        return topLevelOf(context->window)->picture;
    return (context->selected ? context->selected : context->stock.get())->pixels;
}

/// The context's clip in its target, which a memory context takes from its bitmap.
RECT clipOf(HDC context) {
    const Pixels& target = targetOf(context);
    const RECT bounds{0, 0, target.width, target.height};
    // The window's clip is also cut to the picture, because the drawing loops index pixels
    // directly from the clipped rectangle.
    return context->window ? intersection(context->clip, bounds) : bounds;
}

RECT inTarget(HDC context, const RECT& rect) {
    return {rect.left + context->origin.x, rect.top + context->origin.y, rect.right + context->origin.x,
            rect.bottom + context->origin.y};
}

void fill(HDC context, const RECT& rect, COLORREF colour) {
    Pixels& target = targetOf(context);
    const RECT area = intersection(inTarget(context, rect), clipOf(context));
    for (int32_t y = area.top; y < area.bottom; ++y)
        std::fill_n(&target.at(area.left, y), area.right - area.left, pixelOf(colour));
}

// Mixes the three low bytes separately and leaves the top byte 0. Coverage 0 gives `under` and 255
// gives `over`; the added 127 rounds to nearest. For example, 200 over 0 at coverage 128 is (25600
// + 127) / 255 = 100.
uint32_t blend(uint32_t under, uint32_t over, uint32_t coverage) {
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t a = under >> shift & 0xFF, b = over >> shift & 0xFF;
        result |= ((b * coverage + a * (255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

/// One line from the pen's left end at the top of its characters, cut to `clip` (in the target).
void drawLine(HDC context, std::u16string_view line, int32_t x, int32_t top, const RECT& clip) {
    HFONT font = fontOf(context);
    const Face& face = faceOf(font);
    Pixels& target = targetOf(context);
    // The background goes down before the glyphs, which blend with whatever the picture holds.
    // `fill` adds the origin itself, so it gets the unshifted rectangle.
    if (context->backgroundMode == OPAQUE)
        fill(context, {x, top, x + widthOf(font, line), top + lineHeight(font)}, context->background);
    const uint32_t ink = pixelOf(context->text);
    // The pen is in target coordinates and sits on the base line, one ascent below the top of the
    // line.
    POINT pen{x + context->origin.x, top + context->origin.y + face.ascent};
    while (!line.empty()) {
        const Glyph& glyph = glyphOf(font, takeCharacter(line));
        const RECT place{pen.x + glyph.left, pen.y + glyph.top, pen.x + glyph.left + glyph.width,
                         pen.y + glyph.top + glyph.height};
        const RECT inside = intersection(place, clip);
        for (int32_t y = inside.top; y < inside.bottom; ++y)
            for (int32_t x2 = inside.left; x2 < inside.right; ++x2) {
                // Indexed from the unclipped `place`, so a glyph cut at its left or top still
                // reads the matching part of its coverage.
                const uint8_t coverage =
                    glyph.coverage[size_t(y - place.top) * size_t(glyph.width) + size_t(x2 - place.left)];
                if (coverage)
                    target.at(x2, y) = blend(target.at(x2, y), ink, coverage);
            }
        pen.x += glyph.advance;
    }
}

/// The longest start of the text that fits in `width`.
std::u16string_view fittingStart(HFONT font, std::u16string_view text, int32_t width) {
    size_t length = 0;
    // `length` is updated only after a character has fitted, and by what takeCharacter consumed,
    // so a surrogate pair isn't split. With width 20 and advances of 8, the remainder goes 12, 4,
    // -4 and two characters are kept.
    for (std::u16string_view rest = text; !rest.empty(); length = text.size() - rest.size())
        if ((width -= glyphOf(font, takeCharacter(rest)).advance) < 0)
            break;
    return text.substr(0, length);
}

// Returns the text unchanged if no ellipsis is asked for or it already fits. The ending is kept
// whole even where it alone is wider than `width`, so the result can still be too wide and relies
// on the clip.
std::u16string shortened(HFONT font, std::u16string_view text, int32_t width, UINT format) {
    if (!(format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) || widthOf(font, text) <= width)
        return std::u16string(text);
    std::u16string end(ellipsis);
    // For a path, the last separator and the name after it are kept and the cut falls before them:
    // "C:\dir\file.txt" may become "C:\d...\file.txt". Without a separator the text is cut at its
    // end.
    if (const size_t name = text.find_last_of(u"/\\"); format & DT_PATH_ELLIPSIS && name != text.npos) {
        end += text.substr(name);
        text = text.substr(0, name);
    }
    return std::u16string(fittingStart(font, text, width - widthOf(font, end))) + end;
}

/// Without the ampersands that mark a mnemonic: "&&" stands for one.
std::u16string withoutPrefixes(std::u16string_view text) {
    std::u16string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping to the next character copies it unseen, so the second ampersand of a pair
        // survives: "&File" gives "File" and "A&&B" gives "A&B". A lone ampersand at the end is
        // dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        result += text[i];
    }
    return result;
}

// Gives at least one line, even for empty text, and a closing line break adds an empty last line.
// In single mode, line breaks stay in the text.
std::vector<std::u16string> linesOf(std::u16string_view text, bool single) {
    std::vector<std::u16string> lines;
    if (single) {
        lines.emplace_back(text);
        return lines;
    }
    for (size_t start = 0;;) {
        const size_t end = text.find(u'\n', start);
        // On the last line `end` is npos; the count is then larger than what remains, and substr
        // cuts it to the end of the text.
        std::u16string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == text.npos)
            return lines;
        start = end + 1;
    }
}

GdiObject* objectOf(HGDIOBJ object) {
    return static_cast<GdiObject*>(object);
}

// Sets the kind at creation, as SelectObject and DeleteObject pick their casts by it.
template <class Handle>
Handle made(GdiKind kind) {
    auto* object = new std::remove_pointer_t<Handle>();
    object->kind = kind;
    return object;
}

}  // namespace

// One shared font, made on first use and kept in a static handle. It must not be passed to
// DeleteObject, since later calls would return the same handle.
HFONT defaultFont() {
    static const HFONT font = [] {
        HFONT made = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, u"");
        return made;
    }();
    return font;
}

int32_t lineHeight(HFONT font) {
    const Face& face = faceOf(font ? font : defaultFont());
    return face.ascent + face.descent;
}

// Gives one edge more than there are UTF-16 units, starting at 0: unit i lies between edges i and
// i + 1.
std::vector<int32_t> characterEdges(HFONT font, std::u16string_view text) {
    font = font ? font : defaultFont();
    std::vector<int32_t> edges{0};
    for (const char16_t unit : text)
        edges.push_back(edges.back() + glyphOf(font, unit).advance);
    return edges;
}

HDC CreateCompatibleDC(HDC) {
    auto* context = new HDC__();
    // The one-pixel stock bitmap gives targetOf a picture before any bitmap is selected.
    context->stock.reset(made<HBITMAP>(GdiKind::bitmap));
    context->stock->pixels = Pixels(1, 1);
    return context;
}

BOOL DeleteDC(HDC context) {
    if (!context)
        return false;
    // Unlinks the bitmap, which the caller still owns; otherwise DeleteObject would go on refusing
    // it.
    if (context->selected)
        context->selected->selectedInto = nullptr;
    delete context;
    return true;
}

HBITMAP CreateCompatibleBitmap(HDC, int32_t width, int32_t height) {
    // The product is taken in 64 bits, as 65536 by 65536 would overflow 32. The limit of 2^28
    // pixels is 1 GiB of picture; empty sizes are allowed.
    if (width < 0 || height < 0 || int64_t(width) * height > (int64_t(1) << 28))
        return nullptr;
    HBITMAP bitmap = made<HBITMAP>(GdiKind::bitmap);
    bitmap->pixels = Pixels(width, height);
    return bitmap;
}

HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    // Cleared first, so each later failure leaves the caller with null.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Rows from the bottom up would need a picture of their own order: only those from the top down are made.
    if (header.biSize < sizeof header || header.biPlanes != 1 || header.biBitCount != 32 ||
        header.biCompression != BI_RGB || header.biWidth < 1 || header.biHeight >= 0 ||
        header.biHeight == INT32_MIN)
        return nullptr;
    HBITMAP bitmap = CreateCompatibleBitmap(context, header.biWidth, -header.biHeight);
    // The caller writes straight into the bitmap's own pixels, so the pointer is good only while
    // the bitmap exists.
    if (bitmap && bits)
        *bits = bitmap->pixels.rows.data();
    return bitmap;
}

HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
    if (!context || !object)
        return nullptr;
    switch (objectOf(object)->kind) {
    case GdiKind::font: return std::exchange(context->font, static_cast<HFONT>(object));
    case GdiKind::bitmap: {
        auto* bitmap = static_cast<HBITMAP>(object);
        // A bitmap can be in one memory context at a time; selecting it again into the same one is
        // allowed.
        if (context->window || (bitmap->selectedInto && bitmap->selectedInto != context))
            return nullptr;
        HBITMAP previous = context->selected ? context->selected : context->stock.get();
        // The old link is cleared before the new one is set, so reselecting the current bitmap
        // ends with its link in place.
        if (context->selected)
            context->selected->selectedInto = nullptr;
        // The context's own stock bitmap is stored as null, so `selected` holds only bitmaps that
        // the caller owns, and handing back the returned previous one restores the first state.
        context->selected = bitmap == context->stock.get() ? nullptr : bitmap;
        if (context->selected)
            bitmap->selectedInto = context;
        return previous;
    }
    case GdiKind::brush: return nullptr;
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object)
        return false;
    GdiObject* gdi = objectOf(object);
    if (gdi->selectedInto)
        return false;
    // Each object is deleted as the type it was made with, which its kind tells.
    switch (gdi->kind) {
    case GdiKind::brush: delete static_cast<HBRUSH>(object); break;
    case GdiKind::font: delete static_cast<HFONT>(object); break;
    case GdiKind::bitmap: delete static_cast<HBITMAP>(object); break;
    }
    return true;
}

int32_t GetObjectW(HGDIOBJ object, int32_t room, void* description) {
    if (!object || objectOf(object)->kind != GdiKind::bitmap)
        return 0;
    // Without a buffer the answer is the size needed.
    if (!description)
        return int32_t(sizeof(BITMAP));
    if (room < int32_t(sizeof(BITMAP)))
        return 0;
    auto* bitmap = static_cast<HBITMAP>(object);
    const BITMAP answer{0,  bitmap->pixels.width,      bitmap->pixels.height, bitmap->pixels.width * 4, 1,
                        32, bitmap->pixels.rows.data()};
    std::memcpy(description, &answer, sizeof answer);
    return int32_t(sizeof answer);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    HBRUSH brush = made<HBRUSH>(GdiKind::brush);
    brush->colour = colour & 0xFFFFFF;
    return brush;
}

HFONT CreateFontW(int32_t height, int32_t, int32_t, int32_t, int32_t weight, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, DWORD, DWORD, const char16_t* face) {
    HFONT font = made<HFONT>(GdiKind::font);
    // A negative height is of the characters, a positive one of the whole cell, which their faces make a
    // fifth taller; 0 asks for the system's size.
    font->height = height < 0 ? -height : height > 0 ? std::max(1, height * 5 / 6) : 13;
    font->bold = weight >= 600;
    font->face = face ? toUtf8(face) : std::string();
    return font;
}

int32_t FillRect(HDC context, const RECT* rect, HBRUSH brush) {
    if (!context || !rect || !brush)
        return 0;
    fill(context, *rect, brush->colour);
    return 1;
}

BOOL BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
            int32_t sourceY, DWORD operation) {
    if (!target || !source || operation != SRCCOPY)
        return false;
    Pixels& to = targetOf(target);
    Pixels& from = targetOf(source);
    const RECT sourceArea =
        intersection(inTarget(source, {sourceX, sourceY, sourceX + width, sourceY + height}), clipOf(source));
    // The distance from a source pixel to its place, in picture coordinates. With x 10, sourceX 4
    // and both origins 0 it is 6, so target column 12 reads source column 6.
    const POINT shift{x + target->origin.x - (sourceX + source->origin.x),
                      y + target->origin.y - (sourceY + source->origin.y)};
    const RECT shifted{sourceArea.left + shift.x, sourceArea.top + shift.y, sourceArea.right + shift.x,
                       sourceArea.bottom + shift.y};
    // Clipped to both sides, so target pixels whose source lies outside its clip keep their
    // colour.
    const RECT area =
        intersection(intersection(shifted, inTarget(target, {x, y, x + width, y + height})), clipOf(target));
    // The same picture may be both; rows are then copied in the order that leaves the source intact.
    const bool upwards = &to == &from && shift.y > 0;
    for (int32_t i = 0; i < area.bottom - area.top; ++i) {
        const int32_t row = upwards ? area.bottom - 1 - i : area.top + i;
        std::memmove(&to.at(area.left, row), &from.at(area.left - shift.x, row - shift.y),
                     size_t(area.right - area.left) * sizeof(uint32_t));
    }
    return true;
}

COLORREF SetTextColor(HDC context, COLORREF colour) {
    // Stored colours have a zero top byte, so a colour set here can't be mistaken for the failure
    // value.
    return context ? std::exchange(context->text, colour & 0xFFFFFF) : 0xFFFFFFFF;
}

COLORREF SetBkColor(HDC context, COLORREF colour) {
    return context ? std::exchange(context->background, colour & 0xFFFFFF) : 0xFFFFFFFF;
}

int32_t SetBkMode(HDC context, int32_t mode) {
    if (!context || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(context->backgroundMode, mode);
}

int32_t DrawTextW(HDC context, const char16_t* text, int32_t length, RECT* rect, UINT format) {
    if (!context || !text || !rect)
        return 0;
    std::u16string_view whole =
        length < 0 ? std::u16string_view(text) : std::u16string_view(text, size_t(length));
    // Prefixes go before splitting and measuring, so the ampersands take no width.
    const std::u16string shown = format & DT_NOPREFIX ? std::u16string(whole) : withoutPrefixes(whole);
    HFONT font = fontOf(context);
    const int32_t height = lineHeight(font);
    const std::vector<std::u16string> lines = linesOf(shown, format & DT_SINGLELINE);
    const int32_t total = height * int32_t(lines.size());
    // Only measures: the width on entry still matters, as it decides where an ellipsis cuts. The
    // rectangle is then resized from its left top corner.
    if (format & DT_CALCRECT) {
        int32_t widest = 0;
        for (const std::u16string& line : lines)
            widest = std::max(widest, widthOf(font, shortened(font, line, rect->right - rect->left, format)));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    // Even without clipping to the rectangle, the context's own clip holds.
    const RECT clip =
        format & DT_NOCLIP ? clipOf(context) : intersection(inTarget(context, *rect), clipOf(context));
    int32_t top = rect->top;
    // Only a single line is centred vertically: 15 pixels in 30 start 7 down, and a line taller
    // than the rectangle starts above it.
    if (format & DT_SINGLELINE && format & DT_VCENTER)
        top += (rect->bottom - rect->top - height) / 2;
    for (const std::u16string& line : lines) {
        const int32_t room = rect->right - rect->left;
        const std::u16string cut = shortened(font, line, room, format);
        const int32_t spare = room - widthOf(font, cut);
        // Right alignment wins if both flags are set. Where the text is too wide, `spare` is
        // negative and the line starts left of the rectangle.
        const int32_t left = rect->left + (format & DT_RIGHT ? spare : format & DT_CENTER ? spare / 2 : 0);
        drawLine(context, cut, left, top, clip);
        top += height;
    }
    return total;
}

// Measures the text as one line, with ampersands counted and line breaks without width. Null text
// is accepted only with length 0.
BOOL GetTextExtentPoint32W(HDC context, const char16_t* text, int32_t length, SIZE* size) {
    if (!context || !size || length < 0 || (!text && length > 0))
        return false;
    HFONT font = fontOf(context);
    size->cx = widthOf(font, std::u16string_view(text ? text : u"", size_t(length)));
    size->cy = lineHeight(font);
    return true;
}

}  // namespace vantorel::os
