// The other players' cards in the waiting room.

#include "client/engine/ui/buttons.h"
#include "client/game/bots/bots.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/widgets.h"
#include "client/game/modes/item_death.h"
#include "client/game/modes/time_attack.h"
#include "client/game/online/room_requests.h"
#include "client/game/shop/qiv_shop.h"
#include "client/state/racers.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

// One state serves all the cards, so there is one menu and one clan tip at a time. It lies at a
// fixed address and its layout must hold: the two flags take bytes 28 and 29, the frame starts at
// 32, and the last field falls at 56.
struct CardState {
    float masterAngle;
    RECT menuCard;  ///< The right-click menu closes when the cursor leaves it.
    int32_t menuY, menuX;
    // Set when the tip has had its time. It keeps followCursor from renewing the hover, so the tip
    // stays away until the hovered slot changes.
    bool tipExpired;
    bool tipShown;
    int32_t connectingFrame;
    uint32_t connectingFrameTime;
    uint32_t levelUpFlippedAt;  ///< Counted from the level-up.
    int32_t hoverY, hoverX;
    uint32_t hoverRenewedAt;
    uint32_t hoverChangedAt;
};
CLIENT_OFFSET(CardState, hoverChangedAt, 56);
constexpr Global<CardState> cardState{0x9e9640};
constexpr Global<int32_t> lastHoveredSlot{0x9e5588};
constexpr Global<bool> levelUpPhase{0x9e558c};
constexpr Global<int32_t> hoveredSlot{0x9e5590};

constexpr int32_t noSlot = -1;
constexpr int32_t emblemArea = 25;
constexpr int32_t connectingFrames = 7;

struct Card {
    int32_t slot;
    int32_t x, y;
    POINT cursor;

    // The area is 168 wide and the cards stand 175 apart, so the cursor is on one card at most.
    RECT area() const { return {x + 2, y, x + 170, y + 202}; }
    bool hovered() const { return area().contains(cursor); }
};

// A right click answers the question by itself, and doubleTap is then not called in that frame.
bool masterAsksAboutBot(int32_t slot) {
    return localRacer().roomMaster && (app().rightClicked() || bots::doubleTap(slot));
}

// Stores the corner of the emblem, not of the card. drawClanTip builds the same square from it to
// see whether the cursor is still there.
void hoverAt(const Card& card) {
    *hoveredSlot = card.slot;
    cardState->hoverX = card.x + 2;
    cardState->hoverY = card.y;
}

void drawEmptyCard(Lobby& lobby, const Card& card) {
    const bool closed = lobby.slots[card.slot].closed;
    if (closed)
        drawPicture(LobbyPicture::ClosedSlot, card.x + 60, card.y + 76);
    if (!card.hovered() || !*windowActive)
        return;
    if (masterAsksAboutBot(card.slot) && !closed)
        bots::requestBot(card.slot, true);
    if (keyActive(VK_LBUTTON))
        lobby.selectedSlot = card.slot;
    // An empty card takes the hover too, which ends the tip of the card the cursor came from.
    hoverAt(card);
}

// Blinks the sign for four seconds after a level-up, turning it on or off about every 400
// milliseconds.
void drawLevelUp(const RacerRecord& racer, const Card& card) {
    const uint32_t elapsed = millisecondsSince(racer.levelChangedAt);
    if (elapsed >= 4000)
        return;
    uint32_t& flippedAt = cardState->levelUpFlippedAt;
    // The last flip may date from an earlier level-up and be the larger number, so the distance is
    // taken without a sign. With 3900 left over and 10 elapsed, it is 3890: the sign flips at once
    // and counts from 10.
    if (std::max(elapsed, flippedAt) - std::min(elapsed, flippedAt) > 400) {
        flippedAt = elapsed;
        *levelUpPhase = !*levelUpPhase;
    }
    if (*levelUpPhase)
        drawPicture(LobbyPicture::LevelUp, card.x + 9, card.y + 37);
}

bool isBrowsing(MainMenu menu) {
    return (menu >= MainMenu::Shop && menu <= MainMenu::MyRoom) ||
           (menu >= MainMenu::ClanPage && menu <= MainMenu::ClanJoinPending);
}

/// Ready, looking at another screen, or not yet heard from.
void drawPresence(Lobby& lobby, const RacerRecord& racer, const Card& card) {
    const MainMenu menu{racer.lobbyMenu};
    if (isBrowsing(menu)) {
        drawPicture(LobbyPicture::PitInDisplay, card.x + 2, card.y);
    } else if (menu != MainMenu::WaitingRoom) {
        // The frame and its clock are shared, so all connecting cards show the same picture and
        // more cards do not make it run faster. After frame 6 comes frame 0.
        int32_t& frame = cardState->connectingFrame;
        if (periodElapsed(cardState->connectingFrameTime, 100))
            frame = (frame + 1) % connectingFrames;
        drawPicture(LobbyPicture::Connecting, cellOf({104, 34}, 0, frame), card.x + 9, card.y + 170);
        // roomSlots sets this to true before the first card, and a single player still connecting
        // is enough to clear it. A player who is browsing another screen counts as connected.
        lobby.everyoneConnected = false;
    } else if (racer.ready && !racer.roomMaster) {
        drawPicture(LobbyPicture::ReadyDisplay, card.x + 2, card.y);
    }
}

