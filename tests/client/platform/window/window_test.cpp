/*
 * Checks the Win32-style window layer on top of SDL: window records, messages across threads,
 * keyboard and mouse translation, edit boxes and the program icon. Most tests push SDL events,
 * pump them with take and compare the exact message list, so an event that should yield nothing is
 * checked by its absence. Key, button and focus state lives outside the fixture, which is why
 * several tests end by releasing or draining what they used.
 */
#include <atomic>
#include <thread>

#include "client/platform/window/keyboard.h"
#include "client/platform/window/window_icon.h"
#include "window_fixture.h"

namespace vantorel::test {
namespace {

TEST_F(WindowTest, LaterWindowsAreRecordsWithTheirOwnHandleTextAndData) {
    // Static, because a lambda that captures nothing is needed to convert to a WNDPROC.
    static Messages seen;
    const WNDPROC note = [](HWND, uint32_t id, WPARAM wParam, LPARAM lParam) {
        seen.push_back({id, wParam, lParam});
        return LRESULT{7};
    };
    RegisterClassExA({.lpfnWndProc = note, .lpszClassName = "second"});
    SDL_Window* real = vantorelSdlWindow();
    const HWND second = create("second");
    const HWND plain = create("unregistered", second);
    EXPECT_EQ(vantorelSdlWindow(), real);
    // Handles are handed out in steps of 4, and a class that was never registered still gets a
    // window.
    EXPECT_EQ(static_cast<uint32_t>(plain), static_cast<uint32_t>(second) + 4);
    EXPECT_EQ(GetParent(plain), second);
    EXPECT_EQ(SendMessageA(second, WM_USER, 1, 2), 7);
    // The procedure already sees WM_CREATE during creation, before the message sent here.
    EXPECT_EQ(seen, (Messages{{WM_CREATE}, {WM_USER, 1, 2}}));

    SendMessageA(plain, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Title"));
    // The class name is matched without regard to case, but the title must match exactly, so
    // "title" finds nothing.
    EXPECT_EQ(FindWindowA("UNREGISTERED", "Title"), plain);
    EXPECT_EQ(FindWindowA(nullptr, "title"), HWND::none);
    // Class names match as _stricmp has it: ASCII letters only.
    const HWND accented = create("caf\xc3\xa9");
    EXPECT_EQ(FindWindowA("CAF\xc3\xa9", nullptr), accented);
    EXPECT_EQ(FindWindowA("caf\xc3\x89", nullptr), HWND::none);
    SetWindowLongA(plain, GWL_USERDATA, 42);
    // Setting a value returns the one before, here the style that create passed. User data is kept
    // apart from it and stays 42.
    EXPECT_EQ(SetWindowLongA(plain, -16, 1), WS_CAPTION);
    EXPECT_EQ(GetWindowLongA(plain, GWL_USERDATA), 42u);

    RECT rect{};
    for (const HWND window : {main, plain}) {
        MoveWindow(window, 5, 5, 30, 20, true);
        GetClientRect(window, rect);
        // Moving the main window leaves its client area at the game's size, while a later window
        // takes the new 30 x 20. Both rectangles start at 0, 0 and not at the position 5, 5.
        EXPECT_EQ(rect, window == main ? (RECT{0, 0, 1024, 768}) : (RECT{0, 0, 30, 20}));
    }
}

TEST_F(WindowTest, ACloseFromAnotherThreadReachesTheMainWindowAndQuits) {
    std::thread([] { PostThreadMessageA(0, WM_CLOSE, 0, 0); }).join();
    MSG message;
    // Peeking without removal leaves WM_CLOSE in the queue. Dispatching the copy adds WM_QUIT
    // behind it, so the following take returns both in that order.
    ASSERT_TRUE(PeekMessageA(message, HWND::none, 0, 0, PM_NOREMOVE));
    DispatchMessageA(message);
    EXPECT_EQ(take(), (Messages{{WM_CLOSE}, {WM_QUIT}}));
}

TEST_F(WindowTest, AMessageSentFromAnotherThreadIsAnsweredWhereTheWindowsArePumped) {
    static std::thread::id handledOn;
    const WNDPROC answer = [](HWND, uint32_t id, WPARAM wParam, LPARAM) {
        handledOn = std::this_thread::get_id();
        return id == WM_USER ? static_cast<LRESULT>(wParam + 1) : LRESULT{0};
    };
    RegisterClassExA({.lpfnWndProc = answer, .lpszClassName = "answering"});
    const HWND window = create("answering");

    uintptr_t result = 0;
    // Adding one to the parameter shows that the reply comes from the window procedure: 41 comes
    // back as 42.
    EXPECT_EQ(SendMessageTimeoutA(window, WM_USER, 41, 0, SMTO_NORMAL, 10'000, &result), 1);
    EXPECT_EQ(result, 42u) << "on the pumping thread the message is handled at once";

    std::atomic<bool> done = false;
    LRESULT sent = -1, unanswered = -1, unknown = -1;
    std::thread sender([&] {
        unknown = SendMessageTimeoutA(HWND{0x7ffc}, WM_USER, 1, 0, SMTO_NORMAL, 10'000, nullptr);
        sent = SendMessageTimeoutA(window, WM_USER, 6, 0, SMTO_NORMAL, 10'000, &result);
        done = true;
    });
    // The sender waits for this thread to handle its message, so the loop has to pump before the
    // join. Joining first would leave the send unanswered until its timeout.
    while (!done)
        take();
    sender.join();
    EXPECT_EQ(unknown, 0) << "a window that does not exist answers nothing";
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(result, 7u);
    EXPECT_EQ(handledOn, std::this_thread::get_id());

    // Joining at once keeps this thread from pumping, so the send gives up after 50 ms.
    std::thread([&] {
        unanswered = SendMessageTimeoutA(window, WM_USER, 1, 0, SMTO_NORMAL, 50, nullptr);
    }).join();
    EXPECT_EQ(unanswered, 0) << "nothing pumped while it waited";
    take();
    // Whatever became of the late message, the procedure must not have run on the sender's thread.
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(WindowTest, WindowEventsBecomeMessages) {
    for (const auto type : {SDL_EVENT_WINDOW_FOCUS_LOST, SDL_EVENT_WINDOW_RESIZED,
                            SDL_EVENT_WINDOW_FOCUS_GAINED, SDL_EVENT_WINDOW_CLOSE_REQUESTED})
        push({.type = type});
    // Four events give three messages, because a resize is not passed on.
    EXPECT_EQ(take(), (Messages{{WM_ACTIVATEAPP, 0}, {WM_ACTIVATEAPP, 1}, {WM_CLOSE}}));
}

TEST_F(WindowTest, LettersFollowTheLayoutAndOtherKeysTheirPosition) {
    // The key at Q's position carries the code for A, as on a French layout, and is reported as A.
    // The repeat sets lParam to 1.
    pushKey(SDL_SCANCODE_Q, true, SDLK_A);
    pushKey(SDL_SCANCODE_Q, true, SDLK_A, true);
    pushKey(SDL_SCANCODE_Q, false, SDLK_A);
    // A code that is not a Latin letter gives no message, even though the key sits at W.
    pushKey(SDL_SCANCODE_W, true, 0x446);
    for (const auto scancode : {SDL_SCANCODE_KP_7, SDL_SCANCODE_F12, SDL_SCANCODE_KP_ENTER})
        pushKey(scancode, false);
    EXPECT_EQ(take(), (Messages{{WM_KEYDOWN, 'A'},
                                {WM_KEYDOWN, 'A', 1},
                                {WM_KEYUP, 'A'},
                                {WM_KEYUP, VK_NUMPAD7},
                                {WM_KEYUP, VK_F12},
                                {WM_KEYUP, VK_RETURN}}));
    // The low bit tells that the key was pressed since the last reading, and reading clears it.
    // The high bit is off because the key is up again.
    EXPECT_EQ(GetAsyncKeyState('A'), 1);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    EXPECT_EQ(GetAsyncKeyState(300), 0);
}

TEST_F(WindowTest, KeyCodesOutsideTheTableReadNothingAndOnlyLowOnesPump) {
    pushKey(SDL_SCANCODE_B, true, SDLK_B);
    // 300 lies beyond the table and returns without pumping, so the pushed B is still unseen. The
    // -1 below reads nothing either but does pump, which makes B appear down.
    EXPECT_EQ(GetAsyncKeyState(300), 0);
    EXPECT_FALSE(window::isKeyDown('B'));
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_TRUE(window::isKeyDown('B'));
    pushKey(SDL_SCANCODE_B, false, SDLK_B);
    EXPECT_EQ(GetAsyncKeyState(0), 0);
    // B went down and up between readings, so only the low bit remains.
    EXPECT_EQ(GetAsyncKeyState('B'), 1);
    take();
}

TEST_F(WindowTest, ShiftIsDownWhileEitherShiftKeyIs) {
    pushKey(SDL_SCANCODE_LSHIFT, true);
    pushKey(SDL_SCANCODE_RSHIFT, true);
    // 0x8000 means down now and 1 means pressed since the last reading. Releasing the left key
    // leaves 0x8000, since the right one still holds shift.
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0x8001);
    pushKey(SDL_SCANCODE_LSHIFT, false);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0x8000);
    pushKey(SDL_SCANCODE_RSHIFT, false);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(WindowTest, F11TogglesFullScreenUnseenByTheGame) {
    for (const bool fullScreen : {true, false}) {
        pushKey(SDL_SCANCODE_F11, true);
        // The pump may bring other messages with the change of mode, so only F11 itself is ruled
        // out. The second round returns the window to its first state.
        EXPECT_THAT(take(), testing::Not(testing::Contains(Message{WM_KEYDOWN, VK_F11})));
        EXPECT_EQ((SDL_GetWindowFlags(vantorelSdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0, fullScreen);
    }
}

TEST_F(WindowTest, MouseEventsCarryGamePositions) {
    const auto button = [](uint8_t which, bool down, uint8_t clicks) {
        push({.button = {.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP,
                         .button = which,
                         .down = down,
                         .clicks = clicks,
                         .x = 30,
                         .y = 40}});
    };
    // The middle button yields no message, so the expected list starts with the right button.
    button(SDL_BUTTON_MIDDLE, true, 1);
    button(SDL_BUTTON_RIGHT, false, 1);
    button(SDL_BUTTON_LEFT, true, 1);
    button(SDL_BUTTON_LEFT, true, 2);
    push({.motion = {.type = SDL_EVENT_MOUSE_MOTION, .x = -3, .y = 9}});
    push({.wheel = {.type = SDL_EVENT_MOUSE_WHEEL, .y = -1}});
    const LPARAM at = 40 << 16 | 30;
    // Positions hold y in the high word and x in the low one: -3 is 0xfffd, and with y 9 that
    // makes 0x9fffd. One wheel step down is -120, or 0xff88, in the high word. The move carries
    // MK_LBUTTON because the left button is still down.
    EXPECT_EQ(take(), (Messages{{WM_RBUTTONUP, 0, at},
                                {WM_LBUTTONDOWN, 0, at},
                                {WM_LBUTTONDBLCLK, 0, at},
                                {WM_MOUSEMOVE, MK_LBUTTON, 0x9fffd},
                                {WM_MOUSEWHEEL, 0xff880000}}));
    EXPECT_EQ(cursorPosition(), (POINT{-3, 9}));
    // Releases the left button, which would otherwise stay held for later tests.
    button(SDL_BUTTON_LEFT, false, 1);
    EXPECT_FALSE(keyHeld(VK_LBUTTON));
}

TEST_F(WindowTest, EditBoxesWorkOnWholeCharacters) {
    struct Case {
        const char* text;
        // Offsets and limit count bytes of UTF-8, not characters. A selection may run backwards,
        // -1 as its end means the end of the text, and a limit of 0 does not restrict these cases.
        int32_t from, to, limit;
        SDL_Scancode key;
        const char* typed;
        const char* result;
        uint32_t caret;
    };
    // Offsets are clamped to the text, so 90 to 70 puts the caret at 4 and Backspace leaves "abc".
    // In "Jü" the ü takes bytes 1 and 2, so offset 2 falls inside it and the caret moves back to
    // 1. With a limit of 2 only "J" fits, because the ü would need a third byte.
    const Case cases[] = {
        {"abcd", 0, -1, 0, {}, "x", "x", 1},
        {"abcd", 4, 4, 5, {}, "xyz", "abcdx", 5},
        {"abcd", 3, 1, 0, SDL_SCANCODE_BACKSPACE, "", "ad", 1},
        {"abcd", 0, 0, 0, SDL_SCANCODE_BACKSPACE, "", "abcd", 0},
        {"abcd", 2, 4, 0, SDL_SCANCODE_LEFT, "", "abcd", 2},
        {"abcd", 4, 4, 0, SDL_SCANCODE_HOME, "x", "xabcd", 1},
        {"abcd", 90, 70, 0, SDL_SCANCODE_BACKSPACE, "", "abc", 3},
        {"abcd", -5, 2, 0, SDL_SCANCODE_DELETE, "", "cd", 0},
        {"Jü", 3, 3, 0, SDL_SCANCODE_BACKSPACE, "", "J", 1},
        {"한글", 0, 0, 0, SDL_SCANCODE_DELETE, "", "글", 0},
        {"Jürgen", 1, 1, 0, SDL_SCANCODE_RIGHT, "-", "Jü-rgen", 4},
        {"Jü", 2, 2, 0, {}, "-", "J-ü", 2},
        {"", 0, 0, 2, {}, "Jü", "J", 1},
    };
    for (const Case& c : cases) {
        const HWND box = focusNewEditBox(c.text);
        SendMessageA(box, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        SendMessageA(box, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        // The key acts before the text arrives, so Home followed by "x" gives "xabcd". Cases
        // without a key send an unknown scancode.
        pushKey(c.key, true);
        pushKey(c.key, false);
        push({.text = {.type = SDL_EVENT_TEXT_INPUT, .text = c.typed}});
        take();
        // 99 fits no case, so an EM_GETSEL that wrote nothing would show up. Equal ends mean that
        // no selection is left.
        uint32_t low = 99, high = 99;
        SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        EXPECT_EQ(std::tuple(windowText(box), low, high), std::tuple(c.result, c.caret, c.caret)) << c.text;
    }
}

TEST_F(WindowTest, TextIsReadBackWithinTheBufferAndNeedsTheFocus) {
    const HWND box = focusNewEditBox("Jürgen");
    EXPECT_TRUE(SDL_TextInputActive(vantorelSdlWindow()));
    char buffer[] = "########";
    // Three bytes leave room for two and a terminator. The second would be half of the ü, so only
    // "J" is returned, the rest of the room is zeroed and the fourth byte keeps its mark. Four
    // bytes hold "Jü" whole.
    EXPECT_EQ(GetWindowTextA(box, buffer, 3), 1);
    EXPECT_EQ(std::string(buffer, 4), std::string("J\0\0#", 4));
    EXPECT_EQ(SendMessageA(box, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "Jü");

    // Focus returns its former holder and ends text input, so typed text no longer reaches the
    // box.
    EXPECT_EQ(SetFocus(main), box);
    EXPECT_FALSE(SDL_TextInputActive(vantorelSdlWindow()));
    push({.text = {.type = SDL_EVENT_TEXT_INPUT, .text = "lost"}});
    take();
    EXPECT_EQ(windowText(box), "Jürgen");
}

TEST(WindowIcon, IsTheLargestWholeImage) {
    const ByteSpan file = window::programIcon();
    EXPECT_EQ(window::bestIconImage(file).value().width, 128);
    // The first 1000 bytes contain no complete image, and the answer is empty instead of a cut
    // one.
    EXPECT_FALSE(window::bestIconImage(file.first(1000)));
}

}  // namespace
}  // namespace vantorel::test
