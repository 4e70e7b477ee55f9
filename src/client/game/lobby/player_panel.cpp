/*
 * Draws the lobby's panel about the local player and keeps the level figures up to date as it
 * goes. drawPlayerPanel works out the experience, turns it into a level, notes a change of level,
 * and then draws the picture, bar, balances, key slots and trophies from the same values. In a
 * waiting room it goes on to the master or ready sign and, in a team race, to the team buttons,
 * where a click changes the local racer and sends the change. drawPlayerBox is the smaller form:
 * it draws a few of these parts and leaves the level figures alone.
 */
#include "client/engine/render/engine_math.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/level.h"
#include "client/game/online/room_requests.h"
#include "client/game/shop/qiv_shop.h"
#include "client/runtime/c_runtime.h"
#include "client/state/game_client.h"
#include "client/state/graphics.h"
#include "client/state/racers.h"
#include "client/state/trophies.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Global<float> masterMarkAngle{0x9e971c};
constexpr Blink tryOnBlink{{0x9e9724}, {0x9e9720}, 1000};

constexpr D3DCOLOR accountColour = 0xff53a5ff;
constexpr int32_t practiceExperience = 10;

int32_t playerExperience() {
    return app().netMode ? gameClient().game.logon.experience : practiceExperience;
}

constexpr ClientFunction<0x4f79b0, decltype(lerp)> clientLerp;

namespace client {
constexpr Import<0x6b64e0, uint16_t(uint16_t)> networkToHostShort;
constexpr Import<0x6b64e4, char*(uint32_t)> inetNtoa;
}  // namespace client

void drawName() {
    const App& game = app();
    theFont->draw(game.playerName.view(), {85, 113, 197, 125}, DT_VCENTER,
                  nameColour(game.playerName, opaqueWhite));
    theFont->draw(game.account.view(), {85, 125, 197, 137}, DT_VCENTER, accountColour);
}

// Any difference from the remembered grade or tier opens the level-up popup, a fall as well as a
// rise. The new pair is stored at once, so one change opens one popup although this runs on each
// draw of the panel.
void noteLevel(Level level) {
    App& game = app();
    localRacer().grade = level.grade;
    localRacer().tier = level.tier;
    if (level.grade != game.lastGrade || level.tier != game.lastTier) {
        game.lastGrade = level.grade;
        game.lastTier = level.tier;
        openPopupEntry(popups(), PopupKind::LevelUp);
    }
    // Tiers count from 0 and levels from 1, so tier 3 is level 4. The shop's card previews compare
    // an item's level with this one to tell whether it is locked.
    game.level = level.tier + 1;
}

void drawExperience(int32_t experience, Level level) {
    App& game = app();
    // The thresholds are indexed by tier, then grade. The span runs to the next threshold, which
    // after a tier's last grade is the first of the next tier. At the very last level there is no
    // next threshold to read, so span and progress both stay 1 and the bar fills.
    const bool lastGrade = level.grade == levelGradeCount - 1;
    const bool full = lastGrade && level.tier == levelTierCount - 1;
    float span = 1;
    float progress = 1;
    if (!full) {
        const float start = game.levelThresholds[level.tier][level.grade];
        span = (lastGrade ? game.levelThresholds[level.tier + 1][0]
                          : game.levelThresholds[level.tier][level.grade + 1]) -
               start;
        progress = float(double(experience) - start);
    }
    // The target is held between 0 and the span, and the shown value is fed back in, so the bar
    // glides there over several draws instead of jumping.
    game.shownExperience = clientLerp(std::min(std::max(progress, 0.0f), span), game.shownExperience, 0.9f);

    // With thresholds of 100 and 300 and an experience of 150, the progress is 50 of 200: the
    // settled bar is 120 / 200 * 50 = 30 pixels wide and the text reads 25.00.
    drawPicture(LobbyPicture::ExpBar, {0, 0, int32_t(120 / span * game.shownExperience), 12}, 143, 376);
    outlinedText({65, 374, 137, 391}, std::to_string(gameClient().game.logon.experience), opaqueWhite,
                 opaqueBlack, DT_RIGHT);
    const std::string percent = experience == 0 ? "0.0"
                                : full          ? "Full"
                                                : format("%.2f", double(game.shownExperience) * 100 / span);
    outlinedText({142, 374, 264, 391}, percent, opaqueWhite, opaqueBlack, DT_CENTER);
}

