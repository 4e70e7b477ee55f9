/*
 * Draws the clan page from the lobby's clan record, back to front: the background, the facts, two
 * blocks of figures, the emblem, the board and the buttons. In net mode fillClanScreen runs before
 * the texts are drawn, so they show what it has just filled in. A clan master gets the management
 * buttons, and any other member the one for leaving.
 */
#include "client/engine/ui/buttons.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/input.h"
#include "client/game/online/clan_fillers.h"
#include "client/game/shell/switches.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/card_parts.h"
#include "client/game/shop/rankings.h"

namespace vantorel {
namespace {

using enum ButtonId;

constexpr Blink requestBlink{{0x9e9634}, {0x9e9631}, 500};
constexpr Global<uint32_t> pageGuards{0x9e963c};
// Set once the blink has been given its starting time. Nothing here clears it, so later requests
// join the running rhythm.
constexpr uint32_t requestBlinkStarted = 1u << 2;
constexpr D3DCOLOR noticeColour = 0xffffff00;

void write(std::string_view text, const RECT& box, uint32_t align = DT_LEFT) {
    lineText(text, box, align, opaqueWhite);
}

void drawFacts(const vantorel::ClanPage& clan) {
    FixedText<32> founded;
    // Month, day, year: 7 March 2012 reads 03-07-2012.
    founded.format("%02d-%02d-%d", clan.founded.wMonth, clan.founded.wDay, clan.founded.wYear);
    write(clan.clanName, {545, 163, 752, 188});
    write(clan.masterName, {545, 200, 660, 225});
    write(printedNumber(clan.clanMemberCount), {770, 200, 800, 225});
    write(founded, {885, 163, 1001, 188});
    write(printedNumber(clan.clanScoreA), {545, 229, 599, 265});
    write(printedNumber(clan.clanScoreSum1), {770, 229, 820, 265});
}

void drawFigures(const ClanFigures& figures, int32_t top) {
    for (int32_t figure : {figures.sum, figures.second, figures.first}) {
        write(printedNumber(figure), {904, top, 979, top + 23}, DT_CENTER);
        top += 23;
    }
}

void drawBoard(Lobby& lobby) {
    for (int32_t index = 0; index < boardLineCount; ++index) {
        const PostRow& line = lobby.clan.board[index];
        if (!line.inUse)
            continue;
        lineText(line.text.view(), RECT::at(309, 339 + 25 * index, 490, 23), DT_LEFT,
                 line.highlighted ? noticeColour : opaqueWhite);
        // With several highlighted lines the lowest one stays as the notice; with none the earlier
        // notice is kept.
        if (line.highlighted)
            lobby.clanNoticeLine = line.text;
    }
}

void drawMasterActions() {
    drawButtonAt(ManageClan, 922, 521);
    drawButtonAt(JoinRequests, 848, 521);
    if (app().newRequestFlag) {
        // The first turn begins hidden, on the first frame that asks for the picture.
        if (!(*pageGuards & requestBlinkStarted)) {
            *pageGuards |= requestBlinkStarted;
            *requestBlink.changedAt = timeGetTime();
            *requestBlink.phase = false;
        }
        if (requestBlink.on())
            drawPicture(LobbyPicture::FlashJoinOk, 848, 521);
    }
    drawButtonAt(DisbandClan, 312, 521);
    drawButtonAt(TransferMastership, 405, 521);
    // The master buttons take the place of the message button, so the two are not drawn together.
    if (masterButtonsShown())
        drawMasterButtons();
    else
        drawButtonAt(MessageAllMembers, 725, 521);
}

}  // namespace

void clanPage(Lobby& lobby) {
    drawPicture(LobbyPicture::ClanMain, 302, 125);
    if (app().netMode)
        client::fillClanScreen(gameClient());
    drawFacts(lobby.clan);
    drawFigures(lobby.upperFigures, 339);
    drawFigures(lobby.lowerFigures, 439);
    write(lobby.clan.clanIntro, {545, 270, 872, 295});
    drawOwnEmblem(318, 165, 100);
    drawBoard(lobby);

    drawButtonAt(ClanScore, 877, 235);
    drawButtonAt(ClanBoard, 694, 315);
    if (app().isClanMaster)
        drawMasterActions();
    else
        drawButtonAt(LeaveClan, 312, 521);
    uiButton(CreateClan).inUse = false;
    drawButtonAt(CreateClan, 855, 569);
    drawButtonAt(ClanList, 740, 569);
}

}  // namespace vantorel
