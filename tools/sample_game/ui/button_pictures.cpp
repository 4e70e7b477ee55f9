/*
 * Paints the picture of each button in the game's button table as a horizontal strip with one
 * frame per State, and saves it under the row's picture name. writeButtonPictures walks the table,
 * and drawFrame picks a painter by the row's look. Painters receive the box of one frame inside
 * the strip, so they place everything relative to that box; a fixed coordinate would land in the
 * wrong frame. The row's id and label choose icons and colours, and its position in the window
 * matters for channel buttons alone.
 */
#include "client/game/shell/button_table.h"
#include "sample_game/characters/drivers.h"
#include "sample_game/ui/lobby_art.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vantorel::sample {
namespace {

using namespace theme;

struct MenuLook {
    ButtonId id;
    Icon icon;
    Color color;
};

// A top menu button without an entry here still gets a picture: drawTopMenuButton falls back to a
// blue star.
constexpr MenuLook menuLooks[] = {
    {ButtonId::MainMyRoom, Icon::Home, teal},      {ButtonId::MainShop, Icon::Bag, pink},
    {ButtonId::MainClan, Icon::Shield, violet},    {ButtonId::Messenger, Icon::People, green},
    {ButtonId::MainRanking, Icon::Trophy, orange}, {ButtonId::MainOption, Icon::Gear, steel},
    {ButtonId::MainHelp, Icon::Question, blue},    {ButtonId::Back, Icon::Back, steel},
    {ButtonId::GameEnd, Icon::Power, red},
};

// The tests run in order and the first match wins, so a Primary row labelled "Cancel" is grey, not
// orange. Labels are compared as whole, case-sensitive text, so rewording one in the button table
// can change its colour.
Color colorOf(const ButtonRow& row) {
    const std::string_view label = row.label;
    if (row.id == ButtonId::UnReady || label == "Cancel" || label == "Quit")
        return grey;
    if (label == "OK" || label == "Yes" || row.id == ButtonId::Ready)
        return green;
    if (label == "Kick" || label == "Delete" || label == "No" || label == "Disband")
        return red;
    return row.look == ButtonLook::Primary ? orange : blue;
}

Color signColor(State state) {
    return state == State::Inactive ? pale.darker(0.3f) : white;
}

void drawTopMenuButton(Canvas& canvas, Box box, const ButtonRow& row, State state) {
    const auto found = std::ranges::find(menuLooks, row.id, &MenuLook::id);
    // The end check has to come first, because a missing id leaves nothing to dereference.
    const MenuLook look = found != std::end(menuLooks) ? *found : MenuLook{row.id, Icon::Star, blue};
    // Icon and label both move down by this, so a pressed button seems to sink as one piece.
    const float sunk = state == State::Pressed ? 2 : 0;
    button(canvas, box.inset(1), {}, state, look.color);
    icon(canvas, look.icon, {box.x, box.y + 7 + sunk, box.width, 26}, signColor(state));
    canvas.text(row.label, {box.centre().x, box.y + 42 + sunk},
                {.size = 14,
                 .paint = signColor(state),
                 .outlineWidth = 1,
                 .outlineColor = look.color.darker(0.6f),
                 .maxWidth = box.width - 8});
}

/// The game writes the channel's user count over the lower half, in a strong colour.
void drawChannelButton(Canvas& canvas, Box box, const ButtonRow& row, State state) {
    // Recovers the channel number from the button's place: two columns, rows 42 pixels apart from
    // y 443. A row at x 150, y 485 gives 42 / 42 * 2 + 1 = 3. The number indexes channelTints, so
    // moving these buttons in the table changes their colours.
    const int channel = (row.y - 443) / 42 * 2 + (row.x > 100 ? 1 : 0);
    const Color tint = channelTints[channel];
    const bool darkCount = channel == 0 || channel >= 4;  // Blue, red and magenta.
    button(canvas, box, {}, state, tint);
    canvas.text(row.label, {box.centre().x, box.y + 11},
                {.size = 15, .outlineWidth = 1, .outlineColor = tint.darker(0.6f)});
    // The panel starts at x + 18 because the person sign below takes x + 4 to x + 17.
    canvas.fill(Shape::roundedRectangle({box.x + 18, box.y + 20, box.width - 22, 16}, 7),
                darkCount ? white : ink);
    icon(canvas, Icon::Person, {box.x + 4, box.y + 21, 13, 13});
}

void drawPortrait(Canvas& canvas, Box box, const ButtonRow& row, State state) {
    constexpr Color tints[] = {teal, green, blue, pink};
    // The ids of portrait rows have to run on from Character0 without gaps, and tints limits them
    // to four drivers.
    const int driver = int(row.id) - int(ButtonId::Character0);
    const bool lit = state >= State::Hover;
    card(canvas, box, tints[driver].lighter(lit ? 0.25f : 0), 16);
    canvas.fill(Shape::circle(box.at(0.5f, 0.38f), 84), white.withAlpha(0.16f));
    // Hovering brings the yaw closer to zero, which turns the figure by 0.3 radians.
    drawFigure(canvas, {box.x + 4, box.y + 40, box.width - 8, 200}, driver, 0, lit ? -0.25f : -0.55f);
    heading(canvas, drivers()[size_t(driver)].name, box.at(0.5f, 0.74f), 36);
    button(canvas, {box.x + 30, box.bottom() - 58, box.width - 60, 40}, "Choose", state, orange);
    if (lit)
        highlight(canvas, box, sun, 16);
}

void drawSignButton(Canvas& canvas, Box box, Icon sign, State state) {
    if (box.width < 14) {  // Too narrow for a face.
        // Without a face to show the state, the triangle's own colour does it; Hover and Pressed
        // look the same.
        const Color color = state == State::Normal ? white : state == State::Inactive ? grey : sun;
        // Left puts the tip on the left edge and any other sign on the right edge, so a box this
        // narrow suits only Left and Right.
        const float tip = sign == Icon::Left ? 0 : 1;
        return canvas.fill(Shape::polygon({box.at(tip, 0.5f), box.at(1 - tip, 0.1f), box.at(1 - tip, 0.9f)}),
                           color);
    }
    button(canvas, box, {}, state, sign == Icon::Cross ? red : blue);
    // The margin is rounded down to whole pixels: a 24 x 24 box gives floor(5.45) = 5 and a 14
    // pixel sign. The sign sits one pixel high until it is pressed.
    icon(canvas, sign,
         box.inset(std::floor(std::min(box.width, box.height) / 4.4f))
             .moved(0, state == State::Pressed ? 0 : -1),
         signColor(state));
}

void drawMenuItem(Canvas& canvas, Box box, std::string_view label, State state) {
    // The full box goes first, so the inset fill on top leaves a one pixel border of ink.
    canvas.fill(Shape::rectangle(box), ink);
    canvas.fill(Shape::rectangle(box.inset(1)), state >= State::Hover ? orange.darker(0.1f) : steel);
    canvas.text(label, {box.x + 9, box.centre().y},
                {.size = 14, .paint = signColor(state), .align = Align::Left, .maxWidth = box.width - 14});
}

void drawFrame(Canvas& canvas, Box box, const ButtonRow& row, State state) {
    // There is no default case: a look without a case leaves its frame empty.
    switch (row.look) {
    case ButtonLook::Plain:
    case ButtonLook::Primary: return button(canvas, box, row.label, state, colorOf(row));
    case ButtonLook::TopMenu: return drawTopMenuButton(canvas, box, row, state);
    case ButtonLook::Tab: return tab(canvas, box, row.label, state);
    case ButtonLook::MenuItem: return drawMenuItem(canvas, box, row.label, state);
    case ButtonLook::Channel: return drawChannelButton(canvas, box, row, state);
    case ButtonLook::Portrait: return drawPortrait(canvas, box, row, state);
    case ButtonLook::Up: return drawSignButton(canvas, box, Icon::Up, state);
    case ButtonLook::Down: return drawSignButton(canvas, box, Icon::Down, state);
    case ButtonLook::Left: return drawSignButton(canvas, box, Icon::Left, state);
    case ButtonLook::Right: return drawSignButton(canvas, box, Icon::Right, state);
    case ButtonLook::Cross: return drawSignButton(canvas, box, Icon::Cross, state);
    }
}

}  // namespace

void writeButtonPictures(const Folder& folder) {
    constexpr State states[] = {State::Inactive, State::Normal, State::Hover, State::Pressed};
    // Several rows may name the same picture. The first one in the table decides how it looks, and
    // later ones are skipped.
    std::set<std::string_view> written;
    for (const ButtonRow& row : buttonTable()) {
        if (!written.insert(row.picture).second)
            continue;
        Canvas strip(row.width * int(std::size(states)), row.height);
        // The frame's place comes from the value of the state, not from its turn in the loop. With
        // a width of 80, a state of value 2 starts at x 160, so the four values have to be 0 to 3
        // to fill the strip.
        for (State state : states)
            drawFrame(strip, {float(row.width * int(state)), 0, float(row.width), float(row.height)}, row,
                      state);
        savePicture(folder, strip, row.picture);
    }
}

}  // namespace vantorel::sample
