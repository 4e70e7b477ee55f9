#include "client/game/bots/bots.h"
#include "client/game/driving/race_keys.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/race_course.h"
#include "client/game/lobby/input.h"
#include "client/game/modes/spectate.h"
#include "client/game/online/room_requests.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "client/state/ui_buttons.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Global<uint32_t> teamToggledAt{0x9e9490};
constexpr Global<uint32_t> aloneToggledAt{0x9e9494};
constexpr Global<bool> aloneWithBots{0x9e9498};
constexpr Global<uint32_t> othersToggledAt{0x9e949c};

int32_t humansInRace() {
    const auto isPlayer = [](const RacerRecord& racer) {
        return racer.inUse && !bots::botInSlot(slotOf(racer))->present;
    };
    return static_cast<int32_t>(std::ranges::count_if(racers(), isPlayer));
}

void serveEscape(App& game) {
    if (spectate::spectating())
        return spectate::leaveWatching();
    if (game.raceEndStarted)
        return;
    const int32_t humans = humansInRace();
    if (game.rules.teamRace && humans != 1) {
        if (periodElapsed(*teamToggledAt, 200))
            game.teamDialogShown = !game.teamDialogShown;
    } else if (humans == 1) {
        if (periodElapsed(*aloneToggledAt, 200))
            game.leaveDialogShown = !game.leaveDialogShown, *aloneWithBots = true;
    } else if (periodElapsed(*othersToggledAt, 200)) {
        game.leaveDialogShown = !game.leaveDialogShown, *aloneWithBots = false;
    }
}

/// The picture goes in a sprite batch of its own. Its end also ends the overlay's batch, which the Escape
/// key's step draws inside: what the overlay draws after it with the shared sprite is left out.
void drawDialog(std::initializer_list<std::u16string_view> lines) {
    {
        const SpriteBatch batch;
        drawArea(HudPicture::LeaveDialog, {0, 0, 365, 162}, {338, 295});
    }
    int32_t top = 398 - 10 * static_cast<int32_t>(lines.size());
    for (const std::u16string_view line : lines) {
        theFont->draw(line, {440, top, 695, top + 15}, DT_CENTER | DT_WORDBREAK, untinted);
        top += 20;
    }
}

void drawLeaveQuestion() {
    if (*aloneWithBots)
        return drawDialog({appText(TextId::LeaveRace1), appText(TextId::LeaveRace2)});
    // Formatted by the bounded formatter, not the client's swprintf: the pattern is a text of the language
    // file, and a "%s" or "%n" in it would have swprintf read or write through a stray pointer.
    FixedWideText<128> penalty;
    penalty.format(appText(TextId::LeavePenalty), localRacer().tier * 10 + 200);
    drawDialog({penalty, appText(TextId::LeaveRace1), appText(TextId::LeaveRace2)});
}

/// A penalty never costs a level. The level comes from the server: one outside the table would read past it.
void keepLevel(RacerRecord& player) {
    const float threshold = app().levelThresholds[std::clamp(player.tier, 0, levelTierCount - 1)]
                                                 [std::clamp(player.grade, 0, levelGradeCount - 1)];
    if (player.experience < threshold)
        player.experience -= std::trunc(player.experience - threshold);
}

}  // namespace

void leaveDialog() {
    App& game = app();
    if (raceKey(VK_ESCAPE))
        serveEscape(game);

    if (game.teamDialogShown)
        drawDialog({appText(TextId::TeamRaceNoLeave1), appText(TextId::TeamRaceNoLeave2)});
    if (game.leaveDialogShown) {
        drawLeaveQuestion();
        if (raceKey(VK_RETURN) && game.inRace)
            leaveRace(*aloneWithBots);
    }
}

void leaveRace() {
    leaveRace(humansInRace() == 1);
}

void leaveRace(bool alone) {
    Lobby& menus = lobby();
    if (!alone) {
        keepLevel(localRacer());
        menus.room.number = noRoom;
    }
    traceConsole("Escape 대기방 \n");
    if (alone) {
        menus.connectionReported = menus.everyoneConnected = false;
        if (app().netMode)
            sendGotoWaitRoomNotify(gameClient());
    } else {
        if (app().netMode)
            enterChannelScreen(gameClient());
        menus.mainMenu = MainMenu::RoomList;
    }
    returnToLobby();
}

void returnToLobby() {
    Lobby& menus = lobby();
    menus.raceStarting = false;
    for (const ButtonId id : buttonsLockedForRace)
        uiButton(id).clickable = true;
    menus.lobbyInputOn = true;
    // Signals go out before the next race is set up, and these would start and end it early for the others.
    localRacer().mapLoaded = localRacer().finished = false;
    app().switchToLobby();
}

}  // namespace vantorel
