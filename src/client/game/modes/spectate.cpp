/*
 * Lets a player who asks for a room whose race is under way watch that race from a slot without
 * taking part. The asked room is noted first, `offer` opens the popup, and accepting it sends a
 * `WatchRequest`; the server's reply then fills `state`, which `enteredRoom` and `raceFrame` use
 * to set up the slot, the camera and the clock. Watching ends through the server's `WatchOver` or
 * through `leaveWatching`, and both go through `toLobby`. That arms a guard which `lobbyFrame`
 * checks, until it runs out or the player enters or creates a room.
 */
#include "client/game/modes/spectate.h"

#include "client/engine/ui/popup_entries.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/hud/race_course.h"
#include "client/game/hud/race_hud.h"
#include "client/game/lobby/input.h"
#include "client/game/modes/mode_texts.h"
#include "client/game/modes/spectate_offer.h"
#include "client/game/modes/time_attack.h"
#include "client/game/modes/watching.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/dialog.h"
#include "client/host/log.h"
#include "client/state/shell_globals.h"
#include "client/state/ui_buttons.h"

#include <algorithm>

namespace vantorel::spectate {
namespace {

/// For so long after leaving, late messages about the watched room must not open its screen.
constexpr uint32_t lobbyGuardTime = 15'000;
// A racer's `progressKey` divided by this gives the lap: 25,000,000 is lap 2.
constexpr int32_t progressPerLap = 10'000'000;

constexpr ModeText offerText{{u"This race is running. Watch it?", u"Deze race is bezig. Meekijken?",
                              u"Dieses Rennen läuft. Zuschauen?", u"Questa gara è in corso. Guardarla?"}};
constexpr ModeText joinText{
    {u"Join this room for the next race?", u"Meedoen in deze room met de volgende race?",
     u"Beim nächsten Rennen in diesem Raum mitfahren?", u"Entrare nella stanza per la prossima gara?"}};
constexpr ModeText overText{
    {u"The race is over.", u"De race is voorbij.", u"Das Rennen ist vorbei.", u"La gara è finita."}};

/// By the reply's status, from 1. The last stands for all others.
constexpr ModeText refusals[] = {
    {{u"The race is already over.", u"De race is al voorbij.", u"Das Rennen ist schon vorbei.",
      u"La gara è già finita."}},
    {{u"This race is full: it cannot be watched.", u"Deze race is vol: meekijken kan niet.",
      u"Dieses Rennen ist voll: Zuschauen geht nicht.", u"Questa gara è piena: non si può guardare."}},
    {{u"You do not have this race's map.", u"Je hebt de map van deze race niet.",
      u"Du hast die Strecke dieses Rennens nicht.", u"Non hai la pista di questa gara."}},
    {{u"You are in a room.", u"Je zit in een room.", u"Du bist in einem Raum.", u"Sei in una stanza."}},
    {{u"This race is private: it cannot be watched.", u"Deze race is besloten: meekijken kan niet.",
      u"Dieses Rennen ist privat: Zuschauen geht nicht.", u"Questa gara è privata: non si può guardare."}},
};

// One record for the whole path from question to return. `askedRoom` outlives the race, because
// the offer of a place afterwards enters the same room. A `lobbyDeadline` of 0 means that no guard
// is set.
struct Spectator {
    bool watchingRace;
    uint16_t askedRoom;
    bool offerAfterRace;  ///< The open popup offers a place, not a look.
    uint32_t lobbyDeadline;
    uint8_t watchSlot;
    uint32_t raceTimeOffset;  ///< How long the race had run when the watching began.
    bool clockAdjusted;       ///< The race clock has been moved back by `raceTimeOffset`.
    bool escapeHeld;
};
Spectator state;

// Both questions share one kind of popup, so what a Yes means has to be stored here before the
// popup opens.
void openOffer(const ModeText& text, bool afterRace) {
    state.offerAfterRace = afterRace;
    openPopupEntry(popups(), PopupKind::SpectateOffer, toUtf16(text()));
}

// The guard is dropped before the room is entered: with it still set, `lobbyFrame` would take the
// new waiting room for a late message and go back to the room list.
void acceptOffer() {
    if (state.offerAfterRace) {
        state.lobbyDeadline = 0;
        client::sendEnterRoom(gameClient(), state.askedRoom, nullptr);
    } else if (sendExtension(Extension::WatchRequest, ByteWriter().write(state.askedRoom).zeros(1).bytes())) {
        log("spectate: asked to watch room %u", state.askedRoom);
    }
}

void showRoomList() {
    lobby().room.number = noRoom;
    lobby().mainMenu = MainMenu::RoomList;
}

// The room number, menu and locked buttons are put back only when a race was really up; a reply
// may have set `watchingRace` before the race began. The guard is set in both cases.
void toLobby() {
    state.watchingRace = state.clockAdjusted = false;
    if (app().inRace) {
        lobby().room.number = noRoom;
        if (app().netMode)
            enterChannelScreen(gameClient());
        lobby().mainMenu = MainMenu::RoomList;
        lobby().raceStarting = false;
        for (const ButtonId id : buttonsLockedForRace)
            uiButton(id).clickable = true;
    }
    app().switchToLobby();
    state.lobbyDeadline = timeGetTime() + lobbyGuardTime;
    log("spectate: back to the lobby");
}

}  // namespace

bool spectating() {
    return state.watchingRace;
}

void setRoomEntryAsked(int32_t room) {
    state.askedRoom = static_cast<uint16_t>(room);
}

// Room 0 stands for no room asked for, and then nothing opens.
void offer() {
    if (state.askedRoom != 0)
        openOffer(offerText, false);
}

void drawPopup(Popups& popups, PopupScratch&) {
    popup::drawSimplePanel(popup::Caption::None);
    theFont->draw(popups.currentSlot().titleWide, {346, 336, 679, 406}, DT_CENTER | DT_VCENTER | DT_WORDBREAK,
                  popup::faded());
    popup::drawOkCancel({521, 407}, 587);
    // Escape counts as No. It has to be noted before `closeOnAnswer` picks up the answer below.
    if (keyActive(VK_ESCAPE))
        popups.noPressed = true;
    // A popup that is closing still shows its answer: acting on it again would send the request each frame.
    const popup::Answer answer = popup::closeOnAnswer();
    if (answer == popup::Answer::Yes)
        acceptOffer();
    if (answer != popup::Answer::None)
        lobby().popupUp = false;
}

namespace {

// The body is a status byte, a place byte and four bytes of milliseconds. A shorter one is dropped
// whole, before a half-read value can reach `state`.
void watchReply(ByteSpan body) {
    ByteReader reader(body);
    const auto status = reader.read<uint8_t>();
    const auto place = reader.read<uint8_t>();
    const auto milliseconds = reader.read<uint32_t>();
    if (!reader.ok())
        return;
    if (status != 0) {
        // Status 1 picks entry 0. An unknown status such as 9 is cut to 5, the number of entries,
        // and so picks the last one, entry 4.
        showNotice(toUtf16(refusals[std::min<size_t>(status, std::size(refusals)) - 1]()));
        log("spectate: the server said no (%u)", status);
    } else if (isRacerSlot(place)) {
        // The place indexes the racer records from the room's entry on: one beyond them would be read
        // and written past their end.
        state.watchingRace = true;
        state.watchSlot = place;
        state.raceTimeOffset = milliseconds;
        state.clockAdjusted = false;
        log("spectate: watching room %u from place %u, %u ms into the race", state.askedRoom, place,
            milliseconds);
    }
}

// Once the player has left, a late message finds `spectating()` false and does nothing. The lobby
// comes first, then the offer of a place if the body starts with 1; a Yes to it clears the guard
// that `toLobby` has just set.
void watchOver(ByteSpan body) {
    if (!spectating())
        return;
    addChatLine(overText(), 0xffffd060);
    toLobby();
    if (!body.empty() && body[0] == 1)
        openOffer(joinText, true);
}

}  // namespace

void message(uint16_t id, ByteSpan body) {
    if (id == static_cast<uint16_t>(Extension::WatchReply))
        watchReply(body);
    else if (id == static_cast<uint16_t>(Extension::WatchOver))
        watchOver(body);
}

void roomCreated() {
    // A room taken in the guard's time is one the player chose: sending its screen back to the room list
    // would leave the player in a room that the screen does not show.
    state.lobbyDeadline = 0;
}

// An ordinary entry only clears the guard. A watcher takes the place from the server's reply, and
// the record there is marked unused so that `timeAttack::in` does not count the watcher as a
// racer.
void enteredRoom() {
    if (!spectating())
        return roomCreated();
    app().localSlot = *ownRoomSlot = state.watchSlot;
    RacerRecord& own = localRacer();
    own.inUse = own.roomMaster = own.finished = false;
}

// Runs each race frame and sets the watcher's record again each time, so a change made to it in
// between does not last.
void raceFrame() {
    App& game = app();
    localRacer().inUse = false;
    localRacer().mapLoaded = true;
    // The lap follows from the progress, capped at the race's laps: in a race of 3, a key of
    // 40,000,000 still gives 3. Below one full lap the value is left as it is.
    for (RacerRecord& racer : racers())
        if (racer.inUse && !racer.finished && racer.progressKey >= progressPerLap)
            racer.lap = std::min(racer.progressKey / progressPerLap, game.laps);
    // Repeating this each frame is harmless to the player's choice: `startWatching` changes the
    // racer only at the start or when the watched one is no longer racing.
    if (game.raceRunning) {
        game.mayDrive = false;
        game.cameraMode = CameraMode::AfterFinish;
        timeAttack::startWatching();
    }
    // Waits until the clock runs, as its start time is what gets moved. With 42,000 ms already
    // raced, the start moves 42 seconds back, once; without the flag it would move again each
    // frame.
    if (!state.clockAdjusted && theRaceHud->clockRunning) {
        state.clockAdjusted = true;
        *clockStartedAt -= state.raceTimeOffset;
    }
}

void leaveWatching() {
    if (!spectating())
        return;
    sendExtension(Extension::WatchOver);
    // The key that ended the watching is still down in the lobby, where the same press could
    // otherwise count a second time.
    state.escapeHeld = true;
    toLobby();
}

void lobbyFrame() {
    if (state.lobbyDeadline == 0 || spectating() || app().inRace)
        return;
    // The signed difference stays right when `timeGetTime` wraps round to 0, as long as the two
    // times are less than about 24 days apart.
    if (static_cast<int32_t>(timeGetTime() - state.lobbyDeadline) > 0) {
        state.lobbyDeadline = 0;
    } else if (lobby().mainMenu == MainMenu::WaitingRoom) {
        // The deadline stays set, so a second late message within the guard's time is undone as
        // well.
        showRoomList();
        log("spectate: the room screen after the race: back to the channel");
    }
}

// Once the key is seen released the flag stays false, and a new press of Escape is not swallowed.
// It has to be asked regularly, or the release goes unnoticed.
bool escapeTaken() {
    state.escapeHeld = state.escapeHeld && keyHeld(VK_ESCAPE);
    return state.escapeHeld;
}

}  // namespace vantorel::spectate
