#pragma once

// The shapes that many button commands share.

#include "client/game/popups/dialog.h"
#include "client/game/shell/commands.h"

namespace vantorel::popup {

/// Opens a popup with these edit boxes emptied.
template <PopupKind Kind, HWND EditBoxes::*... Boxes>
void open() {
    (emptyBox(app().boxes.*Boxes), ...);
    openPopup(Kind);
}

/// Whatever draws the list brings the value back into range.
template <int32_t Lobby::*Value, int32_t Step>
void step() {
    lobby().*Value += Step;
}

template <int32_t Lobby::*Page, int32_t Step, auto Fill>
void turnPage() {
    lobby().*Page += Step;
    Fill(gameClient().messenger);
}

}  // namespace vantorel::popup
