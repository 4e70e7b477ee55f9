/*
 * Runs the waiting room. Each pass of drawRoom publishes the local player's record, handles the
 * keys, follows the server's start, turns the room type into rules and then draws the panels.
 * Clicks are tested while drawing: the mode tiles and the lap boxes share lobby.heldFrames as the
 * length of the current press, so a press goes to the first of them that counts it. The rules in
 * app() must be set before the panels, which choose by them what to show.
 */
#include "client/engine/ui/buttons.h"
#include "client/game/chat/chat.h"
#include "client/game/hud/language_texture.h"
#include "client/game/hud/race_hud.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/widgets.h"
#include "client/game/modes/item_death.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/switches.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/track/map_pictures.h"
#include "client/game/track/map_registry.h"
#include "client/host/game_folder.h"
#include "client/runtime/memory.h"
#include "client/state/racers.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

constexpr Blink readyBlink{{0x9e96b8}, {0x9e96b4}, 500};
constexpr Global<uint32_t> raceStartTime{0x9e96bc};
constexpr Global<bool> raceStartUnderWay{0x9e96c0};
constexpr Global<uint32_t> lastReadyKey{0x9e96c4};
constexpr Global<uint32_t> lastStartKey{0x9e96c8};
constexpr Global<bool> lapButtonDown{0x9e978c};

constexpr POINT mapCorner{11, 411};
constexpr SIZE mapSize{274, 190};
constexpr int32_t mapsPerColumn = 10;
constexpr int32_t mapsOnSheet = 20;
constexpr int32_t mostLaps = 9;

/// What the room signal tells the other players.
void publishClan(const Lobby& lobby, RacerRecord& me) {
    const App& game = app();
    me.clanName = lobby.clan.clanName.view();
    me.isClanMaster = game.isClanMaster;
    me.hasClan = game.hasClan;
    me.emblemBack = lobby.clan.clanBack;
    me.emblemFront = lobby.clan.clanFront;
}

void publishSettings(const Lobby& lobby, RacerRecord& me) {
    const App& game = app();
    if (!me.roomMaster)
        return;
    me.roomMap = game.mapIndex;
    me.roomType = lobby.room.type;
    me.lap = game.laps;
    me.roomRandomMap = game.randomMap;
    me.roomFreeView = game.freeView;
    me.roomCoinsOff = game.coinsOff;
}

void startOrReadyByKey(bool master) {
    if (keyActive(VK_F6) && periodElapsed(*(master ? lastStartKey : lastReadyKey), 200))
        uiCommand(master ? ButtonId::Start : ButtonId::Ready);
}

/// Locks the lobby when the server has started the game, and hands over to the race a second later. A start
/// called off before that leaves its time behind, so that the next one goes to the race at once.
void followRaceStart(Lobby& lobby) {
    if (!lobby.raceStarting)
        return;
    // The exchange lets this branch run once for each start: it stamps the time, posts the notice
    // and locks the buttons. Later passes only watch the clock.
    if (!std::exchange(*raceStartUnderWay, true)) {
        *raceStartTime = timeGetTime();
        addNoticeWide(chatState(), appText(TextId::RaceStarting), chatColour::system);
        for (ButtonId id : buttonsLockedForRace)
            uiButton(id).clickable = false;
        lobby.enteringShown = true;
        // With the input off, drawRoom makes the map buttons unclickable and lapsSelector ignores
        // presses. drawPopup undoes these flags and the button locks when the wait ends on the
        // room list.
        lobby.lobbyInputOn = false;
    } else if (millisecondsSince(*raceStartTime) > 1000) {
        clearChat(chatState().main);
        *raceStartUnderWay = false;
        app().switchToRace();
    }
}

bool isRoomType(RoomType type) {
    // The cast turns a negative type into a huge number, so one comparison rejects both ends: -1
    // becomes 4294967295.
    return uint32_t(type) < roomTypeCount;
}

