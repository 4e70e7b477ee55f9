/*
 * Draws the create-room popup in its plain and its clan form and gathers what the player picks.
 * Both forms run through raceWindowDraw and differ only in a constant RaceWindow table of places,
 * pictures, modes and stored flags. Each frame reads the keys, mirrors two Windows edit controls
 * as drawn text, and writes the choices of size, limit and mode to lobby().newRoom. The rows and
 * carets keep their state in client globals, so the tables themselves never change.
 */
#include "client/game/lobby/create_room.h"

#include "client/engine/ui/buttons.h"
#include "client/engine/ui/text_helpers.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shell/commands.h"
#include "client/platform/window/controls.h"

#include <algorithm>
#include <string>

namespace vantorel {
namespace {

// The window's corner on the screen. Offsets in the tables are added to it; the close and answer
// buttons and the text boxes have fixed x values that must be moved along with it.
constexpr POINT origin{309, 191};
constexpr uint32_t caretPeriod = 200;

// previous holds the choice as the last frame left it, and set is what the tick boxes may change.
// The difference between them is the player's click.
struct OptionFlags {
    bool previous[4];
    bool set[4];
};

/// A row of tick boxes of which exactly one is set. Its choice outlasts the window.
struct OptionRow {
    int32_t y;
    // At most 4, the size of the arrays in OptionFlags.
    int32_t count;
    // The box chosen while no flag is set, as on first use.
    int32_t fallback;
    Global<OptionFlags> flags;
};

struct TextBox {
    int32_t y;
    int32_t width;
    uint32_t format;
    Blink caret;
    bool secret = false;  ///< Shown as one star a letter, for those who watch the screen.
};

struct ModeTile {
    POINT at;
    RoomType type;
};

/// Places count from the window's corner.
struct RaceWindow {
    LobbyPicture picture;
    int32_t buttonsY;
    TextBox title, password;
    OptionRow size, limit;
    std::span<const ModeTile> modes;
};

using enum RoomType;

// At namespace scope because RaceWindow keeps only a span of it.
constexpr ModeTile raceModes[] = {
    {{26, 47}, ItemSingle},         {{116, 47}, ItemTeam},        {{208, 47}, SpeedSingle},
    {{298, 47}, SpeedTeam},         {{26, 111}, DeathSingle},     {{116, 111}, DeathTeam},
    {{208, 111}, TimeAttackSingle}, {{298, 111}, TimeAttackTeam},
};
constexpr ModeTile clanModes[] = {{{26, 100}, ClanItem}, {{116, 100}, ClanSpeed}};

constexpr RaceWindow raceWindow{
    .picture = LobbyPicture::CreateRoom,
    .buttonsY = 346,
    .title = {195, 146, DT_LEFT, {{0x9e9d90}, {0x9e9d8c}, caretPeriod}},
    .password = {233, 116, DT_LEFT, {{0x9e9d88}, {0x9e9d84}, caretPeriod}, true},
    .size = {289, 4, 3, {0x9e9d7c}},
    .limit = {318, 4, 0, {0x9e9d74}},
    .modes = raceModes,
};
// Has flags and carets of its own, so a choice made in one window does not carry over to the
// other.
constexpr RaceWindow clanRaceWindow{
    .picture = LobbyPicture::CreateClanRoom,
    .buttonsY = 335,
    .title = {185, 146, DT_LEFT, {{0x9e9d6c}, {0x9e9d68}, caretPeriod}},
    .password = {223, 116, DT_VCENTER, {{0x9e9d64}, {0x9e9d60}, caretPeriod}, true},
    .size = {277, 3, 2, {0x9e9d58}},
    .limit = {307, 4, 0, {0x9e9d50}},
    .modes = clanModes,
};

void answerByKeys(Popups& popups) {
    if (keyActive(VK_RETURN)) {
        uiCommand(ButtonId::CreateRoomOk);
        popups.yesPressed = true;
        // Holds up the thread, which gives the player time to let go before the next frame reads
        // the key again.
        Sleep(200);
    }
    if (keyActive(VK_ESCAPE)) {
        popups.noPressed = true;
        Sleep(200);
    }
}

void drawTextBox(HWND edit, const TextBox& place, D3DCOLOR colour) {
    const RECT box = RECT::at(453, origin.y + place.y, place.width, 25);
    vantorelEditRect(edit, box.left, box.top, box.right, box.bottom);
    if (app().clicked() && box.contains(cursorPosition()))
        SetFocus(edit);

    char typed[128];
    // Takes at most 127 characters and the closing null.
    GetWindowTextA(edit, typed, sizeof typed);
    trimPathBuffer(typed);
    // A copy, so that the stars replace only what is drawn and the control keeps the real
    // password.
    std::string shown = typed;
    if (place.secret)  // A room's password is not shown in the clear to whoever sees the screen.
        std::ranges::fill(shown, '*');
    // The blink is asked only with the focus, so it stands still in the other box.
    const bool caret = GetFocus() == edit && place.caret.on();
    theFont->draw(shown + (caret ? "|" : ""), {box.left + 5, box.top + 7, box.right, box.bottom},
                  place.format, colour);
}

/// Answers the chosen box.
int32_t drawOptionRow(const OptionRow& row, int32_t alpha) {
    OptionFlags& flags = *row.flags;
    int32_t chosen = row.fallback;
    for (int32_t box = 0; box < row.count; ++box)
        if (flags.previous[box])
            chosen = box;
    // A box that is set now but was not before wins. With box 1 chosen, ticking box 3 gives 3;
    // unticking box 1 finds nothing new, so 1 stays and is set again below.
    for (int32_t box = 0; box < row.count; ++box) {
        checkBox(lobby(), flags.set[box], 219 + 47 * box, row.y, origin.x, origin.y, alpha);
        if (flags.set[box] && !flags.previous[box])
            chosen = box;
    }
    // Rewriting both arrays from one number is what keeps exactly one box set.
    flags = {};
    flags.set[chosen] = flags.previous[chosen] = true;
    return chosen;
}

void drawModeTiles(std::span<const ModeTile> modes, RoomType& chosen, D3DCOLOR colour) {
    for (const ModeTile& mode : modes) {
        const RECT tile =
            RECT::at(origin.x + mode.at.x, origin.y + mode.at.y, modeTileSize.cx, modeTileSize.cy);
        // Tests for a held button, not a click, so the choice follows the cursor while it is
        // dragged over the tiles.
        if (tile.contains(cursorPosition()) && keyActive(VK_LBUTTON))
            chosen = mode.type;
        drawModeTile(mode.type, mode.type == chosen, tile.left, tile.top, colour);
    }
}

void raceWindowDraw(Popups& popups, const RaceWindow& window) {
    const int32_t alpha = popups.currentSlot().alpha;
    const D3DCOLOR colour = whiteWithAlpha(alpha);
    drawPicture(window.picture, origin.x, origin.y, colour);
    drawButtonAt(ButtonId::Close, 695, 198);
    answerByKeys(popups);
    drawButtonAt(ButtonId::CreateRoomOk, 574, float(origin.y + window.buttonsY));
    drawButtonAt(ButtonId::CreateRoomCancel, 642, float(origin.y + window.buttonsY));

    drawTextBox(app().boxes.roomTitleBox, window.title, colour);
    drawTextBox(app().boxes.newRoomPasswordBox, window.password, colour);
    NewRoom& room = lobby().newRoom;
    // Written on every frame, so newRoom follows the rows even when the player touches neither.
    room.sizeChoice = drawOptionRow(window.size, alpha);
    room.limitChoice = drawOptionRow(window.limit, alpha);
    drawModeTiles(window.modes, room.type, colour);
}

}  // namespace

void drawCreateRaceWindow(Popups& popups) {
    raceWindowDraw(popups, raceWindow);
}

void drawCreateClanRaceWindow(Popups& popups) {
    raceWindowDraw(popups, clanRaceWindow);
}

}  // namespace vantorel
