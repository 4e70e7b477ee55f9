/*
 * Draws the lobby's list of rooms and handles the mouse on it: joining a room, turning pages and
 * showing who is inside. drawRoomList runs for each frame; drawRow draws a row, handles a click on
 * it and answers whether the cursor is there, and the hovered row then decides the information
 * panel and the request for its members. In the clan-race channel, matchOf first sorts a room's
 * members into two clans, which settles who may enter and what the row looks like. Timers, the
 * hovered row and the panel's place last between frames in listState.
 */
#include "client/game/lobby/room_list.h"

#include "client/engine/audio/sound.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/hud/language_texture.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/layout.h"
#include "client/runtime/memory.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

// This lies over a fixed place in the client's data, so the order and sizes of the fields must not
// change.
struct ListState {
    HoldToRepeat paging;
    uint32_t lastMemberRequest;
    float panelX, panelY;  ///< Follows the cursor until the information panel shows.
    uint32_t firstUse;
    uint32_t lastClick;
    uint32_t hoverStart;
    int32_t lastHovered;
};
CLIENT_OFFSET(ListState, lastHovered, 36);
constexpr Global<ListState> listState{0x9e968c};

constexpr SIZE frameSize{666, 51};
constexpr int32_t noRow = -1;
constexpr uint32_t memberTimerSet = 1;

constexpr ClientFunction<0x524ad0, bool(GameClient&, uint16_t room, int32_t type)> sendWithLog;

struct TimeAttackFrames {
    Ptr32<IDirect3DTexture9> waiting, playing;
};
// Null until loadTimeAttackFrames has run; drawRowFrame then uses the ordinary frames for
// time-attack rooms as well.
TimeAttackFrames* timeAttackFrames = nullptr;

// The name is a view of a member line's text and not a copy, so a match should not be kept once
// the room's members may have changed.
struct ClanSide {
    std::string_view name;
    EmblemPair emblem{};
    int32_t members = 0;
};

/// Who races in a room of the clan-race channel; the room master's clan is the first side.
struct ClanMatch {
    ClanSide sides[2];

    // A player without a clan is refused. While the second side is free any clan may enter; once
    // clans A and B hold the sides, a member of C is turned away.
    bool admits(std::string_view clan) const {
        return !clan.empty() && (sides[1].name.empty() || sides[0].name == clan || sides[1].name == clan);
    }
    int32_t membersOf(std::string_view clan) const {
        return sides[0].name == clan ? sides[0].members : sides[1].name == clan ? sides[1].members : 0;
    }
};

/// The side whose emblem is the room master's comes first.
ClanMatch matchOf(RoomRow& room) {
    ClanMatch match;
    EmblemPair masterEmblem{};
    for (const RoomPreviewLine& member : room.members) {
        const std::string_view clan = member.clanName;
        if (member.master) {
            room.masterClanName = clan;
            masterEmblem = {.back = member.emblemSecond, .front = member.emblemFirst};
        }
        // Finds the clan's own side or else the first free one. Members without a clan, and those
        // of a third clan, are counted on neither.
        const auto side = std::ranges::find_if(
            match.sides, [&](const ClanSide& s) { return s.name.empty() || s.name == clan; });
        if (!clan.empty() && side != std::end(match.sides))
            *side = {clan, {.back = member.emblemSecond, .front = member.emblemFirst}, side->members + 1};
    }
    room.firstClan = match.sides[0].emblem;
    room.secondClan = match.sides[1].emblem;
    const EmblemPair& first = match.sides[0].emblem;
    if (masterEmblem.back != first.back || masterEmblem.front != first.front)
        std::swap(match.sides[0], match.sides[1]);
    return match;
}