void applyRules(RoomType type) {
    if (!isRoomType(type))
        return;
    const bool clanRace = type == RoomType::ClanItem || type == RoomType::ClanSpeed;
    // The numbering of RoomType carries meaning here: odd types are team races, and those up to
    // ClanItem are item races. The clan types count as team races whatever their parity.
    app().rules = {.teamRace = clanRace || int32_t(type) % 2 == 1,
                   .itemRace = type <= RoomType::ClanItem,
                   .clanRace = clanRace,
                   .reserved = false,
                   .boosterPickups = isItemDeath(type) || isTimeAttack(type)};
    app().noFinish = false;
}

void drawMainButton(const RacerRecord& me) {
    const InZone zone(Zone::MainAction);
    drawButtons({me.roomMaster ? ButtonId::Start : me.ready ? ButtonId::UnReady : ButtonId::Ready});
    if (!me.roomMaster && !me.ready && readyBlink.on())
        drawPicture(LobbyPicture::ReadyFlash, 855, 569);
}

/// True on the first frame of the room master's press in the box.
bool masterPresses(Lobby& lobby, const RECT& box) {
    // The increment stands last, so a frame counts only when everything before it holds. While the
    // lobby takes input, lapsSelector has already counted a press that began elsewhere, so sliding
    // onto a tile chooses nothing.
    return box.contains(screenCursor()) && localRacer().roomMaster && !lobby.raceStarting &&
           keyActive(VK_LBUTTON) && ++lobby.heldFrames == 1;
}

/// The room's mode for single racers and for teams.
void drawModeChoice(Lobby& lobby) {
    RoomType& current = lobby.room.type;
    const bool ownPair = isRoomType(current) && !app().rules.clanRace;
    // Rounds down to the even type of the pair: type 7 gives 6, so the tiles are 6 and 7. A clan
    // race or an unknown type gets 0 and 1. Working it out before the loop keeps a click from
    // shifting the second tile.
    const int32_t single = ownPair ? int32_t(current) / 2 * 2 : 0;
    for (int32_t teams = 0; teams < 2; ++teams) {
        const RoomType type{single + teams};
        const RECT tile = RECT::at(830 + modeTileSize.cx * teams, 349, modeTileSize.cx, modeTileSize.cy);
        if (!keyHeld(VK_LBUTTON) || !*windowActive)
            lobby.heldFrames = 0;
        // masterPresses comes first, so the press is used up even without netMode. The exchange
        // stores the new type at once and tells whether it differs, so a click on the chosen tile
        // sends nothing.
        if (masterPresses(lobby, tile) && app().netMode && std::exchange(current, type) != type)
            sendItem(gameClient(), type);
        drawModeTile(type, type == current, tile.left, tile.top);
    }
}

IDirect3DTexture9* loadPicture(const char* path, float width, float height) {
    Ptr32<IDirect3DTexture9> texture{};
    loadLanguageTexture(&lobby(), path, width, height, texture);
    return texture;
}

/// Loaded on first use into a slot of the client heap, which lives as long as the game; null when the slot
/// could not be had.
const Ptr32<IDirect3DTexture9>* heartPicture() {
    static Ptr32<IDirect3DTexture9>* const slot = [] {
        auto* made = static_cast<Ptr32<IDirect3DTexture9>*>(clientNew(sizeof(Ptr32<IDirect3DTexture9>)));
        if (made) {
            *made = nullptr;
            loadLanguageTexture(&lobby(), "./Media/Interface/HP/Heart.png", 22, 18, *made);
        }
        return made;
    }();
    return slot;
}

void drawHeader(const HeldRoom& room) {
    drawPicture(LobbyPicture::RoomHeader, 302, 89);
    drawRoomNumber(room.number, 305, 92);
    outlinedText({368, 95, 562, 112}, room.name.view(), opaqueWhite);
    if (room.hasPassword)
        drawPicture(LobbyPicture::PasswordLock, 264, 80);
    if (isRoomType(room.type))
        drawPicture(LobbyPicture::RoomType, cellOf({240, 30}, 0, int32_t(room.type)), 605, 87);

    // Outside item death the bonus is 0, and the heart and its figure are both left out. Without
    // the heart's slot the figure is still written; 12.6 reads +13 HP.
    if (const float extraHp = isItemDeath(room.type) ? itemDeath::myExtraHp() : 0; extraHp > 0) {
        if (const Ptr32<IDirect3DTexture9>* heart = heartPicture())
            drawPicture(*heart, {0, 0, 22, 18}, 900, 93);
        drawText(format("+%.0f HP", double(extraHp)), 926, 93, 14);
    }
}

