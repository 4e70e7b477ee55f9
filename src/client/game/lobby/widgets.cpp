/*
 * Draws the pictures, texts, digits and tick boxes of the menus. Most pictures pass through the
 * first drawPicture, which opens and closes its own sprite batch, while drawNumber and
 * drawThreeDigits4431b0 draw inside a batch that the caller has begun. Numbers become text first,
 * and each character then picks a cell of a digit strip. The tick boxes poll the mouse as they are
 * drawn and keep their state in the caller's flag. The digit sizes are globals that
 * describeWidgets gives their starting values.
 */
#include "client/game/lobby/widgets.h"

#include "client/engine/audio/sound.h"
#include "client/engine/ui/buttons.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/pictures.h"
#include "client/game/online/level.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/trophies.h"
#include "client/state/ui_buttons.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Global<SIZE> threeDigitCell{0x9e5574};  ///< Height first.
constexpr Global<bool> switchedMusicAlive{0x9e55d0};
constexpr Global<int32_t> medalDigitWidth{0x9e55cc}, medalDigitHeight{0x9e55c8};
constexpr Global<int32_t> roomDigitWidth{0x9e55b0}, roomDigitHeight{0x9e55ac};

constexpr int32_t largestOfThreeDigits = 999;

constexpr Import<0x6b639c, decltype(SetRect)> setRect;

template <class Text>
void drawLine(Text text, const RECT& box, uint32_t align, D3DCOLOR colour) {
    if (align > DT_RIGHT)
        return;
    // Centres by a text height of 11: a box from 95 to 112 is 17 high, so its line starts at 95 +
    // 3 = 98.
    const int32_t top = box.top + (box.height() - 11) / 2;
    theFont->draw(text, textLine(box.left + 2, top, box.right), align | DT_VCENTER, colour);
}

template <class Text>
void drawOutlined(const RECT& box, Text text, D3DCOLOR colour, D3DCOLOR outline, uint32_t format) {
    const auto drawAt = [&](int32_t dx, int32_t dy, D3DCOLOR ink) {
        RECT area;
        setRect(area, box.left + dx, box.top + dy, box.right + dx, box.bottom + dy);
        theOutlineFont->draw(text, area, format, ink);
    };
    // Nine copies in the outline colour cover a 3 x 3 block of offsets, and the text goes over
    // their middle at (1, 1). It must come last, or the outline would cover it.
    for (int32_t dx = 0; dx < 3; ++dx)
        for (int32_t dy = 0; dy < 3; ++dy)
            drawAt(dx, dy, outline);
    drawAt(1, 1, colour);
}

RECT digitCell(SIZE digit, char character) {
    // Anything but a digit takes the cell of 0. The minus sign in "-05", which %03d makes of -5,
    // therefore shows as a 0.
    return cellOf(digit, character >= '0' && character <= '9' ? character - '0' : 0);
}

/// True for a click in the box. The pause keeps a held button from repeating at the frame rate.
/// An inactive window leaves the button's press for the next look. With `forgetPress` a press that is
/// already over is dropped first.
bool tickBoxClicked(int32_t x, int32_t y, int32_t size, bool forgetPress = false) {
    const POINT cursor = cursorPosition();
    if (forgetPress)
        GetAsyncKeyState(VK_LBUTTON);
    if (!RECT::at(x, y, size, size).contains(cursor) || !*windowActive || !keyActive(VK_LBUTTON))
        return false;
    Sleep(200);
    return true;
}

void drawTick(bool flag, LobbyPicture tick, int32_t x, int32_t y, int32_t alpha) {
    if (flag)
        drawPicture(tick, x, y, whiteWithAlpha(alpha));
}

}  // namespace

void drawPicture(IDirect3DTexture9* texture, const RECT& source, int32_t x, int32_t y, D3DCOLOR colour) {
    // The other overloads end here as well, so none of them may be called between a caller's Begin
    // and End: an ID3DXSprite cannot be begun again before it is ended.
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    Sprite9->draw(texture, source, float(x), float(y), colour);
    Sprite9->End();
}

void drawPicture(LobbyPicture picture, const RECT& source, int32_t x, int32_t y, D3DCOLOR colour) {
    drawPicture(lobby().picture(picture), source, x, y, colour);
}

void drawPicture(LobbyPicture picture, int32_t x, int32_t y, D3DCOLOR colour) {
    const LobbyPictureRow& row = lobbyPictureRow(picture);
    drawPicture(picture, {0, 0, row.width, row.height}, x, y, colour);
}

void drawGradeIcon(int32_t grade, int32_t tier, int32_t x, int32_t y) {
    // The clamps keep the cell within the grades and tiers whatever is passed. Grade 2, tier 1 is
    // cut from x = 48, y = 24.
    drawPicture(
        LobbyPicture::Grade24,
        cellOf({24, 24}, std::clamp(grade, 0, levelGradeCount - 1), std::clamp(tier, 0, levelTierCount - 1)),
        x, y);
}

