/*
 * Plays the main chat as a user would, with Enter, the mouse and the passing of time. Each call of
 * frame() moves a frozen clock, takes the waiting events, handles input and draws the chat, so
 * delays such as the flood block are exact. Tests then look at the chat ring and, where drawing
 * matters, count the drawn pixels of a snapshot.
 */
#include "client/engine/render/start_up.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/chat.h"
#include "client/game/chat/chat_input.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/chat/line_textures.h"
#include "client/game/hud/text_texture.h"
#include "client/game/online/connection.h"
#include "client/game/shell/app_settings.h"
#include "client/game/shell/layout.h"
#include "client/game/shell/main_window.h"
#include "client/host/system.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/mouse.h"
#include "client/state/game_client.h"
#include "client/state/lobby.h"
#include "client/state/shell_globals.h"
#include "client/state/ui_buttons.h"
#include "support/client.h"
#include "support/scene.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

/// The main chat of an offline lobby, with the real window and renderer.
class ChatWindow : public testing::Test {
protected:
    void SetUp() override {
        appSettings(app());
        ASSERT_TRUE(createMainWindow());
        initD3d();
        createRenderSurface(theIdTextures->renderer);
        // Takes the word list's file away before the list is loaded, so no test depends on its
        // words.
        removeGameFile("CurseList.hfs");
        loadCurseList(chatState());
        initPopups(popups());
        // The client is constructed inside plain bytes from the game's own allocator.
        theGameClient.slot() = &constructMessengerClient(
            *reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient))));
        layoutMenus(false, false);
        app().switchToLobby();
        // Set after the switch to the lobby, so that the switch cannot change it back.
        app().netMode = false;
        app().account = "ann";
        app().languageTexts[int(TextId::ChatBlocked)] = u"blocked";
        app().languageTexts[int(TextId::ChatUnblocked)] = u"free";
    }

    void frame(uint32_t milliseconds = 16) {
        freezeClock(now += milliseconds);
        // Empties the queue before the input is handled, so a key pushed by pressEnter counts in
        // this very frame.
        for (MSG message; PeekMessageA(message, HWND::none, 0, 0, PM_REMOVE);) {
        }
        *windowActive = true;
        handleChatInput();
        makeTextTextures(chatState());
        theDevice->Clear({}, D3DCLEAR_TARGET, 0xff000000, 1);
        drawChatLines(chatState());
    }

    void pressEnter(uint32_t afterMilliseconds = 500) {
        // Pressing and releasing take a frame each, so one Enter moves the clock by 516 ms unless
        // told otherwise.
        for (const bool down : {true, false}) {
            SDL_Event event{.key = {.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP,
                                    .scancode = SDL_SCANCODE_RETURN,
                                    .key = SDLK_RETURN,
                                    .down = down}};
            SDL_PushEvent(&event);
            frame(down ? afterMilliseconds : 16);
        }
    }

    void type(const char* text) { SetWindowTextA(app().boxes.mainChatBox, text); }

    ChatRing& ring = chatState().main;
    uint32_t now = 100'000;
};

TEST_F(ChatWindow, EnterOpensTheBoxAndSendsTheLine) {
    pressEnter();
    EXPECT_TRUE(ring.chatTyping);
    frame(100);  // The box is emptied once more just after an Enter.
    type(" hello there ");
    // This Enter comes 216 ms after the first one, too soon to count: the text is still in the box
    // below. The next follows 516 ms later and sends it.
    pressEnter(100);
    EXPECT_EQ(countShown(ring), 0);
    EXPECT_GT(countDrawn(snapshot("chat_typing"), {684, 736, 1006, 756}), 100);

    pressEnter();
    EXPECT_FALSE(ring.chatTyping);
    EXPECT_EQ(GetFocus(), *mainWindow);
    EXPECT_EQ(windowText(app().boxes.mainChatBox), "");
    frame();
    EXPECT_EQ(countShown(ring), 0);  // Without a server, nobody says it back.
}

TEST_F(ChatWindow, EnterDoesNotOpenTheBoxOnScreenSeven) {
    lobby().mainMenu = MainMenu::Reserved;
    pressEnter();
    EXPECT_FALSE(ring.chatTyping);
    // The same key on another screen shows that the screen alone held the box shut.
    lobby().mainMenu = MainMenu::RoomList;
    pressEnter();
    EXPECT_TRUE(ring.chatTyping);
}

TEST_F(ChatWindow, AClickInTheBoxOpensItEvenWhileTheChatIsBlocked) {
    frame();
    for (int i = 0; i < 6; ++i)
        pressEnter();
    EXPECT_FALSE(ring.chatTyping);
    // A point inside the input box, which starts at 684, 736.
    window::cursorOverride = POINT{700, 740};
    window::setKey(VK_LBUTTON, true);
    frame();
    // The key state is global, so the button is let go before the checks.
    window::setKey(VK_LBUTTON, false);
    EXPECT_TRUE(ring.chatTyping);
}

