#pragma once

// Pictures, texts, numbers and tick boxes of the menus. Each call begins and ends the sprite itself.

#include "client/host/image.h"
#include "client/state/button_id.h"
#include "client/state/graphics.h"
#include "client/state/lobby.h"

namespace vantorel {

inline constexpr D3DCOLOR opaqueWhite = 0xffffffff;
inline constexpr D3DCOLOR opaqueBlack = 0xff000000;

// Pictures

void drawPicture(IDirect3DTexture9* texture, const RECT& source, int32_t x, int32_t y,
                 D3DCOLOR colour = opaqueWhite);
void drawPicture(LobbyPicture picture, const RECT& source, int32_t x, int32_t y,
                 D3DCOLOR colour = opaqueWhite);
/// All of it.
void drawPicture(LobbyPicture picture, int32_t x, int32_t y, D3DCOLOR colour = opaqueWhite);

constexpr RECT cellOf(SIZE cell, int32_t column, int32_t row = 0) {
    return RECT::at(column * cell.cx, row * cell.cy, cell.cx, cell.cy);
}

/// The badge of a level, 24 or 18 pixels wide.
void drawGradeIcon(int32_t grade, int32_t tier, int32_t x, int32_t y);
void drawLevelIcon(uint32_t experience, float x, float y);
void drawSmallLevelIcon(uint32_t experience, int32_t x, int32_t y);

/// The room master's sign, which turns a little with each call.
void drawRoomMasterMark(float& angle, int32_t x, int32_t y);
/// The 22 x 22 letter of team 0 or 1.
void drawTeamLetter(int32_t team, bool chosen, int32_t x, int32_t y);
/// Nothing for an id that is no trophy's.
void drawWornTrophy(int32_t trophy, int32_t x, int32_t y);
/// A race mode's tile.
inline constexpr SIZE modeTileSize{86, 60};
void drawModeTile(RoomType type, bool chosen, int32_t x, int32_t y, D3DCOLOR colour = opaqueWhite);

/// The picture that covers the wait for the race; on the room list it ends that wait instead.
void drawPopup(Lobby& lobby);

void drawButtons(std::span<const ButtonId> buttons);
inline void drawButtons(std::initializer_list<ButtonId> buttons) {
    drawButtons(std::span(buttons.begin(), buttons.size()));
}

// Texts. `align` is DT_LEFT, DT_CENTER or DT_RIGHT; any other draws nothing.

/// The rectangle of a line 12 high, for DT_VCENTER, 3 pixels taller above and below: the lobby font is
/// 15 high, and in 12 pixels its descenders are cut off, so that a g reads as a q.
/// Twelve pixels high: the font clips what reaches beyond.
constexpr RECT textLine(int32_t left, int32_t top, int32_t right) {
    return {left, top, right, top + 12};
}

/// One line, centred vertically in the box.
void lineText(std::string_view text, const RECT& box, uint32_t align, D3DCOLOR colour);
void lineText(std::u16string_view text, const RECT& box, uint32_t align, D3DCOLOR colour);

template <class Text>
void boxText(const Text& text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t align,
             D3DCOLOR colour) {
    lineText(text, RECT::at(x, y, width, height), align, colour);
}

void outlinedText(const RECT& box, std::string_view text, D3DCOLOR colour, D3DCOLOR outline = opaqueBlack,
                  uint32_t format = DT_LEFT);
void outlinedText(const RECT& box, std::u16string_view text, D3DCOLOR colour, D3DCOLOR outline = opaqueBlack,
                  uint32_t format = DT_LEFT);

// Numbers, from a strip that holds the digits 0 to 9 side by side

/// The field is as wide as the maximum's digits, and centred in the box.
struct NumberBox {
    RECT box;
    SIZE digit;
    int32_t maximum;
    uint32_t align = DT_CENTER;  ///< Or DT_RIGHT; any other draws nothing without `pad`.
    bool pad = false;            ///< Leading zeros fill the field.
    int32_t gap = 0;
};

namespace misc {

/// Without `beginEach` the caller has begun the sprite.
void drawNumberInBox(IDirect3DTexture9* strip, bool beginEach, int32_t value, const NumberBox& place);
/// Three digits with leading zeros; a longer number shows its first three.
/// The digit cell's width and height are the words at the two client addresses.
void lobbyDigits(int32_t value, const POINT (&places)[3], Address widthAt, Address heightAt,
                 LobbyPicture strip);

}  // namespace misc

/// With a picture of the race overlay, inside the caller's sprite batch.
void drawNumber(int32_t value, const NumberBox& place, IDirect3DTexture9* strip);
void drawNumberStrips(int32_t value, const NumberBox& place, LobbyPicture strip);

/// Anything whose picture at byte 16 is a strip of digits.
struct DigitStripOwner {
    CLIENT_GAP(0, 16);
    Ptr32<IDirect3DTexture9> strip;
};
/// From 000 to 999, inside the caller's sprite batch.
void drawThreeDigits4431b0(const DigitStripOwner& owner, int32_t value, const POINT (&places)[3],
                           int32_t alpha);

void drawMedalCount(int32_t count, int32_t x, int32_t y);
void drawRoomNumber(int32_t number, int32_t x, int32_t y);
/// The three medals, and beside them how many speed records of each rank a player holds.
void drawMedals(const int32_t (&counts)[3], int32_t x, int32_t y);

// Tick boxes, at (x + dx, y + dy)

/// 12 x 12; a click flips the flag.
void toggleBox(Lobby& lobby, bool& flag, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t alpha);
/// 12 x 12; a click sets the flag.
void checkBox(Lobby& lobby, bool& flag, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t alpha);
/// 20 x 20; a click flips the flag, and switching on starts the lobby's music.
void soundButton(Lobby& lobby, bool& flag, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t alpha);

void describeWidgets(ImageBuilder& image);

}  // namespace vantorel