void drawBalances() {
    const App& game = app();
    theFont->draw(std::to_string(game.netMode ? gameClient().game.logon.qiv : 20), {71, 392, 125, 407},
                  DT_RIGHT, opaqueWhite);
    theFont->draw(std::to_string(game.money), {172, 392, 226, 407}, DT_RIGHT, opaqueWhite);
}

/// A slot that holds no weapon of the 15 cells draws nothing, -666 among them: another number would draw
/// a cell outside the picture, which the texture wraps round to another weapon's.
void drawKeySlot(int32_t weapon, int32_t x) {
    if (weapon < 0 || weapon >= weaponEntryCount)
        return;
    const RECT cell = cellOf({64, 64}, weapon);
    // The sprite's centre is what lands on the position, so the icon's corner stands one pixel
    // left of x and one above 307.
    const Vec3 centre{1, 1, 0};
    const Vec3 position{float(x), 307, 0};
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    Sprite9->Draw(lobby().picture(LobbyPicture::WeaponIcons), &cell, &centre, &position, opaqueWhite);
    Sprite9->End();
}

void drawKeySlots() {
    const App& game = app();
    // Three slots stand at 56, 120 and 184. With the fourth open, all move 35 pixels left, to 21,
    // 85 and 149, and the fourth follows at 213, which keeps the pitch of 64.
    const int32_t shift = game.fourthSlotOpen ? -35 : 0;
    for (int32_t key = 0; key < keySlotCount - 1; ++key)
        drawKeySlot(game.keySlots[key], 56 + shift + 64 * key);
    if (game.fourthSlotOpen)
        drawKeySlot(game.keySlots[keySlotCount - 1], 248 + shift);
}

void drawWornTrophies() {
    const App& game = app();
    if (game.trophiesHidden)
        return;
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    // -1 marks an empty place. Any other number indexes the trophy slots directly, so it has to be
    // a valid one.
    for (int32_t slot = 0; slot < 2; ++slot)
        if (const int32_t trophy = game.wornTrophies[slot]; trophy != -1)
            Sprite9->draw(trophies().slots[trophy].small, {0, 0, 32, 32}, 31, float(209 + 33 * slot));
    Sprite9->End();
}

// Acts on a fresh press over the button, unless the racer is ready or a clan race settles the
// teams. heldFrames belongs to the lobby and is cleared here while the mouse button is up, so a
// press counts in its first frames and holding it longer does nothing more.
void chooseTeamOnClick(Lobby& lobby, int32_t team, const RECT& button, POINT cursor) {
    const App& game = app();
    RacerRecord& me = localRacer();
    if (!button.contains(cursor) || game.rules.clanRace || game.inClanRaceChannel() || me.ready ||
        !lobby.lobbyInputOn)
        return;
    if (!keyActive(VK_LBUTTON)) {
        lobby.heldFrames = 0;
        return;
    }
    // The lap choice may have counted this press already in the frame.
    if (++lobby.heldFrames <= 2 && game.netMode && me.team != team) {
        // The local record changes without waiting for an answer, so the new letter lights in this
        // same frame and the next frame finds nothing left to send.
        me.team = team;
        sendChangeTeam(gameClient(), uint8_t(team));
    }
}

