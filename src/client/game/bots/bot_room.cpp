// Bots in the waiting room. The client only asks; the server seats them.
#include "client/game/bots/bots.h"
#include "client/game/bots/drive.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/chat/chat_lines.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/platform/window/controls.h"

namespace vantorel::bots {
namespace {

constexpr uint32_t doubleTapWindow = 450;
constexpr std::string_view tipLines[] = {"Tip: the room master adds a bot with a right click",
                                         "on an empty place (again to remove it)."};

}  // namespace

// Adds one tip line a frame until both are shown. The count is never reset, so the tip comes once
// per run of the program.
void roomFrame() {
    static size_t tipLinesShown = 0;
    if (tipLinesShown < std::size(tipLines) && localRacer().inUse)
        addChatLine(tipLines[tipLinesShown++], 0xffffff00);

    for (RacerRecord& racer : racers()) {
        // Bots follow the local player into the same lobby menu, are always ready and hold no
        // keys.
        if (racer.inUse && botInSlot(slotOf(racer))->present && &racer != &localRacer()) {
            racer.lobbyMenu = localRacer().lobbyMenu;
            racer.ready = true;
            racer.keys = {};
        }
    }
    // Makes the next raceFrame begin with a fresh Race.
    race.setUp = false;
}

bool doubleTap(int32_t slot) {
    static int32_t tappedSlot = nobody;
    static uint32_t tappedAt = 0;
    if (!vantorelFingerInput() || !app().clicked())
        return false;
    const uint32_t now = timeGetTime();
    // A completed pair is forgotten, so a third quick tap begins a new one: taps on one slot at 0,
    // 200 and 400 ms give false, true, false. A tap on another slot also starts afresh.
    const bool second = slot == tappedSlot && now - tappedAt < doubleTapWindow;
    tappedSlot = second ? nobody : slot;
    tappedAt = now;
    return second;
}

bool requestBot(int32_t slot, bool add) {
    // Two bytes: the slot, then 1 to add or 0 to remove.
    const uint8_t body[] = {static_cast<uint8_t>(slot), add};
    const bool sent = sendExtension(Extension::BotRequest, body);
    log("bots: %s a bot in slot %d%s", add ? "add" : "remove", slot, sent ? "" : noConnectionNote);
    return sent;
}

}  // namespace vantorel::bots