void drawLevelIcon(uint32_t experience, float x, float y) {
    const Level level = levelOf(int32_t(experience));
    // Goes to the sprite directly, which keeps the fractions of x and y; drawPicture takes whole
    // pixels.
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    Sprite9->draw(lobby().picture(LobbyPicture::Grade24), cellOf({24, 24}, level.grade, level.tier), x, y,
                  opaqueWhite);
    Sprite9->End();
}

void drawSmallLevelIcon(uint32_t experience, int32_t x, int32_t y) {
    const Level level = levelOf(int32_t(experience));
    drawPicture(LobbyPicture::Grade18, cellOf({18, 18}, level.grade, level.tier), x, y);
}

void drawRoomMasterMark(float& angle, int32_t x, int32_t y) {
    constexpr float middle = 23;
    // The angle is in radians and kept by the caller. A full turn takes about 6.28 / 0.08 = 79
    // calls, so the speed follows the frame rate.
    angle += 0.08f;
    // Moves the picture's middle to the origin, turns it there and moves it back with x and y
    // added. The transform carries the position, so the picture itself is drawn at 0, 0.
    Sprite9->SetTransform(translationMatrix(-middle, -middle, 0) * rotationZ(angle) *
                          translationMatrix(middle + float(x), middle + float(y), 0));
    drawPicture(LobbyPicture::RoomMasterMark, 0, 0);
    // The sprite keeps its transform, so without this later pictures would be turned and shifted
    // too.
    Sprite9->SetTransform(Matrix::identity());
}

void drawTeamLetter(int32_t team, bool chosen, int32_t x, int32_t y) {
    drawPicture(team == 0 ? LobbyPicture::TeamA : LobbyPicture::TeamB, cellOf({22, 22}, chosen ? 3 : 0), x,
                y);
}

void drawWornTrophy(int32_t trophy, int32_t x, int32_t y) {
    if (trophy >= 0 && trophy < trophyCount && !app().trophiesHidden)
        drawPicture(trophies().slots[trophy].small, {0, 0, 32, 32}, x, y);
}

void drawModeTile(RoomType type, bool chosen, int32_t x, int32_t y, D3DCOLOR colour) {
    using enum LobbyPicture;
    // The type's number is the index, so it must be below roomTypeCount. Types 1 and 4 share a
    // tile, as do 5 and 7.
    constexpr LobbyPicture tiles[roomTypeCount] = {
        SingleItemNormal, TeamItemNormal,  SingleItemDeath, TeamItemDeath,    TeamItemNormal,
        TeamItemSpeed,    SingleItemSpeed, TeamItemSpeed,   SingleTimeAttack, TeamTimeAttack};
    drawPicture(tiles[int32_t(type)], cellOf(modeTileSize, chosen ? 1 : 0), x, y, colour);
}

void drawButtons(std::span<const ButtonId> buttons) {
    for (ButtonId id : buttons)
        drawButton(*theUiButtons, id);
}

void drawPopup(Lobby& lobby) {
    if (lobby.mainMenu != MainMenu::RoomList)
        return drawPicture(LobbyPicture::Entering, 542, 311);
    // On the room list this undoes what followRaceStart locked: the flags, the input and the same
    // buttons.
    lobby.raceStarting = lobby.enteringShown = false;
    lobby.lobbyInputOn = true;
    for (ButtonId id : buttonsLockedForRace)
        uiButton(id).clickable = true;
    app().switchToLobby();
}

void lineText(std::string_view text, const RECT& box, uint32_t align, D3DCOLOR colour) {
    drawLine(text, box, align, colour);
}

void lineText(std::u16string_view text, const RECT& box, uint32_t align, D3DCOLOR colour) {
    drawLine(text, box, align, colour);
}

void outlinedText(const RECT& box, std::string_view text, D3DCOLOR colour, D3DCOLOR outline,
                  uint32_t format) {
    drawOutlined(box, text, colour, outline, format);
}

void outlinedText(const RECT& box, std::u16string_view text, D3DCOLOR colour, D3DCOLOR outline,
                  uint32_t format) {
    drawOutlined(box, text, colour, outline, format);
}

