/*
 * Takes on a room, seats and unseats its members and gives it up, writing each change to the peer
 * table, the racer records and the lobby's cards so that they agree. `holdRoom` comes first, since
 * it empties all places, and members are then seated one by one. Seating always empties the slot
 * beforehand, so one that is filled twice keeps nothing of its earlier holder. `dropRoom` empties
 * the places again and puts the player into record 0.
 */
#include "client/game/online/handlers/room_state.h"

#include "client/game/chat/chat_lines.h"
#include "client/game/online/room_requests.h"
#include "client/net/rmi.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"
#include "client/state/shell_globals.h"
#include "client/state/ui_buttons.h"

#include <algorithm>

namespace vantorel {
namespace {

/// How long a player who holds a room may look at other screens.
constexpr int32_t secondsAwayFromRoom = 60;
constexpr int32_t punchTries = 30;

// Both ends belong to the range.
struct CodeRange {
    int32_t first;
    int32_t last;

    bool holds(int32_t code) const { return code >= first && code <= last; }
};

// The first code of the character and kart ranges doubles as the substitute for an unknown one.
constexpr CodeRange characters{0, 3};
constexpr CodeRange karts{1001, 1028};
constexpr CodeRange accessories[] = {{2001, 2009}, {3001, 3009}, {4001, 4006}, {5001, 5016}};

// Kart 1029 lies past the last known kart and becomes 1001. Accessory 2010 falls between two
// ranges and becomes `noItemCode`. A character or kart place is thus never left without an item.
int32_t knownCode(int place, int32_t code) {
    if (place == characterSlot || place == kartSlot) {
        const CodeRange range = place == characterSlot ? characters : karts;
        return range.holds(code) ? code : range.first;
    }
    return std::ranges::any_of(accessories, [&](CodeRange range) { return range.holds(code); }) ? code
                                                                                                : noItemCode;
}

/// What one racer leaves in a record must not show on the next.
void clearRacer(RacerRecord& racer) {
    // The outfit and the experience are not touched; `fillRacer` writes both when the record is
    // next used.
    racer.inUse = racer.ready = racer.roomMaster = racer.finished = racer.mapLoaded = false;
    racer.hasClan = racer.isClanMaster = racer.nameTextureMade = false;
    racer.name.clear();
    racer.clanName.clear();
    racer.team = 0;
    racer.emblemBack = racer.emblemFront = -1;
    racer.newestSignalStamp = 0;
    std::ranges::fill(racer.wornTrophies, noTrophy);
    std::ranges::fill(racer.medals, 0);
}

// Every slot is visited, whether or not it is in use, and ends up empty and open.
void clearPlaces(CGameClient& game) {
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        unseatMember(game, slot);
        setSlotOpen(game, slot, true);
    }
}

// The local slot, the watched slot and the client's own room slot must name the same place.
void takeOwnSlot(int32_t slot) {
    app().localSlot = app().watchedSlot = *ownRoomSlot = slot;
}

// Negative experience becomes 0, and any team but 0 becomes 1. Whether the racer has a clan
// follows from the clan name alone.
void fillRacer(RacerRecord& racer, const roomMember& member, const Outfit& outfit) {
    racer.inUse = true;
    racer.name = member.name.view();
    racer.experience = float(std::max(member.experience, 0));
    racer.team = member.team != 0;
    racer.ready = member.ready;
    racer.roomMaster = member.master;
    racer.outfit = outfit;
    racer.clanName = member.clanName.view();
    racer.hasClan = !member.clanName.empty();
    racer.emblemFront = member.emblemFront;
    racer.emblemBack = member.emblemBack;
}

// Counted afresh each time, so seating or emptying the same slot twice cannot make the number
// drift.
void countRacers() {
    app().racersInUse = int32_t(std::ranges::count(racers(), true, &RacerRecord::inUse));
}

}  // namespace

// A place whose item was dropped loses its serial too, so no serial is left without an item.
Outfit outfitOf(const avatarInfo& avatar) {
    Outfit outfit;
    for (int place = 0; place < outfitSlotCount; ++place) {
        outfit.codes[place] = knownCode(place, avatar.worn(place).item);
        outfit.serials[place] = outfit.codes[place] == noItemCode ? emptySlot : avatar.worn(place).serial;
    }
    return outfit;
}

// Fields not named here keep their defaults. Whoever needs the master mark sets it on the result,
// as `createRoomAnswer` does.
roomMember ownMember(const CGameClient& game, int32_t slot) {
    return {.slot = slot,
            .experience = game.logon.experience,
            .hostId = game.hostId,
            .name = game.logon.name,
            .userIndex = int32_t(game.logon.userIndex)};
}

