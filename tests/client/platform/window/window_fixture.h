/*
 * Gives window tests one shared main window, ways to inject SDL input and a way to read the
 * resulting messages as comparable values. Input pushed here stays in SDL's queue until a take
 * pumps it, after which the messages can be compared in order. Setup finds or creates the window,
 * focuses it and drains the queue, so a test sees only its own messages.
 */
#pragma once

#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <ostream>
#include <vector>

#include "client/platform/window/sdl_window.h"
#include "client/platform/window/user32.h"

namespace vantorel::test {

struct Message {
    uint32_t id;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    bool operator==(const Message&) const = default;

    // Failures print in hexadecimal: WM_KEYDOWN with VK_LEFT reads 100(25, 0).
    friend std::ostream& operator<<(std::ostream& out, const Message& message) {
        return out << std::hex << message.id << '(' << message.wParam << ", " << message.lParam << ')'
                   << std::dec;
    }
};

using Messages = std::vector<Message>;

/// The game's window, 1024 x 768 and never drawn, so window points are game positions.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        RegisterClassExA({.style = CS_DBLCLKS, .lpfnWndProc = DefWindowProcA, .lpszClassName = "game"});
        // The window outlives a test, so only the first one in the process has to create it.
        main = FindWindowA("game", nullptr);
        if (main == HWND::none)
            main = create("game");
        ASSERT_NE(vantorelSdlWindow(), nullptr);
        SetFocus(main);
        // Creating and focusing the window, or an earlier test, may have left messages that would
        // spoil exact comparisons.
        take();
    }

    static HWND create(const char* className, HWND parent = HWND::none) {
        return CreateWindowExA(0, className, "", WS_CAPTION, 0, 0, 1024, 768, parent, 0, 0, nullptr);
    }

    HWND focusNewEditBox(const char* text) {
        const HWND box = create("Edit", main);
        SetWindowTextA(box, text);
        SetFocus(box);
        return box;
    }

    /// Pumps and empties the queue.
    static Messages take() {
        Messages messages;
        for (MSG message; PeekMessageA(message, HWND::none, 0, 0, PM_REMOVE);)
            messages.push_back({message.message, message.wParam, message.lParam});
        return messages;
    }

    /// Waits for input that a timer brings.
    static Messages takeNext() {
        // Gives up after 2000 tries of 5 ms, about ten seconds, and then returns an empty list
        // that fails the caller's comparison.
        for (int tries = 0; tries < 2000; ++tries, SDL_Delay(5)) {
            if (Messages messages = take(); !messages.empty())
                return messages;
        }
        return {};
    }

    static void push(SDL_Event event) { SDL_PushEvent(&event); }

    // Without a key code only the position of the key is given, which suits keys that do not
    // depend on the layout.
    static void pushKey(SDL_Scancode scancode, bool down, SDL_Keycode code = 0, bool repeat = false) {
        push({.key = {.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP,
                      .scancode = scancode,
                      .key = code,
                      .down = down,
                      .repeat = repeat}});
    }

    HWND main = HWND::none;
};

}  // namespace vantorel::test