void misc::drawNumberInBox(IDirect3DTexture9* strip, bool beginEach, int32_t value, const NumberBox& place) {
    if (!place.pad && place.align != DT_CENTER && place.align != DT_RIGHT)
        return;
    const size_t fieldDigits = std::to_string(place.maximum).size();
    // The clamp also keeps the text within fieldDigits; a longer one would make the unsigned
    // difference below wrap round.
    std::string text = std::to_string(std::max(std::min(value, place.maximum), 0));
    // With a maximum of 99, a 7 becomes "07" with pad and " 7" with DT_RIGHT, and stays "7" when
    // centred.
    if (place.pad || place.align == DT_RIGHT)
        text.insert(0, fieldDigits - text.size(), place.pad ? '0' : ' ');

    const int32_t pitch = place.digit.cx + place.gap;
    // No gap follows the last digit, so one is added back. A single digit 16 wide in a box of 29
    // starts (29 - 16) / 2 = 6 pixels in.
    int32_t x = place.box.left + (place.box.width() - int32_t(text.size()) * pitch + place.gap) / 2;
    const int32_t y = place.box.top + (place.box.height() - place.digit.cy) / 2;
    ID3DXSprite& sprite = *lobby().sprite;
    for (char character : text) {
        if (character != ' ' && beginEach)
            sprite.Begin(D3DXSPRITE_ALPHABLEND);
        if (character != ' ')
            sprite.draw(strip, digitCell(place.digit, character), float(x), float(y));
        if (character != ' ' && beginEach)
            sprite.End();
        // A space draws nothing but still takes its place, which pushes the number to the right.
        x += pitch;
    }
}

void misc::lobbyDigits(int32_t value, const POINT (&places)[3], Address widthAt, Address heightAt,
                       LobbyPicture strip) {
    // %03d gives at least three characters, so text[0] to text[2] exist for any value.
    const std::string text = format("%03d", value);
    const SIZE digit{*toPtr<const int32_t>(widthAt), *toPtr<const int32_t>(heightAt)};
    for (size_t n = 0; n < 3; ++n)
        drawPicture(strip, digitCell(digit, text[n]), places[n].x, places[n].y);
}

void drawNumber(int32_t value, const NumberBox& place, IDirect3DTexture9* strip) {
    misc::drawNumberInBox(strip, false, value, place);
}

void drawNumberStrips(int32_t value, const NumberBox& place, LobbyPicture strip) {
    misc::drawNumberInBox(lobby().picture(strip), true, value, place);
}

void drawThreeDigits4431b0(const DigitStripOwner& owner, int32_t value, const POINT (&places)[3],
                           int32_t alpha) {
    const std::string text = format("%03d", std::clamp(value, 0, largestOfThreeDigits));
    // The cell is stored height first: {27, 21} means 27 high and 21 wide, so the two are swapped
    // back for digitCell.
    const auto [height, width] = *threeDigitCell;
    for (size_t n = 0; n < 3; ++n)
        Sprite9->draw(owner.strip, digitCell({width, height}, text[n]), float(places[n].x),
                      float(places[n].y), whiteWithAlpha(alpha));
}

void drawMedalCount(int32_t count, int32_t x, int32_t y) {
    // Without the cap, 1234 would show as 123. The step of 9 matches the starting digit width in
    // describeWidgets.
    misc::lobbyDigits(std::min(count, largestOfThreeDigits), {{x, y}, {x + 9, y}, {x + 18, y}},
                      medalDigitWidth.address, medalDigitHeight.address, LobbyPicture::MedalDigits);
}

void drawRoomNumber(int32_t number, int32_t x, int32_t y) {
    misc::lobbyDigits(number, {{x, y}, {x + 16, y}, {x + 32, y}}, roomDigitWidth.address,
                      roomDigitHeight.address, LobbyPicture::RoomDigits);
}

void drawMedals(const int32_t (&counts)[3], int32_t x, int32_t y) {
    drawPicture(LobbyPicture::Medal, x, y);
    for (int32_t rank = 0; rank < 3; ++rank)
        drawMedalCount(counts[rank], x + 19, y + 5 + 20 * rank);
}

void toggleBox(Lobby&, bool& flag, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t alpha) {
    // The flag changes before the tick is drawn, so a click shows in the same call.
    if (tickBoxClicked(x + dx, y + dy, 12, true))
        flag = !flag;
    drawTick(flag, LobbyPicture::Check, x + dx, y + dy, alpha);
}

void checkBox(Lobby&, bool& flag, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t alpha) {
    // A click on a set box leaves it set; clearing the flag is left to the caller.
    if (tickBoxClicked(x + dx, y + dy, 12))
        flag = true;
    drawTick(flag, LobbyPicture::Check, x + dx, y + dy, alpha);
}

void soundButton(Lobby&, bool& flag, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t alpha) {
    if (tickBoxClicked(x + dx, y + dy, 20)) {
        flag = !flag;
        // Only a click that sets the flag starts the music; one that clears it changes nothing
        // here but the flag.
        if (flag)
            playLoopingSound("BGM/1m.wav", switchedMusicAlive.get(), SoundClass::Music);
    }
    drawTick(flag, LobbyPicture::CheckBig, x + dx, y + dy, alpha);
}

void describeWidgets(ImageBuilder& image) {
    image.set(threeDigitCell, {27, 21});
    image.set(switchedMusicAlive, true);
    image.set(medalDigitWidth, 9);
    image.set(medalDigitHeight, 10);
    image.set(roomDigitWidth, 16);
    image.set(roomDigitHeight, 20);
}

}  // namespace vantorel
