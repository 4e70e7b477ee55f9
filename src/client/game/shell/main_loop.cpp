/*
 * Drives the game: runMainLoop alternates between window messages and frames, and FramePacer holds
 * the frames to 60 a second. runFrame shows the login screen, the race or the lobby, then handles
 * the network and the racers' looks, and finally clears the mouse clicks. That last step matters
 * to the loop, which takes no more messages while a left click is pending.
 */
#include "client/game/shell/main_loop.h"

#include "client/engine/characters/model_entries.h"
#include "client/game/chat/chat_input.h"
#include "client/game/chat/line_textures.h"
#include "client/game/hud/name_textures.h"
#include "client/game/online/connection.h"
#include "client/game/shell/layout.h"
#include "client/game/shell/lobby_enter.h"
#include "client/game/shell/login_screen.h"
#include "client/game/shell/race_frame.h"
#include "client/game/shell/race_frame_times.h"
#include "client/game/shop/garage_setup.h"
#include "client/game/track/racer_slots.h"
#include "client/host/perf.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

constexpr int64_t framesPerSecond = 60;

class FramePacer {
public:
    FramePacer() { QueryPerformanceFrequency(&frequency_); }

    /// Whether a frame is due. Otherwise it waits for most of the time that is left.
    bool frameDue() {
        int64_t now = 0;
        QueryPerformanceCounter(&now);
        if (now < dueAt_) {
            const double leftMs = 1000.0 * double(dueAt_ - now) / double(frequency_);
            // Waits 1 ms less than the time left, so 9 of 10 ms, to avoid oversleeping. Returning
            // false sends the loop back to the messages before it asks again.
            vantorelWait(leftMs > 1.5 ? leftMs - 1 : leftMs);
            return false;
        }
        // A late frame does not make the following ones hurry.
        const int64_t interval = frequency_ / framesPerSecond;
        // With a frequency of 10,000,000 the interval is 166,666 ticks. A frame 50,000 late keeps
        // the beat, and the next is due after 116,666; one late by a whole interval or more starts
        // a new beat from now.
        dueAt_ = now - dueAt_ < interval ? dueAt_ + interval : now + interval;
        return true;
    }

private:
    int64_t frequency_ = 0;
    int64_t dueAt_ = 0;
};

void runRace(App& game) {
    // The flag is raised as the race begins and cleared by lobbyEnter, which does its clean-up on
    // finding it set. So startRace runs once per race, after the lobby's last zone has been left.
    if (!std::exchange(game.returnedFromRace, true)) {
        finishLayoutFrame();
        startRace();
    }
    // Tested again because startRace has run since runFrame's own test.
    if (game.inRace)
        raceFrame();
}

// A race has chat whatever the menu behind it; in the menus three screens go without.
bool hasChat(const App& game) {
    const MainMenu screen = lobby().mainMenu;
    return game.inRace || (screen != MainMenu::NetworkWaiting && screen != MainMenu::ChannelChoice &&
                           screen != MainMenu::CharacterChoice);
}

void runChat(const App& game) {
    if (hasChat(game)) {
        // The chat zone applies in the lobby alone; elsewhere the scope is inactive and the input
        // uses the current coordinates.
        const InZone zone(game.inLobby, Zone::Chat);
        handleChatInput();
    }
    // The textures are made even on screens where no chat input is handled.
    makeTextTextures(chatState());
    makeMessengerTextTextures(chatState());
}

void updateRacerLooks(const App& game) {
    if (game.avatarsOn) {
        storeValue2d8(*theCharacterModels);
        updateAvatars(*theRacerSlots);
    }
    updateNameTextures(*theRacerSlots);
    updateLevels();
}

}  // namespace

void runFrame() {
    timeRaceFrame();
    App& game = app();
    perf::frame();
    *lastFrameTime = timeGetTime();

    perf::mark("client");
    if (loginShown()) {
        loginFrame();
    } else {
        // Called on every frame past the login screen, and without effect unless an attempt was
        // still open.
        finishLogin();
        if (game.inRace)
            runRace(game);
        else
            lobbyEnter();
        if (*windowActive && keyHeld(VK_F9))
            refreshItems(garage());
        perf::mark("chat");
        runChat(game);
    }

    perf::mark("network");
    if (game.netMode)
        gameConnectionFrame(gameClient());
    perf::mark("avatars");
    updateRacerLooks(game);

    // The clicks have had their frame. Clearing the left one also lets runMainLoop read messages
    // again.
    game.leftClick = game.rightClick = MouseEvent::None;
    perf::idle();
}

int runMainLoop() {
    FramePacer pacer;
    for (MSG message;;) {
        // A click waits for its frame before more input is taken, or its release would hide it.
        if (app().leftClick == MouseEvent::None && PeekMessageA(message, HWND::none, 0, 0, PM_REMOVE)) {
            // The exit code travels in the quit message, and this is the loop's one way out.
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(message);
            DispatchMessageA(message);
        } else if (pacer.frameDue()) {
            runFrame();
        }
    }
}

}  // namespace vantorel