void drawRowFrame(const RoomRow& room, bool open, int32_t y) {
    // The mode picks the frame's row in the picture. The time-attack pictures have rows of their
    // own, counted from TimeAttackSingle, so that mode is subtracted there.
    const auto mode = int32_t(room.mode);
    if (isTimeAttack(RoomType{mode}) && timeAttackFrames)
        drawPicture(open ? timeAttackFrames->waiting : timeAttackFrames->playing,
                    cellOf(frameSize, 0, mode - int32_t(RoomType::TimeAttackSingle)), 305, y);
    else
        drawPicture(open ? LobbyPicture::RoomRowFrame : LobbyPicture::RoomRowFramePlaying,
                    cellOf(frameSize, 0, mode), 305, y);
    // The sign goes by the room's status alone. A waiting clan room that does not admit the player
    // therefore has the playing frame but still the waiting sign.
    drawPicture(room.status == RoomStatus::Waiting ? LobbyPicture::RoomWaiting : LobbyPicture::RoomPlaying,
                306, y + 1);
}

void drawClansAndCounts(const RoomRow& room, const ClanMatch& match, int32_t y) {
    for (int32_t n = 0; n < 2; ++n)
        if (const ClanSide& side = match.sides[n]; !side.name.empty())
            drawClanEmblem(side.name, 574 + 25 * n, y + 12, 24, side.emblem.front, side.emblem.back);
    // One digit is drawn for each count, so a number above 9 shows as 9.
    drawPicture(LobbyPicture::PlayerCountDigits, cellOf({21, 27}, std::clamp(room.players, 0, 9)), 904,
                y + 11);
    drawPicture(LobbyPicture::PlayerCountDigits, cellOf({21, 27}, std::clamp(room.capacity, 0, 9)), 942,
                y + 11);
}

void drawRowDetails(const RoomRow& room, int32_t y) {
    drawRoomNumber(room.number, 331, y + 15);
    if (room.hasPassword)
        drawPicture(LobbyPicture::PasswordLock, 287, y);
    theFont->draw(room.title.view(), {423, y + 18, 717, y + 35}, DT_LEFT, opaqueWhite);
}

void refuse(TextId why) {
    openPopupEntry(popups(), PopupKind::Notice, appText(why));
}

// The refusals come first, so a refused click makes no room sound and does not touch the click
// timer.
void clickRoom(int32_t index, const ClanMatch& match) {
    const RoomRow& room = roomRows::row(index);
    const std::string_view ownClan = lobby().clan.clanName;
    if (app().inClanRaceChannel() && !match.admits(ownClan))
        return refuse(ownClan.empty() ? TextId::ClanRaceNeedsClan : TextId::ClanRaceOtherClans);
    // One clan may fill half the room: with a capacity of 8, a clan that has 4 members inside gets
    // no fifth.
    if (match.membersOf(ownClan) >= room.capacity / 2)
        return refuse(TextId::ClanSideFull);

    playPlainSound("WAV/room-click.wav");
    // Offline a room is only ever a practice room of the player's own, opened by quick join or creation.
    if (!periodElapsed(listState->lastClick, 400) || !app().netMode)
        return;
    // A room with a password sends no join request from here; the popup receives the room's number
    // instead, and the keyboard focus moves to the password box.
    if (room.hasPassword) {
        SetFocus(app().boxes.passwordBox);
        openPopupEntry(popups(), PopupKind::EnterRoomPassword, "", "", room.number);
    } else {
        const RoomEntry& entry = roomRows::entry(index);
        sendWithLog(gameClient(), uint16_t(entry.number), int32_t(entry.rawType));
    }
}

