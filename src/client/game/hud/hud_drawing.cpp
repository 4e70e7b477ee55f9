/*
 * Helpers that put HUD pictures, strip cells and numbers on the screen through the shared sprite.
 * The overloads taking a HudPicture look up its texture and pass it to those taking a texture.
 * Numbers go from drawDigits through digitText to drawDigitText, which draws one strip cell per
 * column.
 */
#include "client/game/hud/hud_drawing.h"

#include "client/game/lobby/widgets.h"

#include <algorithm>

namespace vantorel {

void drawArea(IDirect3DTexture9* texture, const RECT& source, POINT place, D3DCOLOR colour) {
    Sprite9->draw(texture, source, static_cast<float>(place.x), static_cast<float>(place.y), colour);
}

void drawArea(HudPicture picture, const RECT& source, POINT place, D3DCOLOR colour) {
    drawArea(theRaceHud->picture(picture), source, place, colour);
}

void drawWhole(IDirect3DTexture9* texture, POINT place, D3DCOLOR colour) {
    Sprite9->draw(texture, static_cast<float>(place.x), static_cast<float>(place.y), colour);
}

void drawWhole(HudPicture picture, POINT place, D3DCOLOR colour) {
    drawWhole(theRaceHud->picture(picture), place, colour);
}

void drawCell(HudPicture picture, SIZE cell, int32_t index, POINT place) {
    drawArea(picture, cellOf(cell, index), place);
}

// Pads with zeros only for counts of 2 and 3: 7 becomes "007" for 3. Longer numbers are not cut,
// so callers limit the value or the columns.
FixedText<16> digitText(int32_t value, size_t count) {
    FixedText<16> text{};
    text.format("%d", value);
    if (count == 3 && text.size() == 2)
        text.format("0%d", value);
    else if (count == 3 && text.size() == 1)
        text.format("00%d", value);
    else if (count == 2 && text.size() == 1)
        text.format("0%d", value);
    return text;
}

void drawDigitText(IDirect3DTexture9* strip, SIZE digit, std::string_view text,
                   std::initializer_list<int32_t> columns, int32_t y) {
    size_t index = 0;
    for (const int32_t x : columns) {
        // The columns decide how much is drawn: characters beyond them are left out, and a missing
        // one or one that is no digit appears as 0.
        const char character = index < text.size() ? text[index] : '0';
        ++index;
        const int32_t value = character >= '0' && character <= '9' ? character - '0' : 0;
        drawArea(strip, cellOf(digit, value), {x, y});
    }
}

void drawDigits(IDirect3DTexture9* strip, SIZE digit, int32_t value, std::initializer_list<int32_t> columns,
                int32_t y) {
    // Three columns give a limit of 1000, so 1200 shows as 999 and -5 as 000. The limit is a
    // 32-bit number, which has room for nine columns at most.
    int32_t limit = 1;
    for (size_t place = 0; place < columns.size(); ++place)
        limit *= 10;
    drawDigitText(strip, digit, digitText(std::clamp(value, 0, limit - 1), columns.size()), columns, y);
}

void drawDigits(HudPicture strip, SIZE digit, int32_t value, std::initializer_list<int32_t> columns,
                int32_t y) {
    drawDigits(theRaceHud->picture(strip), digit, value, columns, y);
}

void drawSmallNumber(int32_t value, const RECT& box, int32_t maximum) {
    drawNumber(value, {box, {13, 15}, maximum}, theRaceHud->picture(HudPicture::SmallDigits));
}

}  // namespace vantorel
