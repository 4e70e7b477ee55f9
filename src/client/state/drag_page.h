#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"

namespace vantorel {

/// A page of icons that the player drags into slots: the weapons and the trophies.
struct DragPage {
    POINT cursor;
    int32_t firstIndex;  ///< Of the page, in the whole list.
    POINT origin;        ///< On the screen.
    int32_t dragged;     ///< A place of the page; -1 for none.
    POINT grab;          ///< The cursor's offset within the dragged icon.
    bool held;           ///< The left button is down.
    bool armed;          ///< The button was released since the last drag began.
    int32_t hovered;     ///< The weapon's info row or the trophy's id; -1 for none.
    int32_t page;        ///< From 1.
    int32_t pageCount;
};

}  // namespace vantorel