/// Answers whether the cursor is on the row.
bool drawRow(int32_t index, POINT cursor) {
    RoomRow& room = roomRows::row(index);
    const int32_t y = 127 + roomRowPitch * index;
    const bool clanRace = app().inClanRaceChannel();
    // Admission, frame and emblems all depend on the members here, so they are asked for with each
    // row drawn. In the other channels drawRoomList asks for the hovered row's members alone.
    if (clanRace && app().netMode)
        sendRoomRequestRoomMember(gameClient(), index, room.number);
    const ClanMatch match = clanRace ? matchOf(room) : ClanMatch{};

    drawRowFrame(room,
                 room.status == RoomStatus::Waiting && (!clanRace || match.admits(lobby().clan.clanName)), y);
    drawClansAndCounts(room, match, y);
    // While a channel change is pending no row counts as hovered, so none can be clicked and no
    // panel opens.
    const bool hovered =
        RECT::at(305, y, frameSize.cx, frameSize.cy).contains(cursor) && !app().pending.channelChange;
    if (hovered) {
        // lastHovered changes when another row is entered, which restarts the wait for the panel
        // and plays the sound once.
        if (std::exchange(listState->lastHovered, index) != index) {
            listState->hoverStart = timeGetTime();
            playPlainSound("WAV/room-over.wav");
        }
        if (app().clicked())
            clickRoom(index, match);
        drawPicture(LobbyPicture::RoomSelect, 306, y + 1);
    }
    // The number, lock and title come last so that they lie over the selection picture.
    drawRowDetails(room, y);
    return hovered;
}

void drawMemberLine(const RoomPreviewLine& member, int32_t x, int32_t y) {
    if (!member.clanName.empty())
        drawClanEmblem(member.clanName, x + 4, y, 24, member.emblemFirst, member.emblemSecond);
    drawLevelIcon(uint32_t(member.experience), float(x + 30), float(y));
    theFont->draw(narrowText(member.name), {x + 59, y + 4, x + 137, y + 16}, DT_VCENTER, opaqueWhite);
}

constexpr int32_t memberPitch = 24;

void drawMembers(const RoomRow& room, int32_t x, int32_t y) {
    drawPicture(LobbyPicture::RoomInfoBack, x, y);
    int32_t line = 0;
    for (const RoomPreviewLine& member : room.members)
        drawMemberLine(member, x, y + 4 + memberPitch * line++);
}

/// The room master's clan in the upper half, and the other in the lower. A panel above the cursor keeps its
/// lines and names 16 pixels lower on its picture than one below it.
void drawMembersByClan(const RoomRow& room, int32_t x, int32_t y, bool upwards) {
    constexpr int32_t halfHeight = 120;
    drawPicture(LobbyPicture::ClanRaceRoomInfo, x, upwards ? y - 256 : y);
    if (upwards)
        y -= 240;
    std::string_view names[2] = {room.masterClanName, {}};
    int32_t lines[2] = {};
    for (const RoomPreviewLine& member : room.members) {
        // Whoever is not of the master's clan goes to the lower half, which takes its heading from
        // the first of them that has a clan name.
        const int32_t half = member.clanName == room.masterClanName ? 0 : 1;
        if (names[half].empty())
            names[half] = member.clanName;
        // Each half counts its own lines: the second member of the lower half stands at y + 28 +
        // 120 + 24, which is y + 172.
        drawMemberLine(member, x, y + 28 + halfHeight * half + memberPitch * lines[half]++);
    }
    for (int32_t half = 0; half < 2; ++half)
        theFont->draw(names[half], RECT::at(x + 6, y + 10 + halfHeight * half, 198, 12), DT_VCENTER,
                      opaqueWhite);
}

/// Shows who is in the room once the cursor has rested on its row.
void drawInformationPanel(int32_t hovered, POINT cursor) {
    ListState& state = *listState;
    // During the first half second the panel's place is moved along with the cursor. After that it
    // is no longer updated, so the panel stays where the wait ended.
    if (hovered == noRow || millisecondsSince(state.hoverStart) <= 500) {
        state.panelX = float(cursor.x);
        state.panelY = float(cursor.y);
        return;
    }
    const RoomRow& room = roomRows::row(hovered);
    // These limits keep the panel from running past the right and lower edges. From the sixth row
    // on it opens upwards, as there is less room below.
    state.panelX = std::min(state.panelX, 802.0f);
    state.panelY = std::min(state.panelY, 568.0f);
    const bool upwards = hovered >= 5;
    const POINT at{int32_t(state.panelX), int32_t(state.panelY)};
    if (app().inClanRaceChannel())
        drawMembersByClan(room, at.x, at.y, upwards);
    else
        drawMembers(room, at.x, upwards ? at.y - 200 : at.y);
}

