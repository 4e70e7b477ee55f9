// The room list, the create-room window and the waiting room.

#include "client/state/room_type.h"
#include "sample_game/ui/lobby_art.h"

namespace vantorel::sample {
namespace {

using namespace theme;
using Picture = LobbyPicture;

// How a room type is shown. The table below is indexed by the number of the RoomType, so its
// entries have to keep the order of that enum.
struct ModeLook {
    const char* name;
    const char* who;
    Icon icon;
    Color color;
};

/// By RoomType.
constexpr ModeLook modes[roomTypeCount] = {
    {"Item race", "Solo", Icon::Rocket, blue},    {"Item race", "Teams", Icon::Rocket, blue},
    {"Item death", "Solo", Icon::Heart, red},     {"Item death", "Teams", Icon::Heart, red},
    {"Item race", "Clans", Icon::Shield, violet}, {"Speed race", "Clans", Icon::Shield, violet},
    {"Speed race", "Solo", Icon::Bolt, green},    {"Speed race", "Teams", Icon::Bolt, green},
    {"Time attack", "Solo", Icon::Clock, teal},   {"Time attack", "Teams", Icon::Clock, teal},
};

/// The game writes the number from x 26, the title from 118, and the two counts at 599 and 637.
void drawRoomRows(Canvas& canvas, std::span<const ModeLook> looks, bool open) {
    // Rows are 51 high and follow the order of `looks`, so the eight main modes take 408 pixels.
    // Rooms in play keep their icon and words but swap the mode's colour for grey.
    float y = 0;
    for (const ModeLook& mode : looks) {
        const Color color = open ? mode.color : grey.darker(0.2f);
        const Box row{0, y, 666, 51};
        // The half pixel inset puts the outline, one pixel wide, on the middle of the pixels,
        // which keeps it sharp and inside the row.
        const Shape shape = Shape::roundedRectangle(row.inset(0.5f), 9);
        canvas.fill(shape, Paint::horizontal(row, mix(deep, color, 0.42f), mix(deep, color, 0.16f)));
        canvas.outline(shape, 1, mix(navy, color, 0.8f));
        well(canvas, {20, y + 11, 60, 28});
        sticker(canvas, mode.icon, {84, y + 11, 29, 29}, color.lighter(0.55f));
        canvas.text(mode.name, {418, y + 18},
                    {.size = 16, .paint = color.lighter(0.65f), .align = Align::Left});
        label(canvas, mode.who, {418, y + 35}, Align::Left, 13);
        // The well for the two counts runs from x 595 to 661, and the slash stands at its middle,
        // 628.
        well(canvas, {595, y + 8, 66, 33});
        heading(canvas, "/", {628, y + 25}, 22);
        y += 51;
    }
}

void writeRoomList(const Folder& folder) {
    const auto paint = [&](Picture picture, const std::function<void(Canvas&)>& draw) {
        paintPicture(folder, picture, draw);
    };
    for (const bool open : {true, false}) {
        // The first eight looks share one picture, a row for each. The time attack pair is left
        // out and gets a picture of its own below.
        paint(open ? Picture::RoomRowFrame : Picture::RoomRowFramePlaying,
              [&](Canvas& c) { drawRoomRows(c, std::span(modes).first(8), open); });
        // As large as eight rows, though two are painted: the time attack looks take the top 102
        // pixels, and the rest stays empty. The canvas is made and saved by hand, as it is stored
        // under a path and not under a LobbyPicture.
        Canvas timeAttack(666, 408);
        drawRoomRows(timeAttack, std::span(modes).last(2), open);
        savePicture(folder, timeAttack,
                    open ? "./Media/NewRoom/[%c]LobbyRoomFrameTimeAttack.png"
                         : "./Media/NewRoom/[%c]LobbyRoomFrameTimeAttack_Playing.png");
    }
    // The pill ends at x 586, short of the well for the counts at 595. It has the same place as
    // the "Racing" one, so either can be laid over a row.
    paint(Picture::RoomWaiting, [](Canvas& c) { pill(c, {514, 13, 72, 22}, green, "Join"); });
    paint(Picture::RoomPlaying, [](Canvas& c) { pill(c, {514, 13, 72, 22}, grey, "Racing"); });
    paint(Picture::RoomSelect, [](Canvas& c) { highlight(c, c.box()); });
    paint(Picture::PasswordLock, [](Canvas& c) { sticker(c, Icon::Lock, {15, 12, 24, 24}, sun); });
    paint(Picture::QuickJoin, [](Canvas& c) {
        header(c, {1, 5, 91, 29}, {}, navy.lighter(0.1f));
        heading(c, "Quick join", {46, 20}, 16);
    });
    paint(Picture::ServerSelect, [](Canvas& c) {
        panel(c, c.box());
        c.fill(Shape::roundedRectangle({4, 5, 266, 24}, 8), ink.darker(0.5f));
        label(c, "Click to change channel", {10, 172}, Align::Left, 13);
    });
    paint(Picture::ServerOut, [](Canvas& c) { highlight(c, c.box(), white, 10); });
    paint(Picture::RoomInfoBack, [](Canvas& c) { panel(c, c.box(), 8); });
    paint(Picture::ClanRaceRoomInfo, [](Canvas& c) {
        panel(c, c.box(), 8);
        header(c, {4, 6, 207, 20}, {}, red);
        header(c, {4, 126, 207, 20});
    });
    paint(Picture::RoomInfoFriend, [](Canvas& c) { sticker(c, Icon::Person, c.box(), green); });
    paint(Picture::RoomInfoClan, [](Canvas& c) { sticker(c, Icon::Shield, c.box(), violet); });
}

/// The left half is the tile as offered, the right half as chosen.
void drawModeTile(Canvas& canvas, const ModeLook& mode) {
    // The halves are 84 wide and start at x 1 and 87, which leaves 2 pixels between them.
    // Everything in a tile is placed from its box, so both states line up when the game switches
    // from one half to the other.
    for (const bool chosen : {false, true}) {
        const Box box{chosen ? 87.0f : 1.0f, 0, 84, 60};
        card(canvas, box, chosen ? mode.color.lighter(0.1f) : mix(deep, mode.color, 0.3f), 8);
        sticker(canvas, mode.icon, {box.x + 7, 7, 27, 27}, chosen ? white : mode.color.lighter(0.4f));
        canvas.text(mode.who, {box.x + 57, 21}, {.size = 14, .paint = chosen ? sun : pale});
        canvas.text(mode.name, {box.centre().x, 46},
                    {.size = 14, .paint = chosen ? white : pale, .maxWidth = 76});
        if (chosen)
            highlight(canvas, box);
    }
}

// Tops of the form's rows, from the room name down to the time limit, and the first choice for the
// number of players.
struct FormRows {
    float title, password, players, limit;
    int smallestRoom;
};

void drawCreateRoom(Canvas& canvas, std::string_view title, const FormRows& rows) {
    window(canvas, canvas.box(), title);
    // Sized from the first and last rows, so that the well encloses the form. With rows from 195
    // to 318 it starts at 185 and is 155 high, ending at 340.
    well(canvas, {14, rows.title - 10, 388, rows.limit - rows.title + 32});
    label(canvas, "Room name", {28, rows.title + 13}, Align::Left, 15);
    field(canvas, {144, rows.title, 150, 26});
    label(canvas, "Password", {28, rows.password + 13}, Align::Left, 15);
    field(canvas, {144, rows.password, 120, 26});
    canvas.text("optional", {272, rows.password + 13},
                {.size = 14, .paint = grey.lighter(0.3f), .align = Align::Left, .font = Font::Regular});

    // Writes a name and then a box with a number for each value from `first` to `last`, both
    // included. Players from 2 to 8 in steps of 2 give boxes for x 219, 266, 313 and 360. A clan
    // race starts at 4 and so has three.
    const auto options = [&](std::string_view name, float y, int first, int last, int step) {
        label(canvas, name, {28, y + 6}, Align::Left, 15);
        float x = 219;
        for (int value = first; value <= last; value += step, x += 47) {
            field(canvas, {x - 2, y - 2, 16, 16});
            body(canvas, std::to_string(value), {x + 18, y + 6}, Align::Left, 15);
        }
    };
    options("Players", rows.players, rows.smallestRoom, 8, 2);
    options("Time limit, minutes", rows.limit, 10, 25, 5);
}

void writeCreateRoom(const Folder& folder) {
    // Ties each tile to its room type, whose number then picks the look from `modes`. No tile
    // stands for a clan race, which has a window of its own in CreateClanRoom.
    constexpr std::pair<Picture, RoomType> tiles[] = {{Picture::SingleItemNormal, RoomType::ItemSingle},
                                                      {Picture::TeamItemNormal, RoomType::ItemTeam},
                                                      {Picture::SingleItemDeath, RoomType::DeathSingle},
                                                      {Picture::TeamItemDeath, RoomType::DeathTeam},
                                                      {Picture::SingleItemSpeed, RoomType::SpeedSingle},
                                                      {Picture::TeamItemSpeed, RoomType::SpeedTeam},
                                                      {Picture::SingleTimeAttack, RoomType::TimeAttackSingle},
                                                      {Picture::TeamTimeAttack, RoomType::TimeAttackTeam}};
    for (const auto& tile : tiles)
        paintPicture(folder, tile.first, [&](Canvas& c) { drawModeTile(c, modes[int(tile.second)]); });
    paintPicture(folder, Picture::CreateRoom, [](Canvas& c) {
        drawCreateRoom(c, "Create a room", {195, 233, 289, 318, 2});
    });
    // The form starts 10 pixels higher than in the plain window and offers no room for two. Its
    // well begins at y 175, below the shield, which ends at 164.
    paintPicture(folder, Picture::CreateClanRoom, [](Canvas& c) {
        drawCreateRoom(c, "Create a clan race", {185, 223, 277, 307, 4});
        body(c, "Your clan races one other clan for clan points.", {28, 68});
        sticker(c, Icon::Shield, {290, 94, 70, 70}, violet);
    });
}

// Grows by 29 pixels a lap. Five laps give a panel 207 wide with the last tab ending at x 148 and
// the word at 156; nine give 323, with the word at 272.
void drawLapChoice(Canvas& canvas, int laps) {
    panel(canvas, {1, 0, 29 * float(laps) + 62, 36}, 9);
    for (int lap = 0; lap < laps; ++lap)
        tab(canvas, {8 + 29 * float(lap), 6, 24, 24}, std::to_string(lap + 1), State::Normal);
    heading(canvas, "Laps", {29 * float(laps) + 11, 18}, 18, Align::Left);
}

/// The mode tiles show through its upper part, except in a clan race.
void drawTeamPanel(Canvas& canvas, bool clans) {
    // Paints no background of its own. The two side cards are the same in both cases, and the
    // heading, the label and the lower text depend on `clans`.
    if (clans)
        heading(canvas, "Clan race", {77, 34}, 26);
    label(canvas, clans ? "Clans" : "Sides in a team race", {77, 75}, Align::Centre, 13);
    card(canvas, {7, 85, 69, 35}, red.darker(0.25f), 7);
    card(canvas, {78, 85, 69, 35}, blue.darker(0.25f), 7);
    if (clans)
        heading(canvas, "vs", {78, 166}, 20);
    else
        canvas.text("Room master: right-click\nan empty place to add\na computer racer.", {77, 158},
                    {.size = 13, .paint = pale, .font = Font::Regular});
}

void drawTeamLetters(Canvas& canvas, std::string_view letter, Color color) {
    // Four cells of 22 in a row. The first is the inactive look, and the other three are alike, so
    // the button does not change between those states.
    for (int cell = 0; cell < 4; ++cell)
        button(canvas, {22 * float(cell), 0, 22, 22}, letter, cell == 0 ? State::Inactive : State::Normal,
               color);
}

/// A sign across a player's card.
void drawCardSign(Canvas& canvas, std::string_view text, Color color) {
    // The edge, the pill and the text are all that is painted, so the player's card stays visible
    // behind them. The text is centred on the pill, at x 63 and y 186.
    highlight(canvas, canvas.box(), color, 10);
    pill(canvas, {10, 172, 106, 28}, color);
    heading(canvas, text, {63, 186}, 20);
}

void drawConnecting(Canvas& canvas) {
    // Seven frames stand one below another, 34 apart and 33 high. In each, the dot with the
    // frame's own number is lit: frame 3 starts at y 102 and lights the middle dot at x 52. Shown
    // in order, the light runs from left to right.
    for (int frame = 0; frame < 7; ++frame) {
        const float y = 34 * float(frame);
        well(canvas, {0, y, 104, 33});
        label(canvas, "Connecting", {52, y + 12}, Align::Centre);
        for (int dot = 0; dot < 7; ++dot)
            canvas.fill(Shape::circle({22 + 10 * float(dot), y + 25}, 3), dot == frame ? sun : steel);
    }
}

void writeWaitingRoom(const Folder& folder) {
    const auto paint = [&](Picture picture, const std::function<void(Canvas&)>& draw) {
        paintPicture(folder, picture, draw);
    };
    paint(Picture::RoomHeader, [](Canvas& c) {
        well(c, {0, 0, 298, 26});
        header(c, {1, 1, 54, 24});
    });
    paint(Picture::RoomType, [](Canvas& c) {
        float y = 0;
        // The rows follow `modes`, so a room type is found at 30 times its number: type 4 starts
        // at y 120. The pill is 26 high and leaves 4 pixels to the next one.
        for (const ModeLook& mode : modes) {
            pill(c, {0, y + 2, 240, 26}, mode.color.darker(0.1f));
            sticker(c, mode.icon, {12, y + 4, 22, 22});
            heading(c, std::string(mode.name) + " - " + mode.who, {42, y + 15}, 18, Align::Left);
            y += 30;
        }
    });
    paint(Picture::SelectLap, [](Canvas& c) { drawLapChoice(c, 5); });
    // The choice of nine laps uses the same painter on a canvas of its own, which is saved by
    // path.
    Canvas nineLaps(444, 39);
    drawLapChoice(nineLaps, 9);
    savePicture(folder, nineLaps, "./Media/NewRoom/[%c]SelectLap9.png");
    // Pressed tabs without gaps, 24 apart, while drawLapChoice sets its tabs 29 apart. Lap 3 is
    // therefore at x 48 here and at 66 there, and a reader has to convert between the two.
    paint(Picture::SelectedLap, [](Canvas& c) {
        for (int lap = 0; lap < 9; ++lap)
            tab(c, {24 * float(lap), 0, 24, 24}, std::to_string(lap + 1), State::Pressed);
    });
    paint(Picture::RandomMap, [](Canvas& c) {
        panel(c, c.box());
        sticker(c, Icon::Question, {97, 24, 80, 80}, sun);
        heading(c, "Random track", {137, 128}, 26);
    });
    // Both versions come from one painter, so the sides keep their place when the room is a clan
    // race.
    paint(Picture::TeamInfo, [](Canvas& c) { drawTeamPanel(c, false); });
    paint(Picture::TeamInfoClanRace, [](Canvas& c) { drawTeamPanel(c, true); });
    paint(Picture::TeamA, [](Canvas& c) { drawTeamLetters(c, "A", red); });
    paint(Picture::TeamB, [](Canvas& c) { drawTeamLetters(c, "B", blue); });
    paint(Picture::ReadyDisplay, [](Canvas& c) { drawCardSign(c, "READY", green); });
    paint(Picture::PitInDisplay, [](Canvas& c) { drawCardSign(c, "PIT IN", orange); });
    paint(Picture::ReadySign, [](Canvas& c) {
        pill(c, c.box(), green);
        heading(c, "READY", c.box().centre(), 23);
    });
    paint(Picture::ReadyFlash, [](Canvas& c) { highlight(c, c.box(), white, 10); });
    paint(Picture::Connecting, drawConnecting);
    paint(Picture::ClosedSlot, [](Canvas& c) { sticker(c, Icon::Cross, c.box(), red); });
    paint(Picture::RoomMasterMark, [](Canvas& c) {
        const Shape rosette = Shape::star({23, 23}, 15, 20, 10);
        // The outline comes first, and the fill then covers its inner part, so the dark edge shows
        // just around the outside. The star and the crown share the centre (23, 23).
        c.outline(rosette, 2.5f, ink);
        c.fill(rosette, Paint::vertical(c.box(), sun, orange));
        icon(c, Icon::Crown, {12, 12, 22, 22}, ink);
    });
    paint(Picture::LevelUp,
          [](Canvas& c) { heading(c, "LEVEL UP!", c.box().centre(), 28, Align::Centre, sun); });
    paint(Picture::ClanInfo, [](Canvas& c) { field(c, c.box()); });
    paint(Picture::ClanRacingOn, [](Canvas& c) { pill(c, c.box(), violet, "Clan race"); });
    // Holds the words and the unit "s" but no number, and the space to the left of the unit stays
    // free.
    paint(Picture::MyRoomTime, [](Canvas& c) {
        panel(c, c.box(), 8);
        label(c, "Back to room in", {40, 7}, Align::Centre, 10);
        label(c, "s", {60, 29}, Align::Left, 16);
    });
}

}  // namespace

// Writes the pictures in the order a player meets them: the list, the window for a new room, then
// the room itself.
void writeRoomPictures(const Folder& folder) {
    writeRoomList(folder);
    writeCreateRoom(folder);
    writeWaitingRoom(folder);
}

}  // namespace vantorel::sample
