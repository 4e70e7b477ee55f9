#pragma once

#include "client/state/ui_buttons.h"

#include <span>

namespace vantorel {

/// What kind of picture a button has. It also decides the button's behaviour.
enum class ButtonLook {
    Plain,
    Primary,   ///< A screen's main action.
    TopMenu,   ///< An icon over a word.
    Tab,       ///< Stays pressed while its page shows.
    MenuItem,  ///< A line of a right-click menu.
    Channel,   ///< The name in the upper half; the game writes the user count under it.
    Portrait,  ///< A character's card.
    Up,
    Down,
    Left,
    Right,
    Cross,
};

struct ButtonRow {
    ButtonId id;
    ButtonLayer layer;
    ButtonLook look;
    int32_t x, y;           ///< Where it is until a screen moves it.
    int32_t width, height;  ///< Of one of the picture's four frames.
    const char* label;      ///< What the picture says.
    const char* picture;    ///< "%c" stands for the language's letter.
};

/// Rows that share a picture agree in look, size and label.
std::span<const ButtonRow> buttonTable();

/// Makes every button of the table and loads its picture.
void registerButtons(UiButtons& ui);

}  // namespace vantorel
