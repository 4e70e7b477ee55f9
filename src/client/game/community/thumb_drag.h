#pragma once

#include "client/platform/window/user32.h"
#include "client/state/app.h"

namespace vantorel {

/// Dragging the thumb of a list that scrolls by rows.
struct ThumbDrag {
    int32_t lastCursorX, lastCursorY;
    bool dragging;

    /// Once a frame: by how many rows the list scrolls now.
    int32_t step(const RECT& thumb, float pixelsPerRow, POINT cursor) {
        if (app().clicked() && thumb.contains(cursor))
            dragging = true;
        const int32_t moved = dragging ? cursor.y - lastCursorY : 0;
        if (app().released())
            dragging = false;
        lastCursorX = cursor.x;
        lastCursorY = cursor.y;
        return static_cast<int32_t>(float(moved) / pixelsPerRow);
    }

    /// In a frame without the thumb: the cursor is noted all the same.
    void follow(POINT cursor) {
        lastCursorX = cursor.x;
        lastCursorY = cursor.y;
    }
};

}  // namespace vantorel