/// The channels come in pairs of one grade, and a map needs a grade of at least its tier.
bool mapLockedIn(int32_t channel, int32_t map) {
    // Channels 0 and 1 have grade 1, and channel 5 has 5 / 2 + 1 = 3. There a map of tier 4 is
    // locked unless mapsUnlocked(3) holds, while one of tier 3 is open.
    const int32_t grade = channel / 2 + 1;
    return tier(map) > grade && !mapsUnlocked(grade);
}

void drawMapPicture(Lobby& lobby) {
    const int32_t map = app().mapIndex;
    const int32_t channel = app().channel;
    if (channel < 0 || channel >= channelCount || map < 0)
        return;
    lobby.mapLocked = mapLockedIn(channel, map);
    if (map < mapsOnSheet) {
        // The sheet runs down its columns: map 13 is column 1, row 3, cut from x = 274 and y =
        // 570. The locked sheet has the same layout.
        drawPicture(lobby.mapLocked ? LobbyPicture::MapDescLocked : LobbyPicture::MapDesc,
                    cellOf(mapSize, map / mapsPerColumn, map % mapsPerColumn), mapCorner.x, mapCorner.y);
    } else {
        RECT source{};
        IDirect3DTexture9* picture = roomMapPicture(map, source);
        drawPicture(picture, source, mapCorner.x, mapCorner.y, lobby.mapLocked ? 0xff707070 : opaqueWhite);
    }
}

void drawBestTimes() {
    constexpr D3DCOLOR medalColours[] = {0xffffde0d, 0xffdadada, 0xffc14418};
    drawPicture(LobbyPicture::BestTimeMedals, 125, 415);
    for (int32_t rank = 0; rank < 3; ++rank)
        if (const SpeedRecord* record = speedRecord(app().mapIndex, app().laps, rank))
            theFont->draw(format("%02d:%02d.%02d %s", record->time.minutes, record->time.seconds,
                                 record->time.sixtieths, record->holder.c_str()),
                          {147, 423 + 20 * rank, 279, 435 + 20 * rank}, DT_VCENTER, medalColours[rank]);
}

constexpr ButtonId mapButtons[] = {ButtonId::MapChangeLeft, ButtonId::MapChangeRight, ButtonId::RandomMap};

/// The best times and the random map lie on the map picture, so they are drawn in its zone too: in the wide
/// layout the main zone would set them apart from it.
void drawMapPanel(Lobby& lobby) {
    const InZone zone(Zone::Player);
    if (!app().randomMap)
        drawMapPicture(lobby);
    if (!app().rules.itemRace)
        drawBestTimes();
}

void drawTeamPanel() {
    const bool clanRace = app().inClanRaceChannel();
    drawPicture(clanRace ? LobbyPicture::TeamInfoClanRace : LobbyPicture::TeamInfo, 838, 346);
    const auto all = racers();
    const auto inTeam = [](int32_t team) {
        // Any team but 0 counts as team 1. Records not in use are skipped, so they add neither an
        // emblem nor a head to the count.
        return [team](const RacerRecord& racer) { return racer.inUse && (racer.team != 0) == (team != 0); };
    };
    if (clanRace)
        for (int32_t team = 0; team < 2; ++team)
            if (const auto first = std::ranges::find_if(all, inTeam(team)); first != all.end())
                drawClanEmblem(first->clanName, 861 + 78 * team, 496, 32, first->emblemFront,
                               first->emblemBack);
    if (app().rules.teamRace)
        for (int32_t team = 0; team < 2; ++team)
            drawNumberStrips(int32_t(std::ranges::count_if(all, inTeam(team))),
                             {.box = RECT::at(876 + 70 * team, 435, 29, 27), .digit = {16, 20}, .maximum = 9},
                             LobbyPicture::RoomDigits);
}

