/*
 * Builds a lobby that a test can draw and click without a user: SetUp makes the window and device,
 * loads the tables and freezes the clock, which the test then moves with wait. Input has to be set
 * before frame, because frame clears both clicks once the screen has run.
 */
#pragma once

#include "../online/online_fixture.h"
#include "client/engine/render/start_up.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/shell/button_table.h"
#include "client/game/shell/layout.h"
#include "client/game/shell/main_window.h"
#include "client/host/system.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/mouse.h"
#include "client/state/graphics.h"
#include "client/state/racers.h"
#include "client/state/shell_globals.h"
#include "support/graphics.h"

namespace vantorel::test {

/// The lobby with its pictures in an off-screen window, a mouse, and a clock that the test moves.
class InLobby : public Online {
protected:
    using Screen = void (*)(Lobby&);

    void SetUp() override {
        ASSERT_TRUE(createMainWindow());
        initD3d();
        *windowActive = true;
        setAdaptiveLayout(false);
        loadCurseList(chatState());
        registerButtons(*theUiButtons);
        clearEmblemTables(emblems());
        initLobby(lobby(), Sprite9.get());
        app().avatarsOn = false;
        localRacer().inUse = true;
        wait(0);
    }

    // Adds to now_ and freezes the clock there: SetUp's wait(0) stops it at 100000, and a later
    // wait(401) makes it 100401.
    void wait(uint32_t milliseconds) { freezeClock(now_ += milliseconds); }

    static void frame(Screen screen) {
        theDevice->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000);
        screen(lobby());
        // A click lasts one frame, but leftButton keeps its value, so a held button still reads as
        // held.
        app().leftClick = app().rightClick = MouseEvent::None;
    }

    static void moveTo(POINT place) { window::cursorOverride = place; }

    static void setLeftButton(bool down) {
        window::setKey(VK_LBUTTON, down);
        app().leftClick = app().leftButton = down ? MouseEvent::Pressed : MouseEvent::Released;
        GetAsyncKeyState(VK_LBUTTON);
    }

    /// Three frames: the cursor arrives, the button goes down, and it comes up.
    static void click(Screen screen, POINT place) {
        moveTo(place);
        frame(screen);
        for (bool down : {true, false}) {
            setLeftButton(down);
            frame(screen);
        }
    }

    // The cursor arrives and the button goes down in the same frame, and no release follows.
    static void rightClick(Screen screen, POINT place) {
        moveTo(place);
        app().rightClick = MouseEvent::Pressed;
        frame(screen);
    }

    // As frame clears the target first, this counts what the latest frame drew, plus anything
    // drawn directly since.
    static int drawn(const RECT& area) { return countDrawn(captureFrame(theDevice.get()), area); }

private:
    uint32_t now_ = 100000;
};

}  // namespace vantorel::test