TEST_F(ChatWindow, FloodBlocksTheChatForThirtySeconds) {
    frame();
    for (int i = 0; i < 6; ++i)
        pressEnter();
    EXPECT_EQ(ring.lines[0].wideText.view(), u"blocked");
    // Counted from the sixth Enter, this one comes after 29,016 ms and the frame below after
    // 30,532 ms, on either side of the thirty seconds. Trying during the block does not prolong
    // it.
    pressEnter(29'000);
    EXPECT_FALSE(ring.chatTyping);
    frame(1500);
    EXPECT_EQ(ring.lines[1].wideText.view(), u"free");
    pressEnter();
    EXPECT_TRUE(ring.chatTyping);
    EXPECT_EQ(countShown(ring), 2);
}

TEST_F(ChatWindow, ShowsTheNewestLinesAndScrollsNoFurtherThanThereAre) {
    for (int i = 1; i <= 8; ++i) {
        addChatLine(format("line %d", i));
        frame();
        // Five lines fit, so the eighth leaves three hidden above, and the view follows the
        // newest.
        EXPECT_EQ(ring.scroll, std::max(i - 5, 0));
    }
    const DecodedImage picture = snapshot("chat_lines");
    // The five visible rows are 20 pixels high, with tops from 631 to 711.
    for (int top = 631; top <= 711; top += 20)
        EXPECT_GT(countDrawn(picture, {544, top, 964, top + 20}), 30) << top;
    EXPECT_EQ(countDrawn(picture, {0, 0, 1024, 620}), 0);

    // Ten steps in either direction are cut to the range from 0 to 3.
    scrollChat(ring, 10, 5);
    EXPECT_EQ(ring.scroll, 3);
    scrollChat(ring, -10, 5);
    EXPECT_EQ(ring.scroll, 0);
}

TEST_F(ChatWindow, TheThumbAndAHeldButtonScrollALineAStep) {
    for (int i = 1; i <= 8; ++i) {
        addChatLine(format("line %d", i));
        frame();
    }
    ring.scroll = 0;
    window::cursorOverride = POINT{990, 650};
    frame();
    const auto mouse = [&](POINT at, MouseEvent event, uint32_t milliseconds = 16) {
        window::cursorOverride = at;
        app().leftClick = event;
        // Without a new event the button keeps its last state, which is how a drag or a held
        // button lasts over several frames. The click itself is cleared after one frame.
        app().leftButton = event == MouseEvent::None ? app().leftButton : event;
        frame(milliseconds);
        app().leftClick = MouseEvent::None;
    };
    // Three hidden lines share a track of 33 pixels: 11 pixels a line.
    mouse({990, 650}, MouseEvent::Pressed);
    // Distances count from the press at 650, not from the last position. 673 is 23 pixels down,
    // two whole lines; 662 is 12, one line; 700 and 600 run past the ends and stop at 3 and 0.
    for (const auto& [y, scroll] : {std::pair(673, 2), {662, 1}, {700, 3}, {600, 0}}) {
        mouse({990, y}, MouseEvent::None);
        EXPECT_EQ(ring.scroll, scroll) << y;
    }
    mouse({990, 600}, MouseEvent::Released);
    // After the release the cursor no longer moves the lines.
    mouse({990, 700}, MouseEvent::None);
    EXPECT_EQ(ring.scroll, 0);

    // Held on the lower button, it waits a second, then steps every 50 ms up to the last line.
    // A click button stays down until its screen lets it go.
    uiButton(ButtonId::ChatDown).state = ButtonState::Pressed;
    const POINT onDown{0, 0};
    mouse(onDown, MouseEvent::Pressed);
    // At 990 ms the wait is not over. The next frame passes the second and takes one step, and the
    // one 40 ms after it is too early for another.
    mouse(onDown, MouseEvent::None, 990);
    EXPECT_EQ(ring.scroll, 0);
    mouse(onDown, MouseEvent::None, 40);
    EXPECT_EQ(ring.scroll, 1);
    mouse(onDown, MouseEvent::None, 40);
    EXPECT_EQ(ring.scroll, 1);
    // Two lines are left, so two of these four frames step and the others change nothing.
    for (int i = 0; i < 4; ++i)
        mouse(onDown, MouseEvent::None, 51);
    EXPECT_EQ(ring.scroll, 3);
    mouse(onDown, MouseEvent::Released);
    window::cursorOverride.reset();
}

TEST_F(ChatWindow, LeavingTheLobbyMovesTheWindowAFrameLate) {
    frame();
    app().switchToRace();
    frame();
    // The first frame after the switch still uses the lobby's place; the second has the race's.
    EXPECT_EQ(ring.position.x, 544);
    frame();
    EXPECT_EQ(std::pair(ring.position.x, ring.position.y), std::pair(15.0f, 710.0f));
    // The input box moves along, 3 pixels right of the lines' position and 23 below it.
    EXPECT_EQ(std::pair(ring.input.position.x, ring.input.position.y), std::pair(18.0f, 733.0f));
}

}  // namespace
}  // namespace vantorel::test
