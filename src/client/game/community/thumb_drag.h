#pragma once

#include "client/platform/window/user32.h"
#include "client/state/app.h"

namespace vantorel {

/// Dragging the thumb of a list that scrolls by rows.
struct ThumbDrag {
    int32_t lastCursorX, lastCursorY;
    bool dragging;

    /// Once a frame: by how many rows the list scrolls now.
    int32_t step(const RECT& thumb, float pixelsPerRow) {
        const POINT cursor = cursorPosition();
        if (app().clicked() && thumb.contains(cursor))
            dragging = true;
        else if (app().leftButton != MouseEvent::Pressed)
            dragging = false;
        const int32_t moved = dragging && !app().clicked() ? cursor.y - lastCursorY : 0;
        lastCursorX = cursor.x;
        lastCursorY = cursor.y;
        return static_cast<int32_t>(float(moved) / pixelsPerRow);
    }
};

}  // namespace vantorel