/// The player's team shows in the panel, and is chosen beside the room's cards. The panel's letters are
/// drawn plain, and then the chosen look over them.
void drawTeamChoice(Lobby& lobby, POINT cursor) {
    for (int32_t team = 0; team < 2; ++team) {
        drawTeamLetter(team, false, 229 + 22 * team, 205);
        chooseTeamOnClick(lobby, team, RECT::at(845 + 71 * team, 431, 69, 35), cursor);
    }
    const int32_t myTeam = localRacer().team;
    // In the clan-race channel both of these letters light up, as neither can be chosen there,
    // while the panel's pair below still marks the racer's own team.
    for (int32_t team = 0; team < 2; ++team)
        drawTeamLetter(team, myTeam == team || app().inClanRaceChannel(), 850 + 71 * team, 438);
    for (int32_t team = 0; team < 2; ++team)
        drawTeamLetter(team, myTeam == team, 229 + 22 * team, 205);
}

// The port is kept in network byte order, so it is converted before printing. inet_ntoa answers
// with a buffer that its next call may overwrite, so the address is formatted into the line before
// the loop goes on.
void drawPeerAddresses() {
    int32_t y = 165;
    for (const peerEndpoint& peer : gameClient().game.endpoints) {
        char line[64];
        const char* address = client::inetNtoa(peer.publicAddress.address);
        const int32_t port = client::networkToHostShort(peer.publicAddress.port);
        crt::sprintf(line, "Addr : %s(%d)\n", address, port);
        theFont->draw(line, {100, y - 50, 300, y}, DT_LEFT, opaqueWhite);
        y += 15;
    }
}

void drawRoomStanding(Lobby& lobby, POINT cursor) {
    // The master's mark goes first: a room master who is also ready shows no ready sign.
    if (localRacer().roomMaster)
        drawRoomMasterMark(*masterMarkAngle, 230, 154);
    else if (localRacer().ready)
        drawPicture(LobbyPicture::ReadySign, 101, 267);
    if (app().rules.teamRace)
        drawTeamChoice(lobby, cursor);
    if (app().debugMode)
        drawPeerAddresses();
}

}  // namespace

// Unlike drawPlayerPanel, this neither stores the level nor opens the level-up popup. Offline it
// shows the grade of zero experience.
void drawPlayerBox(Lobby&) {
    const App& game = app();
    boxText(game.playerName.view(), 83, 113, 114, 12, DT_LEFT, nameColour(game.playerName, opaqueWhite));
    boxText(game.account.view(), 83, 125, 114, 12, DT_LEFT, accountColour);
    const Level level = levelOf(game.netMode ? gameClient().game.logon.experience : 0);
    if (game.hasClan)
        drawOwnEmblem(32, 114, 24);
    drawGradeIcon(level.grade, level.tier, 56, 114);
}

void drawPlayerPanel(Lobby& lobby) {
    App& game = app();
    const POINT cursor = importedCursor();
    // Offline both balances are set again on each draw, so nothing spent there lasts beyond the
    // next one.
    if (!game.netMode) {
        game.qiv = 20000;
        game.money = 12000;
    }
    const int32_t experience = playerExperience();
    // Shows the texture that drawCharacterPreview fills, which has to happen outside the frame's
    // scene and so before this.
    drawPicture(lobby.characterPicture, {0, 0, 350, 423}, game.layoutOffsetY - 43, game.layoutOffsetY + 21);
    drawName();
    const Level level = levelOf(experience);
    noteLevel(level);
    if (game.hasClan)
        drawOwnEmblem(32, 114, 24);
    drawGradeIcon(level.grade, level.tier, 56, 114);
    drawExperience(experience, level);
    drawBalances();

    const bool inRoom = lobby.mainMenu == MainMenu::WaitingRoom;
    const bool inShop = lobby.mainMenu == MainMenu::Shop;
    // A waiting room shows the key slots for item races alone; elsewhere they show on each menu
    // but the shop.
    if (inRoom ? game.rules.itemRace : !inShop)
        drawKeySlots();
    drawWornTrophies();
    if (inShop && tryOnBlink.on())
        drawPicture(LobbyPicture::Sample, 195, 145);
    drawMedals(game.medals, 31, 145);
    if (inRoom)
        drawRoomStanding(lobby, cursor);
}

}  // namespace vantorel