// Called after drawMapPanel, so that the buttons and the random map's picture lie over what that
// drew.
void drawMapButtons() {
    const InZone zone(Zone::Player);
    if (app().randomMap)
        drawPicture(LobbyPicture::RandomMap, mapCorner.x, mapCorner.y);
    drawButtons(mapButtons);
}

/// Null when the game folder has none.
IDirect3DTexture9* nineLapPicture() {
    static constexpr const char* path = "./Media/NewRoom/[%c]SelectLap9.png";
    // Looked up once and kept for the rest of the run, whether it was found or not. Without the
    // picture lapsSelector offers at most five laps.
    static IDirect3DTexture9* const picture =
        gameFileExists(localisedPath(path)) ? loadPicture(path, 444, 39) : nullptr;
    return picture;
}

RECT lapBox(int32_t laps) {
    // Lap 1 starts at x = 301 and lap 9 at 301 + 29 * 8 = 533. The boxes are 23 wide in steps of
    // 29, so a click in the 6 pixels between two of them chooses none.
    return RECT::at(301 + 29 * (laps - 1), 568, 23, 23);
}

void chooseLaps(int32_t laps) {
    App& game = app();
    // The exchange comes first, so the choice is stored offline and under the lap lock too. It is
    // sent only if it changed, in netMode and without the lock.
    if (std::exchange(game.laps, laps) != laps && game.netMode && !game.lapLock)
        sendChangeLap(gameClient(), uint8_t(laps));
    if (game.lapLock)
        uiButton(ButtonId::LapLockA).inUse = uiButton(ButtonId::LapLockB).inUse = false;
}

}  // namespace

void lapsSelector(Lobby& lobby) {
    IDirect3DTexture9* nineLaps = isItemDeath(lobby.room.type) ? nineLapPicture() : nullptr;
    // The lap lock wins over the nine-lap strip: 3 boxes with the lock, otherwise 9 with the strip
    // and 5 without it.
    const int32_t offered = app().lapLock ? 3 : nineLaps ? mostLaps : 5;
    // A press counts where it begins: sliding onto a box later chooses nothing.
    const bool pressed = *lapButtonDown = keyActive(VK_LBUTTON);
    if (!pressed)
        lobby.heldFrames = 0;
    // drawModeChoice has already counted a press on a mode tile in this pass, so here it becomes 2
    // and chooses no laps. The count rises wherever the cursor is, which ties a press to the place
    // where it began.
    if (pressed && localRacer().roomMaster && lobby.lobbyInputOn && !lobby.raceStarting &&
        ++lobby.heldFrames == 1) {
        const POINT cursor = screenCursor();
        for (int32_t laps = 1; laps <= offered; ++laps)
            if (lapBox(laps).contains(cursor))
                chooseLaps(laps);
    }

    if (nineLaps)
        drawPicture(nineLaps, {0, 0, 444, 39}, 293, 562);
    else
        drawPicture(LobbyPicture::SelectLap, 293, 562);
    const int32_t laps = app().laps;
    const bool listed = laps >= 1 && laps <= mostLaps;
    drawPicture(LobbyPicture::SelectedLap, cellOf({24, 24}, laps - 1), listed ? lapBox(laps).left : 0,
                listed ? lapBox(laps).top : 0);
}

void drawRoom(Lobby& lobby) {
    RacerRecord& me = localRacer();
    publishClan(lobby, me);
    startOrReadyByKey(me.roomMaster);
    publishSettings(lobby, me);
    followRaceStart(lobby);
    // Sets app().rules, which the mode tiles, the map panel and the team panel read below.
    applyRules(lobby.room.type);
    // Without netMode the local player is made room master, which brings up the Start button and
    // opens the master's choices below.
    if (!app().netMode)
        me.roomMaster = true;

    drawMainButton(me);
    if (!app().inClanRaceChannel())
        drawModeChoice(lobby);
    drawHeader(lobby.room);
    for (ButtonId id : mapButtons)
        uiButton(id).clickable = me.roomMaster && lobby.lobbyInputOn;
    {
        const InZone zone(Zone::LeftActions);
        lapsSelector(lobby);
    }
    drawMapPanel(lobby);
    drawTeamPanel();
    drawMapButtons();
    roomSlots(lobby);
}

}  // namespace vantorel
