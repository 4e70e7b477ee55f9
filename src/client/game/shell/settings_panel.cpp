/*
 * Draws the option table as rows of buttons and handles clicks in the same pass, so a click counts
 * only in a frame that draws the panel. Each row asks its option for the current choice whenever
 * it needs it; nothing is remembered here, and changes made elsewhere show by themselves. A click
 * on another choice saves it to the settings file and then applies it to the running game.
 */
#include "client/game/shell/settings_panel.h"

#include "client/engine/audio/sound.h"
#include "client/game/shell/mirror.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/platform/window/sdl_window.h"
#include "client/platform/window/user32.h"
#include "client/state/popups.h"
#include "client/state/shell_globals.h"

#include <array>

namespace vantorel {
namespace {

constexpr float panelWidth = 698;
// Fits six rows: the last starts at 32 + 7 + 5 * 35 = 214 and its buttons end at 241. A seventh
// would end at 276, outside the panel.
constexpr float panelHeight = 248;
constexpr float headerHeight = 32;
constexpr float rowHeight = 35;
constexpr float choicesLeft = 265;
constexpr float choiceWidth = 132;
constexpr float choiceHeight = 27;
constexpr float choiceGap = 6;

constexpr D3DCOLOR panelColour = 0xd0122a55;
constexpr D3DCOLOR headerColour = 0xff1f5fc0;
constexpr D3DCOLOR choiceColour = 0xff24467f;
constexpr D3DCOLOR hoveredColour = 0xff3a6cc0;
constexpr D3DCOLOR chosenColour = 0xfff59a1f;

struct Choice {
    const char* words;  ///< Null past the last choice.
    const char* value;  ///< In the settings file.
};

// A choice's place in the list is the number that chosen answers and choose receives. Where that
// number is cast to an enum, the order here must match the enum's values.
struct Option {
    const char* name;
    const char* section;
    const char* key;
    // An option with two choices leaves the third place null, which ends its row in drawOption.
    std::array<Choice, 3> choices;
    int (*chosen)();
    void (*choose)(int index);  ///< Called once the setting is saved.
};

constexpr Option options[] = {
    {"Screen",
     "Option",
     "FullScreen",
     {{{"Window", "0"}, {"Full screen", "1"}}},
     [] { return int{window::isFullScreen()}; },
     [](int index) {
         // The window is toggled, not set, which works because drawOption never chooses the
         // current choice again.
         app().fullScreen = index == 1;
         window::toggleFullScreen();
     }},
    {"Lobby in a wide window",
     "Client",
     "ui",
     {{{"Classic", "classic"}, {"Adaptive", "adaptive"}}},
     [] { return int{adaptiveLayout()}; },
     [](int index) { setAdaptiveLayout(index == 1); }},
    {"OK and Cancel buttons",
     "Client",
     "sharp_buttons",
     {{{"Painted", "0"}, {"Sharp", "1"}}},
     [] { return int{sharpButtons()}; },
     [](int index) { setSharpButtons(index == 1); }},
    {"Shadows",
     "Option",
     "Shadow",
     {{{"All", "0"}, {"Rivals only", "1"}, {"None", "2"}}},
     [] { return static_cast<int>(app().shadows); },
     [](int index) { app().shadows = static_cast<ShadowOption>(index); }},
    {"Rear-view mirror",
     "Client",
     "mirror",
     {{{"Always", "always"}, {"By key", "key"}, {"When chased", "auto"}}},
     [] { return static_cast<int>(mirrorMode()); },
     [](int) { mirrorReload(); }},
    {"Keyboard",
     "Option",
     "KeyBoardType",
     {{{"QWERTY", "0"}, {"AZERTY", "1"}}},
     [] { return static_cast<int>(app().keyboardType); },
     [](int index) { app().keyboardType = static_cast<KeyboardType>(index); }},
};

// Left and top edges belong to the box, right and bottom do not. Nothing is hovered while the
// window is inactive or a popup is open, so clicks meant for a popup do not reach the buttons.
bool isHovered(const Area& box) {
    const POINT cursor = cursorPosition();
    const float x = float(cursor.x) - box.x, y = float(cursor.y) - box.y;
    return *windowActive && !popups().anyOpen && x >= 0 && x < box.width && y >= 0 && y < box.height;
}

void choose(const Option& option, int index) {
    // Saved before it is applied, because the mirror's row ignores the index and only reloads. If
    // saving fails, that is logged and the choice is still applied.
    if (!writeSetting(option.section, option.key, option.choices[size_t(index)].value))
        log("settings: [%s] %s cannot be saved", option.section, option.key);
    option.choose(index);
    playPlainSound("WAV/room-click.wav");
}

void drawOption(const Option& option, float x, float y) {
    drawText(option.name, x + 24, y + 5, 16);
    for (int index = 0; index < 3 && option.choices[size_t(index)].words; ++index) {
        // Measured from the panel's left edge, the buttons start at 265, 403 and 541; the third
        // ends at 673 of 698.
        const Area box{x + choicesLeft + float(index) * (choiceWidth + choiceGap), y, choiceWidth,
                       choiceHeight};
        const bool hovered = isHovered(box);
        // Handled before the button is filled, so a new choice is already coloured as chosen in
        // this frame. Buttons to its left were drawn earlier and follow in the next.
        if (hovered && app().clicked() && index != option.chosen())
            choose(option, index);
        fillRectangle(box, index == option.chosen() ? chosenColour : hovered ? hoveredColour : choiceColour);
        drawButtonWords(option.choices[size_t(index)].words, box.x, box.y, box.width, box.height, 255);
    }
}

}  // namespace

void drawSettingsPanel(float x, float y) {
    fillRectangle({x, y, panelWidth, panelHeight}, panelColour);
    fillRectangle({x, y, panelWidth, headerHeight}, headerColour);
    drawText("Display and controls", x + 16, y + 6, 19);
    y += headerHeight + 7;
    for (const Option& option : options) {
        drawOption(option, x, y);
        y += rowHeight;
    }
}

}  // namespace vantorel