// Runs for each player's card, whichever one the menu belongs to. This works because the area is
// remembered from the card on which the menu was opened.
void closeMenuOffItsCard(Lobby& lobby, POINT cursor) {
    CardState& state = *cardState;
    if (!lobby.slotMenuOpen || state.menuCard.contains(cursor))
        return;
    lobby.slotMenuOpen = false;
    state.menuX = state.menuY = 0;
}

void followCursor(Lobby& lobby, const RacerRecord& racer, const Card& card) {
    CardState& state = *cardState;
    // The time is renewed while the cursor is on the emblem and the tip is not yet up. From the
    // frame the tip appears it stands still, and timeClanTip measures the two seconds from there.
    if (RECT::at(card.x + 2, card.y, emblemArea, emblemArea).contains(card.cursor) && !state.tipShown &&
        !state.tipExpired) {
        hoverAt(card);
        state.hoverRenewedAt = timeGetTime();
    }
    if (!card.hovered())
        return;
    // A bot has no player menu, so an open one is closed. A right click by the room master goes to
    // the bot request instead.
    if (bots::botInSlot(card.slot)->present) {
        lobby.slotMenuOpen = false;
        if (masterAsksAboutBot(card.slot))
            bots::requestBot(card.slot, false);
    } else if (keyActive(VK_RBUTTON)) {
        state.menuX = card.cursor.x;
        state.menuY = card.cursor.y;
        // The whole card keeps the menu open, not just the menu's own rectangle.
        state.menuCard = card.area();
        lobby.slotMenuOpen = true;
        lobby.slotMenuName = racer.name.view();
    }
    if (keyActive(VK_LBUTTON)) {
        lobby.selectedName = racer.name.view();
        lobby.selectedSlot = card.slot;
    }
}

void drawNamePlate(const RoomSlot& slot, const RacerRecord& racer, const Card& card) {
    if (!racer.clanName.empty())
        drawClanEmblem(racer.clanName, card.x + 5, card.y + 3, 24, racer.emblemFront, racer.emblemBack);
    drawGradeIcon(racer.grade, racer.tier, card.x + 29, card.y + 3);
    boxText(slot.comment.view(), card.x + 54, card.y + 4, 114, 15, DT_RIGHT, opaqueWhite);
    boxText(slot.name.view(), card.x + 54, card.y + 19, 114, 15, DT_RIGHT, nameColour(slot.name, 0xff53a5ff));
}

void drawPlayerCard(Lobby& lobby, const Card& card) {
    RacerRecord& racer = racerAt(card.slot);
    const RoomSlot& slot = lobby.slots[card.slot];
    drawPicture(slot.picture, {0, 0, 149, 171}, card.x + 11, card.y + 31);
    if (app().rules.teamRace) {
        // Both letters plain, then the player's own again in its chosen look over them.
        for (int32_t team = 0; team < 2; ++team)
            drawTeamLetter(team, false, card.x + 121 + 22 * team, card.y + 38);
        // A racer whose team is neither 0 nor 1 keeps two plain letters.
        if (racer.team == 0 || racer.team == 1)
            drawTeamLetter(racer.team, true, card.x + 121 + 22 * racer.team, card.y + 38);
    }
    drawWornTrophy(racer.wornTrophies[0], card.x + 4, card.y + 90);
    drawWornTrophy(racer.wornTrophies[1], card.x + 4, card.y + 122);
    drawLevelUp(racer, card);
    drawPresence(lobby, racer, card);
    // Must come before the closing test, which then sees the area of a menu opened in this frame
    // and not that of the last one.
    followCursor(lobby, racer, card);
    closeMenuOffItsCard(lobby, card.cursor);
    if (racer.roomMaster)
        drawRoomMasterMark(cardState->masterAngle, card.x + 120, card.y + 156);
    if (!app().netMode) {
        constexpr float practiceExperience[racerSlotCount] = {800,  1600,  5400,  4000,
                                                              8000, 10000, 11000, 11030};
        // Practice gives each slot a fixed experience. All the records are written, not just the
        // one on this card, so the local player gets a figure as well.
        for (RacerRecord& each : racers())
            each.experience = practiceExperience[slotOf(each)];
    }
    drawNamePlate(slot, racer, card);
    if (localRacer().roomMaster)
        drawButtonAt(ButtonId::Kick, float(card.x + 125), float(card.y + 186));

    // In practice the medals are filled in first, so the test below passes and they are drawn.
    if (!app().netMode)
        std::ranges::fill(racer.medals, 123);
    if (std::ranges::any_of(racer.medals, [](int32_t count) { return count != 0; }))
        drawMedals(racer.medals, card.x + 6, card.y + 29);
}

