#pragma once

#include "client/platform/window/user32.h"
#include "client/state/app.h"

namespace vantorel {

/// Dragging the thumb of a list that scrolls by rows.
struct ThumbDrag {
    POINT lastCursor;
    bool grabbed;

    /// Once a frame: by how many rows the list scrolls now.
    int32_t step(const RECT& thumb, float pixelsPerRow) {
        const POINT cursor = cursorPosition();
        if (app().clicked() && thumb.contains(cursor))
            grabbed = true;
        else if (app().leftButton != MouseEvent::Pressed)
            grabbed = false;
        const int32_t moved = grabbed && !app().clicked() ? cursor.y - lastCursor.y : 0;
        lastCursor = cursor;
        return static_cast<int32_t>(float(moved) / pixelsPerRow);
    }
};

}  // namespace vantorel
