/*
 * Compares the current screen with that of the last frame and runs the work of entering or leaving
 * it once. Each event has its own one-shot flag, which screenChanges has to test in each frame,
 * whether or not the event is due. Work that talks to the server is left out in practice mode. The
 * outfit saved on entering the shop is put back on leaving it.
 */
#include "client/game/lobby/screen_changes.h"

#include "client/engine/audio/sound.h"
#include "client/game/lobby/banner_windows.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/room_requests.h"
#include "client/game/shop/garage.h"
#include "client/host/settings.h"
#include "client/runtime/trace.h"
#include "client/state/racers.h"

#include <utility>

namespace vantorel {
namespace {

/// Fires once, on the first frame in which its condition holds after one in which it did not.
struct OneShot {
    // True when the condition did not hold at the last test.
    Global<bool> armed;

    // The exchange stands first so that it runs at each test. Behind the condition it would be
    // skipped while that is false, and the shot would never be armed again. For false, true, true
    // it answers no, yes, no.
    bool fires(bool condition) const { return std::exchange(*armed, !condition) && condition; }
};

constexpr OneShot roomListEntered{{0x9e9774}};
constexpr OneShot shopEntered{{0x9e9772}};
constexpr OneShot shopLeft{{0x9e9771}};
constexpr OneShot myRoomLeft{{0x9e9770}};
constexpr OneShot myRoomEntered{{0x9e976f}};
constexpr OneShot waitingRoomLeft{{0x9e976e}};
constexpr OneShot waitingRoomEntered{{0x9e976d}};
constexpr OneShot optionsLeft{{0x9e976c}};
constexpr OneShot optionsEntered{{0x9e976b}};
constexpr OneShot channelChoiceEntered{{0x9e9769}};

constexpr Global<bool> cameFromRace{0x9e9773};
/// Keep the music of each screen playing.
constexpr Global<std::array<bool, 20>> musicAlive{0x9e9778};

/// A screen without a tag of its own (-1, the wait for the network) takes the last one: the byte before the
/// tags belongs to another variable, which nothing keeps set, so the music would stop at random.
void startMusic(const Lobby& lobby) {
    // As a size_t, -1 becomes the largest number, so the minimum is 19. Screen 3 keeps tag 3.
    const size_t screen = std::min(size_t(lobby.mainMenu), musicAlive->size() - 1);
    playLoopingSound("BGM/1m.wav", &(*musicAlive)[screen], SoundClass::Music);
}

void enterRoomList(Lobby& lobby) {
    const auto menu = int32_t(lobby.mainMenu);
    if (app().netMode)
        sendChannelTotalRoomNumber(gameClient());
    traceConsole("룸리스트 들어옴 \n");
    traceConsole("[게임로비창]SelectMainMenu -> %d\n", menu);
    // The music is started here only on the way back from a race.
    if (*cameFromRace) {
        startMusic(lobby);
        traceConsole("[[[[[[게임로비창]SelectMainMenu -> %d\n", menu);
    } else {
        traceConsole("FFFFF[게임로비창]SelectMainMenu -> %d\n", menu);
    }
    if (app().netMode) {
        requestRoomPage(gameClient());
        traceConsole("룸 리스트 갱신 \n");
    }
}

void enterShop(Lobby& lobby) {
    traceConsole("상점 들어옴 이벤트 발생 \n");
    if (!app().netMode)
        return;
    app().money = gameClient().game.logon.money;
    garagePage(garage());
    // leaveShop puts this outfit back, so it has to be taken before anything is tried on.
    lobby.wornSetBackup = racerAt(avatarSlot).outfit;
}

/// Takes off what was only tried on.
void leaveShop(Lobby& lobby) {
    // The flag is cleared in practice mode too, as the exchange comes before the test of the mode.
    if (std::exchange(app().qivShopOpen, false) && app().netMode)
        sendGetUserNewCash(gameClient());
    hideBannerWindows({shopBanner});
    traceConsole("상점에서 나옴 이벤트 발생 \n");
    if (app().netMode)
        racerAt(avatarSlot).outfit = lobby.wornSetBackup;
}

void enterMyRoom() {
    traceConsole("마이룸에 들어감 이벤트 \n");
    if (!app().netMode)
        return;
    checkDurationsGameClient(gameClient());
    resetPage(gameClient());
    garagePage(garage());
}

void enterWaitingRoom(Lobby& lobby) {
    traceConsole("대기방에 입장 \n");
    if (app().netMode)
        sendChangePosition(gameClient(), uint16_t(lobby.room.number));
    startMusic(lobby);
}

void saveSoundOptions() {
    const SoundOptions& sound = app().sound;
    writeSetting("Option", "Shadow", format("%d", int32_t(app().shadows)));
    writeSetting("Option", "EffectVolume", format("%f", double(sound.effectVolume)));
    writeSetting("Option", "BGMVolume", format("%f", double(sound.musicVolume)));
    writeSetting("Option", "BGMOn", format("%d", sound.musicOn));
    writeSetting("Option", "EffectOn", format("%d", sound.effectsOn));
    traceConsole("사운드 정보 저장 \n");
}

}  // namespace

void screenChanges(Lobby& lobby) {
    using enum MainMenu;
    const auto on = [&](MainMenu menu) { return lobby.mainMenu == menu; };
    const App& game = app();
    musicAlive->fill(true);

    if (roomListEntered.fires(on(RoomList)))
        enterRoomList(lobby);
    // Updated after the test above and not while the room list is open, so enterRoomList still
    // sees how things stood on the screen before.
    if (!on(RoomList))
        *cameFromRace = on(WaitingRoom) && game.inRace;

    if (shopEntered.fires(on(Shop)))
        enterShop(lobby);
    // Leaving the shop is handled before entering my room. On the way from one to the other, the
    // outfit is restored first.
    if (shopLeft.fires(!on(Shop)))
        leaveShop(lobby);
    if (myRoomLeft.fires(!on(MyRoom)))
        traceConsole("마이룸에서 나옴 이벤트 발생 \n");
    if (myRoomEntered.fires(on(MyRoom)))
        enterMyRoom();
    if (waitingRoomLeft.fires(!on(WaitingRoom))) {
        traceConsole("대기방에서 나옴 이벤트 발생 \n");
        lobby.slotMenuOpen = false;
    }
    // The countdown counts as being in the waiting room, and a race as being out of it. The event
    // therefore fires again when a race ends there, while the leaving event above follows the
    // screen alone.
    if (waitingRoomEntered.fires(game.roomCountdown || (on(WaitingRoom) && !game.inRace)))
        enterWaitingRoom(lobby);
    if (optionsLeft.fires(!on(Options)))
        saveSoundOptions();
    if (optionsEntered.fires(on(Options)))
        traceConsole("옵션 입장 \n");
    if (channelChoiceEntered.fires(on(ChannelChoice)))
        startMusic(lobby);
}

void maybeReload(Lobby& lobby) {
    if (lobby.mainMenu == MainMenu::MyRoom)
        markWorn(garage());
}

}  // namespace vantorel
