#include "client/game/online/connection.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/logon.h"
#include "client/game/online/peer_signals.h"
#include "client/game/online/room_requests.h"
#include "client/host/system.h"
#include "client/net/connections.h"
#include "client/state/lobby.h"

namespace vantorel {
namespace {

constexpr uint32_t pingIntervalMs = 30'000;
constexpr uint32_t listRefreshMs = 5000;
constexpr uint32_t roomTickMs = 100;
constexpr uint32_t housekeepingMs = 5000;
/// The frame's tick count once more, where the client's older code reads it.
constexpr Global<uint32_t> frameTickCopy{0x9e9468};
/// At this count the deferred work rests until a handler sets it back.
constexpr uint32_t restingStep = 6;
constexpr uint32_t roomSignalTicks = 5;

constexpr Import<0x6b61ec, uint32_t()> getTickCount;
constexpr Import<0x6b61bc, void(uint32_t milliseconds)> sleepImport;
/// The client's idle hook; it does nothing, but a replacement of it would be called.
constexpr ClientFunction<0x54fe60, void()> idleHousekeeping;

/// All timed work shares one clock, since only one kind applies at a time.
bool due(uint32_t intervalMs) {
    if (*networkFrameTime - *slotGetTickCount < intervalMs)
        return false;
    *slotGetTickCount = *networkFrameTime;
    return true;
}

/// The list's clock stands still while another answer is awaited.
bool refreshDue(bool answerAwaited) {
    if (answerAwaited)
        *slotGetTickCount = *networkFrameTime;
    return due(listRefreshMs);
}

void requestChannelList(GameClient& client) {
    app().pending.channelList = true;
    updateChannelWindow(client);
}

void keepRacing(GameClient& client) {
    sendPosition(client, static_cast<float>((timeGetTime() - client.lastPositionTime) / 1000.0));
    client.lastPositionTime = timeGetTime();
    if (due(pingIntervalMs))
        racerPings(client.game);
}

void keepWaiting(GameClient& client) {
    if (!due(roomTickMs))
        return;
    if (*roomSignalCounter < roomSignalTicks) {
        ++*roomSignalCounter;
        return;
    }
    *roomSignalCounter = 0;
    sleepImport(1);
    sendRoomSignal(client);
}

void refreshLists(GameClient& client) {
    const bool inChannel = client.game.channel != nowhere;
    if (lobby().mainMenu == MainMenu::RoomList && inChannel && !client.game.inRoom) {
        if (refreshDue(app().pending.channelChange)) {
            sendChannelTotalRoomNumber(gameClient());
            requestRoomPage(client);
            requestChannelList(client);
        }
    } else if (lobby().mainMenu == MainMenu::ChannelChoice && !inChannel) {
        if (refreshDue(app().pending.nationChange))
            requestChannelList(client);
    }
}

/// What the handlers have left for the next frame.
void doDeferredWork(GameClient& client) {
    CGameClient& game = client.game;
    if (game.deferredStep == restingStep)
        return;
    // Each flag found clear moves the step on; a flag that is set is cleared once its work is done.
    const auto set = [&](bool pending) {
        game.deferredStep += !pending;
        return pending;
    };

    if (set(game.positionChangePending)) {
        sendChangePosition(client, 0);
        game.positionChangePending = false;
    }
    if (set(game.avatarCheckPending) && game.avatarConfirmed) {
        checkAvatar(client);
        game.avatarCheckPending = false;
        game.avatarConfirmed = false;
    }
    if (set(game.itemDurationsPending)) {
        sendDuraCheckItemRequest(client);
        expiredNotice(client);
        game.itemDurationsPending = false;
    }
    if (set(game.avatarSendPending)) {
        checkAvatar(client);
        game.avatarSendPending = false;
    }
    if (set(game.leftRoomPending)) {
        sendChangePosition(client, 0);
        client.leftRoomTime = 0;
        game.leftRoomPending = false;
    }
}

}  // namespace

void gameConnectionFrame(GameClient& client) {
    if (client.loggedOut)
        return;
    *networkFrameTime = *frameTickCopy = getTickCount();
    client::sessionFrameMove(client.session);
    client::gameFrameMove(client.game);
    if (*networkFrameTime - *lastIdleHousekeepingTime >= housekeepingMs) {
        idleHousekeeping();
        *lastIdleHousekeepingTime = *networkFrameTime;
    }
    if (*messengerConnected)
        client::messengerFrameMove(client.messenger);

    if (lobby().room.number == noRoom)
        refreshLists(client);
    else if (app().inRace)
        keepRacing(client);
    else
        keepWaiting(client);

    watchLogon(client);
    doDeferredWork(client);
    if (*channelLeftPending) {
        client.game.channel = nowhere;
        client.game.roomNumber = 0;
        updateChannelWindow(client);
        app().pending.channelList = true;
        *channelLeftPending = false;
    }
}

}  // namespace vantorel