void resetSlotEntry(CGameClient& game, int32_t slot, bool clearCount) {
    constexpr ClientFunction<0x4f4340, cstring&(cstring&, const char16_t*)> assignText;
    peerSlot& peer = game.peers[slot];
    peer.relay = 1;
    peer.punching = false;
    peer.punchTries = punchTries;
    peer.holeAnswers = 0;
    if (clearCount)
        peer.roomSignals = 0;
    peer.active = peer.asked = peer.answered = false;
    peer.connectionOk = peer.connectionChecks = 0;
    peer.checking = false;
    peer.hostId = 0;
    peer.count = 0;
    peer.relayToMe = 1;
    assignText(peer.account, u"");
    peer.address = {};

    RacerRecord& racer = racerAt(slot);
    racer.lobbyMenu = racer.roomSignalAge = 0;
    racer.ping = 1;
}

// Emptying the slot first also removes the old peer's endpoint, so a slot seated again does not
// leave a second one behind.
void seatMember(CGameClient& game, const roomMember& member, const Outfit& outfit) {
    const int32_t slot = member.slot;
    unseatMember(game, slot);
    game.roomMembers[slot] = member;
    fillRacer(racerAt(slot), member, outfit);
    countRacers();
    game.room.players = uint8_t(game.roomMembers.size());

    RoomSlot& card = lobby().slots[slot];
    card.inUse = true;
    card.name = member.name.view();

    peerSlot& peer = game.peers[slot];
    // There is a link only to another machine. The player's own entry, and one without a host,
    // stay inactive and get no endpoint.
    peer.active = member.hostId != noHost && member.hostId != game.hostId;
    peer.hostId = member.hostId;
    peer.account = member.name;
    if (peer.active)
        game.endpoints.push_back({.memberId = member.hostId});
}

void unseatMember(CGameClient& game, int32_t slot) {
    // The endpoint is found through the peer's host id, which `resetSlotEntry` sets to 0, so the
    // search must come first.
    const auto endpoint = std::ranges::find(game.endpoints, game.peers[slot].hostId, &peerEndpoint::memberId);
    if (endpoint != game.endpoints.end())
        game.endpoints.erase(endpoint);
    game.roomMembers.erase(slot);
    game.room.players = uint8_t(game.roomMembers.size());
    resetSlotEntry(game, slot, true);
    clearRacer(racerAt(slot));
    countRacers();

    RoomSlot& card = lobby().slots[slot];
    card.inUse = false;
    card.name.clear();
    card.comment.clear();
}

// The lobby's card keeps the opposite flag, `closed`; the other two hold `open` as it is.
void setSlotOpen(CGameClient& game, int32_t slot, bool open) {
    game.slotOpen[slot] = open;
    game.room.slotOpen[size_t(slot)] = open;
    lobby().slots[slot].closed = !open;
}

// The places are cleared before the received room is copied. The other way round, clearing would
// set its player count to 0 and mark all its slots open.
void holdRoom(CGameClient& game, const roomInfo& room, int32_t ownSlot) {
    clearPlaces(game);
    game.room = room;
    // Any number but 0 counts as being in a room.
    game.inRoom = game.roomNumber = uint16_t(room.number);
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        setSlotOpen(game, slot, room.slotOpen[size_t(slot)]);
    takeOwnSlot(ownSlot);

    App& state = app();
    // With 20 maps, a room on map 25 shows map 0 here, while `game.room.map` keeps the 25.
    state.mapIndex = room.map < state.mapCount ? room.map : 0;
    state.laps = room.laps;
    state.randomMap = room.randomMap;
    state.roomCountdownSeconds = secondsAwayFromRoom;

    Lobby& menus = lobby();
    menus.room.number = room.number;
    menus.room.type = roomTypeFromWire(room.type);
    menus.room.name = room.title.view();
    menus.room.password = room.password.view();
    menus.room.hasPassword = room.hasPassword;
    menus.mainMenu = MainMenu::WaitingRoom;
    menus.lobbyInputOn = true;
    clearChat(chatState().main);
    sendChangePosition(gameClient(), game.roomNumber);
}

// The places are cleared before the player's record is filled, as clearing would wipe it. His
// outfit is taken from the avatar's record, not from the slot he held in the room.
void dropRoom(CGameClient& game) {
    clearPlaces(game);
    takeOwnSlot(0);
    fillRacer(localRacer(), ownMember(game, 0), racerAt(avatarSlot).outfit);
    game.room.reset();
    game.inRoom = game.roomNumber = 0;
    game.groupHostId = noHost;
    game.racing = false;

    if (app().inRace)
        app().switchToLobby();
    Lobby& menus = lobby();
    menus.room = {};
    menus.room.number = noRoom;
    menus.raceStarting = menus.enteringShown = menus.slotMenuOpen = false;
    menus.lobbyInputOn = true;
    // These buttons would otherwise stay locked if the room is lost after its race has begun to
    // start.
    for (const ButtonId button : buttonsLockedForRace)
        uiButton(button).clickable = true;
}

}  // namespace vantorel