void drawDebugText(const Card& card) {
    const RacerRecord& racer = racerAt(card.slot);
    const peerSlot& peer = gameClient().game.peers[card.slot];
    theFont->draw(format("index=%d \nMenu=%d\nRSignal=%d\nReady=%d\nEnable=%d\nHoleAns=%d\n"
                         "Relay=%d\nCount=%d\nR2Me=%d\nConOK=%d\nPing=%4.3f",
                         card.slot, racer.lobbyMenu, static_cast<int32_t>(peer.roomSignals), racer.ready,
                         racer.inUse, static_cast<int32_t>(peer.holeAnswers), peer.relay, peer.count,
                         peer.relayToMe, static_cast<int32_t>(peer.connectionOk), double(racer.ping)),
                  {card.x + 6, card.y + 21, card.x + 104, card.y + 200}, DT_LEFT, opaqueWhite);
}

/// A clan's name shows half a second after the cursor comes to rest on its emblem, for two seconds.
void timeClanTip() {
    CardState& state = *cardState;
    // The first test matters when no slot is hovered now or before: the two are then equal, yet
    // the clock must keep restarting until the cursor reaches a card.
    if (*hoveredSlot == noSlot || *hoveredSlot != *lastHoveredSlot) {
        *lastHoveredSlot = *hoveredSlot;
        state.hoverChangedAt = timeGetTime();
        state.tipShown = state.tipExpired = false;
    } else {
        state.tipShown = millisecondsSince(state.hoverChangedAt) > 500;
    }
    if (app().rightClicked()) {
        state.tipShown = false;
        state.hoverChangedAt = timeGetTime();
    }
    // Resting from time 0, the name appears just after 500 and goes at about 2500. Half a second
    // later the test above holds again, but the renewal time is still the old one, so the tip is
    // taken down within the same call.
    if (state.tipShown && millisecondsSince(state.hoverRenewedAt) > 2000) {
        state.tipShown = false;
        state.tipExpired = true;
        state.hoverChangedAt = timeGetTime();
    }
}

void drawSlotMenu(Lobby& lobby) {
    CardState& state = *cardState;
    if (!lobby.slotMenuOpen)
        return;
    // An open menu hides the tip and holds back its clock, so the name needs a new half second
    // after the menu closes.
    state.tipShown = false;
    state.hoverChangedAt = timeGetTime();
    lobby.menuOwner = SideList::WaitingRoom;
    drawButtonAt(ButtonId::ListAddFriend, float(state.menuX), float(state.menuY));
    drawButtonAt(ButtonId::SlotWhisper, float(state.menuX), float(state.menuY + 25));
    // The buttons are drawn before the click closes the menu, so they are still there in the frame
    // in which one is clicked.
    if (app().clicked())
        lobby.slotMenuOpen = false;
}

void drawClanTip(POINT cursor) {
    CardState& state = *cardState;
    // Forgetting the slot here makes the next timeClanTip start over, even if the cursor returns
    // to the same emblem.
    if (!RECT::at(state.hoverX, state.hoverY, emblemArea, emblemArea).contains(cursor)) {
        *hoveredSlot = noSlot;
        state.hoverX = state.hoverY = 0;
    }
    if (!state.tipShown || *hoveredSlot == noSlot)  // Racer -1 would be read from before the records.
        return;
    // The slot can be empty, since empty cards are hovered too.
    if (const RacerRecord& racer = racerAt(*hoveredSlot); racer.inUse && !racer.clanName.empty()) {
        drawPicture(LobbyPicture::ClanInfo, state.hoverX + 4, state.hoverY + 29);
        boxText(racer.clanName.view(), state.hoverX + 4, state.hoverY + 29, 212, 24, DT_CENTER, 0xffffd800);
    }
}

}  // namespace

// Draws the cards first, as they record the hover and open the menu. The tip's clock, the menu and
// the tip follow, so that these lie over all the cards.
bool roomSlots(Lobby& lobby) {
    bots::roomFrame();
    timeAttack::roomFrame();
    itemDeath::roomFrame();

    lobby.everyoneConnected = true;
    const POINT cursor = screenCursor();
    int32_t place = 0;
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        if (slot == app().localSlot)
            continue;
        // The place skips the local player, so the cards leave no gap. With the local player in
        // slot 2, slot 7 has place 6: column 2 of the second line, at x 653 and y 339.
        const Card card{slot, 303 + 175 * (place % 4), 126 + 213 * (place / 4), cursor};
        ++place;
        racerAt(slot).inUse ? drawPlayerCard(lobby, card) : drawEmptyCard(lobby, card);
        if (app().debugMode)
            drawDebugText(card);
    }
    timeClanTip();
    drawSlotMenu(lobby);
    drawClanTip(cursor);

    // The exchange gives the answer of the last frame and stores the new one, so the server hears
    // of changes only. It also happens in practice mode, where nothing is sent.
    if (std::exchange(lobby.connectionReported, lobby.everyoneConnected) != lobby.everyoneConnected &&
        app().netMode)
        sendRoomConnectOk(gameClient(), lobby.everyoneConnected);
    return lobby.everyoneConnected;
}

void describeRoomSlots(ImageBuilder& image) {
    // Zero would be a real slot, so both hover variables have to start at noSlot.
    image.set(lastHoveredSlot, noSlot);
    image.set(levelUpPhase, true);
    image.set(hoveredSlot, noSlot);
}

}  // namespace vantorel
