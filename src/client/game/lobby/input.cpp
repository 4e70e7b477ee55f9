#include "client/game/lobby/input.h"

#include "client/state/app.h"
#include "client/state/ui_buttons.h"

namespace vantorel {

int32_t HoldToRepeat::step(ButtonId up, ButtonId down, uint32_t period) {
    constexpr uint32_t delay = 1000;
    if (app().clicked()) {
        pressTime = timeGetTime();
        held = true;
    } else if (app().released()) {
        pressTime = 0;
        held = repeating = false;
    }
    if (held && millisecondsSince(pressTime) > delay)
        repeating = true;

    const int32_t direction = uiButton(up).pressed() ? -1 : uiButton(down).pressed() ? 1 : 0;
    return repeating && direction != 0 && periodElapsed(lastStep, period) ? direction : 0;
}

}  // namespace vantorel
