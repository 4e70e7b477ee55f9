#pragma once

// What the lobby's screens share for reading the mouse and the clock.

#include "client/host/calls.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/state/button_id.h"
#include "client/state/popups.h"
#include "client/state/shell_globals.h"

namespace vantorel {

/// The key or mouse button is down, or was since the last look, and the window is active.
inline bool keyActive(int32_t key) {
    return GetAsyncKeyState(key) != 0 && *windowActive;
}

/// The cursor as a screen sees it: at the origin while a popup covers the screen.
inline POINT screenCursor() {
    return popups().anyOpen ? POINT{} : cursorPosition();
}

namespace client {
inline constexpr Import<0x6b63cc, decltype(GetCursorPos)> getCursorPos;
inline constexpr Import<0x6b6454, decltype(ScreenToClient)> screenToClient;
}  // namespace client

/// The cursor in the main window, read through the client's import slots, so that a hook there is seen.
inline POINT importedCursor() {
    POINT cursor{};
    client::getCursorPos(cursor);
    client::screenToClient(*mainWindow, cursor);
    return cursor;
}

/// As `screenCursor`, through the client's import slots.
inline POINT importedScreenCursor() {
    const POINT cursor = importedCursor();
    return popups().anyOpen ? POINT{} : cursor;
}

inline uint32_t millisecondsSince(uint32_t stamp) {
    return timeGetTime() - stamp;
}

/// True once more than `period` has passed since `stamp`, which is then renewed.
inline bool periodElapsed(uint32_t& stamp, uint32_t period) {
    if (millisecondsSince(stamp) <= period)
        return false;
    stamp = timeGetTime();
    return true;
}

/// Something that is on and off in turns.
struct Blink {
    Global<uint32_t> changedAt;
    Global<bool> phase;
    uint32_t period;

    bool on() const {
        if (periodElapsed(*changedAt, period))
            *phase = !*phase;
        return *phase;
    }
};

/// What makes a scroll button repeat once the left mouse button has been down for a second, wherever a
/// list keeps it.
struct RepeatFields {
    uint32_t& lastStep;
    bool& repeating;
    bool& held;
    uint32_t& pressTime;
};
/// Once a frame: -1 when `up` repeats now, 1 when `down` does, else 0.
int32_t repeatStep(RepeatFields repeat, ButtonId up, ButtonId down, uint32_t period);

/// The layout in which most lists keep it.
struct HoldToRepeat {
    uint32_t lastStep;
    bool repeating;
    bool held;
    uint32_t pressTime;

    RepeatFields fields() { return {lastStep, repeating, held, pressTime}; }
    int32_t step(ButtonId up, ButtonId down, uint32_t period) {
        return repeatStep(fields(), up, down, period);
    }
};

}  // namespace vantorel
