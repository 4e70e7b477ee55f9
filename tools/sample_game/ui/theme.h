#pragma once

// The look of the menus and the overlay: deep blue panels under a bright sky, with sweet-coloured buttons.
// The game writes white and pale texts, so whatever lies under a text is dark.
//
//     paintPicture(folder, LobbyPicture::AddFriend, [](Canvas& canvas) {
//         theme::window(canvas, canvas.box(), "Add a friend");
//         theme::label(canvas, "Name", {24, 72});
//         theme::field(canvas, {80, 60, 240, 24});
//     });

#include "client/state/lobby_picture.h"
#include "sample_game/kit/canvas.h"

namespace vantorel::sample {

/// Writes the picture; once for each language when the path holds "%c".
void savePicture(const Folder& folder, const Canvas& canvas, std::string_view path);
/// Paints a lobby picture on a clear canvas of the size that the game loads it in, and saves it.
void paintPicture(const Folder& folder, LobbyPicture picture, const std::function<void(Canvas&)>& paint);

namespace theme {

inline constexpr Color ink = rgb(0x0b1433);    ///< Outlines, and the darkest ground.
inline constexpr Color deep = rgb(0x101d47);   ///< Wells and fields.
inline constexpr Color navy = rgb(0x1d3373);   ///< Panels.
inline constexpr Color steel = rgb(0x3556a8);  ///< Lines, and quiet controls.
inline constexpr Color pale = rgb(0xb4d2ff);   ///< Labels.
inline constexpr Color sky = rgb(0x4cc2ff);
inline constexpr Color blue = rgb(0x2b82f0);
inline constexpr Color sun = rgb(0xffd23c);
inline constexpr Color orange = rgb(0xff8f1f);
inline constexpr Color red = rgb(0xf0484f);
inline constexpr Color green = rgb(0x35c463);
inline constexpr Color teal = rgb(0x18b8b0);
inline constexpr Color violet = rgb(0x955cf0);
inline constexpr Color pink = rgb(0xf562b0);
inline constexpr Color grey = rgb(0x66728f);
/// Gold, silver and bronze.
inline constexpr Color medals[] = {rgb(0xffd23c), rgb(0xd5dce8), rgb(0xdd8a4a)};

inline constexpr float titleBarHeight = 34;

// Grounds. None paints outside its box.

void panel(Canvas& canvas, Box box, float radius = 12);
/// A panel with a title bar; the bar's right end is free for a close box.
void window(Canvas& canvas, Box box, std::string_view title);
/// A sunken area for a list or a preview.
void well(Canvas& canvas, Box box, float radius = 8);
/// A well with alternating rows.
void list(Canvas& canvas, Box box, float rowHeight);
/// For an edit box or a tick box.
void field(Canvas& canvas, Box box);
/// A strip over a list or a section. Put further column names on it with `label`.
void header(Canvas& canvas, Box box, std::string_view title = {}, Color color = blue);
/// A raised tile, tinted from above.
void card(Canvas& canvas, Box box, Color tint = steel, float radius = 10);
/// A glowing frame, drawn over whatever is hovered or chosen.
void highlight(Canvas& canvas, Box box, Color color = sun, float radius = 8);
/// A small rounded sign.
void pill(Canvas& canvas, Box box, Color color, std::string_view text = {});
void chequer(Canvas& canvas, Box box, float cell, Color color = white);
/// Sky, hills and a road: fills the canvas, and joins its own mirror image.
void landscape(Canvas& canvas);

// Texts, centred vertically on the anchor

/// Small and pale: what a field or a column holds.
void label(Canvas& canvas, std::string_view text, Point anchor, Align align = Align::Left, float size = 14);
/// Running text; lines are split at '\n'.
void body(Canvas& canvas, std::string_view text, Point anchor, Align align = Align::Left, float size = 16);
/// Bold, slanted and outlined.
void heading(Canvas& canvas, std::string_view text, Point anchor, float size = 22,
             Align align = Align::Centre, Color color = white, float maxWidth = 0);
/// Fills the canvas with cells of equal width, one for each character.
void digits(Canvas& canvas, Color color = white, std::string_view characters = "0123456789");

// Controls

/// In the order of a button picture's frames.
enum class State { Inactive, Normal, Hover, Pressed };

void button(Canvas& canvas, Box box, std::string_view text, State state = State::Normal, Color color = blue);
/// The pressed tab is the chosen one.
void tab(Canvas& canvas, Box box, std::string_view text, State state);
/// A key of the keyboard.
void keyCap(Canvas& canvas, Box box, std::string_view text);

enum class Icon {
    Up,
    Down,
    Left,
    Right,
    Cross,
    Tick,
    Plus,
    Back,
    Power,
    Home,
    Bag,
    Shield,
    Person,
    People,
    Trophy,
    Gear,
    Question,
    Flag,
    Star,
    Bolt,
    Heart,
    Clock,
    Lock,
    Gift,
    Mail,
    Crown,
    Coin,
    Gem,
    Note,
    Rocket,
    Wheel,
};

/// One colour, in the largest square of the box.
void icon(Canvas& canvas, Icon which, Box box, Color color = white);
/// The same with a dark edge, for any ground.
void sticker(Canvas& canvas, Icon which, Box box, Color color = white);

}  // namespace theme
}  // namespace vantorel::sample
