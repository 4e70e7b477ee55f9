#include "dialog/text.h"

#include "os/fonts.h"
#include "os/text.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace vantorel::dialog {
namespace {

constexpr std::string_view ellipsis = "...";

struct Glyph {
    Rect box;  ///< From the pen, which stands on the base line.
    int advance = 0;
    std::vector<uint8_t> coverage;
};

stbtt_fontinfo openFace(ByteSpan file) {
    stbtt_fontinfo face{};
    stbtt_InitFont(&face, file.data(), 0);
    return face;
}

struct SystemFace {
    Bytes file;
    stbtt_fontinfo info{};
};

/// The system's face of the font's name, when it has one that can be read.
const stbtt_fontinfo* systemFace(Font font) {
    thread_local std::map<std::tuple<std::string, int, bool>, std::unique_ptr<SystemFace>> faces;
    const auto [entry, isNew] = faces.try_emplace({font.face, font.height, font.bold});
    if (isNew) {
        constexpr int32_t normalWeight = 400, boldWeight = 700;
        if (std::optional<Bytes> file =
                os::systemFontFile(font.face, font.height, font.bold ? boldWeight : normalWeight)) {
            auto face = std::make_unique<SystemFace>();
            face->file = std::move(*file);
            if (stbtt_InitFont(&face->info, face->file.data(), 0))
                entry->second = std::move(face);
        }
    }
    return entry->second ? &entry->second->info : nullptr;
}

Glyph renderGlyph(char32_t character, Font font) {
    static const stbtt_fontinfo normal = openFace(os::liberationSans()),
                                bold = openFace(os::dejaVuSansBold());
    const stbtt_fontinfo* const named = font.face ? systemFace(font) : nullptr;
    const stbtt_fontinfo* face = named ? named : font.bold ? &bold : &normal;
    const float scale = stbtt_ScaleForMappingEmToPixels(face, float(font.height));
    // The kit's bold face is a wide one.
    const float scaleX = !named && font.bold ? scale * 0.9f : scale;
    const int code = int(character);

    Glyph glyph;
    stbtt_GetCodepointHMetrics(face, code, &glyph.advance, nullptr);
    glyph.advance = int(std::lround(float(glyph.advance) * scaleX + 0.15f));
    Rect& box = glyph.box;
    stbtt_GetCodepointBitmapBox(face, code, scaleX, scale, &box.left, &box.top, &box.right, &box.bottom);
    glyph.coverage.resize(size_t(box.width() * box.height()));
    stbtt_MakeCodepointBitmap(face, glyph.coverage.data(), box.width(), box.height(), box.width(), scaleX,
                              scale, code);
    // Unhinted strokes this small look washed out unless their half tones are lifted.
    for (uint8_t& value : glyph.coverage)
        value = uint8_t(255 * std::pow(float(value) / 255, 0.75f));
    return glyph;
}

const Glyph& glyphOf(char32_t character, Font font) {
    static const Glyph nothing;
    thread_local std::map<std::tuple<char32_t, int, bool, std::string>, Glyph> rendered;
    if (character < U' ')
        return nothing;
    const auto [entry, isNew] =
        rendered.try_emplace({character, font.height, font.bold, font.face ? font.face : ""});
    if (isNew)
        entry->second = renderGlyph(character, font);
    return entry->second;
}

std::string_view fittingStart(std::string_view text, Font font, int width) {
    size_t length = 0;
    for (std::string_view rest = text; !rest.empty(); length = text.size() - rest.size())
        if ((width -= glyphOf(takeCharacter(rest), font).advance) < 0)
            break;
    return text.substr(0, length);
}

void drawGlyph(Picture& target, const Glyph& glyph, Point pen, const Rect& clip, Colour colour) {
    const Rect place =
        Rect::at({pen.x + glyph.box.left, pen.y + glyph.box.top}, glyph.box.width(), glyph.box.height());
    const Rect inside = place.within(clip);
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) {
            const int coverage = glyph.coverage[size_t((y - place.top) * place.width() + x - place.left)];
            target.blend({x, y},
                         {colour.red, colour.green, colour.blue, uint8_t(coverage * colour.alpha / 255)});
        }
}

}  // namespace

int textWidth(std::string_view text, Font font) {
    int width = 0;
    while (!text.empty())
        width += glyphOf(takeCharacter(text), font).advance;
    return width;
}

std::string shortened(std::string_view text, Font font, int width, Overflow overflow) {
    if (overflow == Overflow::clip || textWidth(text, font) <= width)
        return std::string(text);
    std::string end(ellipsis);
    if (const size_t name = text.find_last_of("/\\");
        overflow == Overflow::pathEllipsis && name != text.npos) {
        end += text.substr(name);
        text = text.substr(0, name);
    }
    return std::string(fittingStart(text, font, width - textWidth(end, font))) + end;
}

std::vector<std::string> wrapLine(std::string_view line, Font font, int width) {
    std::vector<std::string> lines(1);
    for (size_t start = 0, end = 0; end != line.npos; start = end + 1) {
        end = line.find(' ', start);
        const std::string word(line.substr(start, end - start));
        if (lines.back().empty())
            lines.back() = word;
        else if (std::string longer = lines.back() + ' ' + word; textWidth(longer, font) <= width)
            lines.back() = std::move(longer);
        else
            lines.push_back(word);
    }
    return lines;
}

void drawText(Picture& target, std::string_view text, const Rect& area, const TextStyle& style) {
    const std::string line = shortened(text, style.font, area.width(), style.overflow);
    const int spare = area.width() - textWidth(line, style.font);
    const int capitalHeight = (style.font.height * 3 + 2) / 4;
    Point pen{area.left + style.indent, area.top};
    pen.x += style.align == Align::right ? spare : style.align == Align::centre ? spare / 2 : 0;
    pen.y += style.middle ? (area.height() + capitalHeight) / 2 : style.font.height;
    for (std::string_view rest = line; !rest.empty();) {
        const Glyph& glyph = glyphOf(takeCharacter(rest), style.font);
        drawGlyph(target, glyph, pen, area, style.colour);
        pen.x += glyph.advance;
    }
}

}  // namespace vantorel::dialog
