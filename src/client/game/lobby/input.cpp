/*
 * Turns a held scroll button into repeated steps, using press time and flags that the calling list
 * owns.
 */
#include "client/game/lobby/input.h"

#include "client/state/app.h"
#include "client/state/ui_buttons.h"

namespace vantorel {

int32_t repeatStep(RepeatFields repeat, ButtonId up, ButtonId down, uint32_t period) {
    constexpr uint32_t delay = 1000;
    if (app().clicked()) {
        repeat.pressTime = timeGetTime();
        repeat.held = true;
    } else if (app().released()) {
        repeat.pressTime = 0;
        repeat.held = repeat.repeating = false;
    }
    // Once set, repeating lasts until release; the direction is read afresh, so the held cursor
    // may move between buttons.
    if (repeat.held && millisecondsSince(repeat.pressTime) > delay)
        repeat.repeating = true;

    const int32_t direction = uiButton(up).pressed() ? -1 : uiButton(down).pressed() ? 1 : 0;
    return repeat.repeating && direction != 0 && periodElapsed(repeat.lastStep, period) ? direction : 0;
}

}  // namespace vantorel