void turnPage(Lobby& lobby, int32_t direction) {
    GameClient& client = gameClient();
    if (app().netMode)
        sendChannelTotalRoomNumber(client);
    // Pages run from 0 to roomPageCount inclusive, so a count of 3 allows pages 0 to 3. Offline,
    // changing this number is all that happens.
    lobby.roomPage =
        direction > 0 ? std::min(lobby.roomPage + 1, lobby.roomPageCount) : std::max(lobby.roomPage - 1, 0);
    if (!app().netMode)
        return;
    direction > 0 ? nextRoomPage(client) : previousRoomPage(client);
    requestRoomPage(client);
}

/// Without pages the thumb stands at the top of the bar and is not drawn.
void drawScrollBar(Lobby& lobby, POINT cursor) {
    // With a count of 3 and no extra list height, page 1 puts the thumb at 150 + int(347 / 3 * 1)
    // = 265.
    const int32_t thumbY =
        lobby.roomPageCount == 0
            ? 150
            : 150 + int32_t(double(347 + extraListHeight()) / lobby.roomPageCount * lobby.roomPage);
    // A click on the bar turns one page towards the cursor, however far from the thumb it is.
    if (app().clicked() && RECT{978, 147, 997, 522}.contains(cursor) && *windowActive && cursor.y != thumbY)
        turnPage(lobby, cursor.y > thumbY ? 1 : -1);
    if (lobby.roomPageCount >= 1)
        drawPicture(LobbyPicture::ScrollThumb, 978, thumbY);
}

}  // namespace

void loadTimeAttackFrames() {
    // The pair is allocated once, and a later call loads into the same one. If the allocation
    // fails, the pointer stays null and the rows fall back to the ordinary frames.
    if (!timeAttackFrames)
        timeAttackFrames = gameNew<TimeAttackFrames>();
    if (!timeAttackFrames)
        return;
    // A height of 408 holds eight frames of 51 pixels.
    loadLanguageTexture(&lobby(), "./Media/NewRoom/[%c]LobbyRoomFrameTimeAttack.png", 666, 408,
                        timeAttackFrames->waiting);
    loadLanguageTexture(&lobby(), "./Media/NewRoom/[%c]LobbyRoomFrameTimeAttack_Playing.png", 666, 408,
                        timeAttackFrames->playing);
}

void drawRoomList(Lobby& lobby) {
    ListState& state = *listState;
    // Starts the timer at the first draw, so the first second is counted from then.
    if (!(state.firstUse & memberTimerSet)) {
        state.firstUse |= memberTimerSet;
        state.lastMemberRequest = timeGetTime();
    }
    const POINT cursor = screenCursor();
    int32_t hovered = noRow;
    for (int32_t index = 0; index < roomRows::rowCount(); ++index)
        if (roomRows::row(index).inUse && drawRow(index, cursor))
            hovered = index;
    // Drawn after all the rows so that the panel lies over them.
    drawInformationPanel(hovered, cursor);

    // Renews the members of the hovered row about once a second, so the panel follows those who
    // come and go.
    if (hovered != noRow && app().netMode && periodElapsed(state.lastMemberRequest, 1000))
        sendRoomRequestRoomMember(gameClient(), hovered, roomRows::row(hovered).number);
    if (const int32_t direction = state.paging.step(ButtonId::RoomListUp, ButtonId::RoomListDown, 1000))
        turnPage(lobby, direction);
    // Comes after the paging buttons, so the thumb already stands at the page they chose.
    drawScrollBar(lobby, cursor);
}

}  // namespace vantorel
