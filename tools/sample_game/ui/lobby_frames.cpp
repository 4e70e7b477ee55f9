// The pictures that fill the screen, and the channel choice.

#include "client/game/lobby/channel_names.h"
#include "sample_game/ui/lobby_art.h"

namespace vantorel::sample {
namespace {

using namespace theme;
using Picture = LobbyPicture;

// Spans x 294 to 1010 and y 119 to 560. The seven cards and the well of drawWaitingRoomFrame,
// which end at x 1003 and y 547, lie within these bounds, so a change here has to be matched by
// the positions there.
constexpr Box mainPanel{294, 119, 716, 441};

/// The strip behind the player's name, emblem and level.
void drawNamePlate(Canvas& canvas, float width) {
    // Place and height are fixed, and just the width varies: 244 in the player column, 242 in the
    // channel choice.
    well(canvas, {26, 109, width, 33});
}

// Later calls paint over earlier ones, so the panel has to come before the name plate, the stage
// and the small figures that lie on it.
void drawPlayerColumn(Canvas& canvas) {
    drawLogo(canvas, {148, 56}, 58);
    panel(canvas, {11, 101, 274, 309});
    drawNamePlate(canvas, 244);

    const Box stage{26, 144, 244, 228};
    // The light sits a little left of and above the middle of the stage, at about (136, 247). The
    // colour reaches steel at 0.55 of the radius of 170, about 94 pixels out, and then falls off
    // to deep.
    canvas.fill(
        Shape::roundedRectangle(stage, 8),
        Paint::radial(stage.at(0.45f, 0.45f), 170, {{0, sky.darker(0.1f)}, {0.55f, steel}, {1, deep}}));
    canvas.fill(Shape::ellipse({44, 282, 180, 52}), ink.withAlpha(0.35f));

    label(canvas, "EXP", {28, 382}, Align::Left, 13);
    field(canvas, {141, 374, 124, 16});
    icon(canvas, Icon::Gem, {26, 393, 13, 13}, pink);
    label(canvas, "QIV", {41, 400}, Align::Left, 12);
    icon(canvas, Icon::Coin, {148, 393, 13, 13}, sun);
    label(canvas, "Reveze", {230, 400}, Align::Left, 12);
}

/// The room list and the waiting room cover it with their own panels.
void drawPoster(Canvas& canvas, Box box) {
    // Everything below is placed from `inner`, so the poster moves as a whole with `box`. For the
    // box of drawMainFrame, {11, 411, 274, 190}, inner is {19, 419, 258, 174}.
    panel(canvas, box);
    const Box inner = box.inset(8);
    card(canvas, inner, violet);
    chequer(canvas, {inner.x + 9, inner.bottom() - 30, inner.width - 16, 24}, 8, white.withAlpha(0.25f));
    heading(canvas, "See you on the grid!", inner.at(0.5f, 0.13f), 21);
    // The boxes of the two figures overlap by 4 pixels, from 126 to 130 within the card, and the
    // opposite yaws turn the drivers opposite ways.
    drawFigure(canvas, {inner.x + 14, inner.y + 40, 116, 116}, 1, 6, -0.7f);
    drawFigure(canvas, {inner.x + 126, inner.y + 40, 116, 116}, 2, 13, 0.7f);
}

// Paints the player column and the poster on the left, then the main panel, then the two panels
// along the bottom.
void drawMainFrame(Canvas& canvas) {
    drawPlayerColumn(canvas);
    drawPoster(canvas, {11, 411, 274, 190});
    panel(canvas, mainPanel);

    panel(canvas, {291, 618, 237, 141});
    well(canvas, {349, 623, 150, 130}, 5);
    well(canvas, {500, 626, 22, 124}, 5);

    // The chat area: a wide well, a well 22 wide beside it, and a line below for a header and the
    // input field. The prompt stands at y 743, the middle of the field that runs from 732 to 754.
    panel(canvas, {532, 618, 483, 141});
    well(canvas, {538, 623, 445, 106}, 5);
    well(canvas, {985, 625, 22, 103}, 5);
    header(canvas, {538, 732, 111, 22}, {}, steel);
    field(canvas, {674, 732, 336, 22});
    canvas.text("Press Enter to chat", {682, 743},
                {.size = 13, .paint = grey, .align = Align::Left, .font = Font::Regular});
}

void drawWaitingRoomFrame(Canvas& canvas) {
    // Seven cards fill a grid of four columns and two rows. The integer division and remainder are
    // taken before the change to float: place 5 gives column 1 and row 1, so x 480 and y 339. The
    // eighth cell, at x 830, stays free for the well after the loop.
    for (int place = 0; place < 7; ++place) {
        const Box box{305.0f + 175 * float(place % 4), 126.0f + 213 * float(place / 4), 170, 208};
        card(canvas, box, steel);
        canvas.fill(Shape::roundedRectangle({box.x + 2, box.y + 2, box.width - 4, 32}, 8),
                    ink.withAlpha(0.7f));
        canvas.fill(Shape::ellipse({box.x + 22, box.y + 142, 126, 44}), ink.withAlpha(0.3f));
        icon(canvas, Icon::Wheel, {box.x + 63, box.y + 84, 44, 44}, pale.withAlpha(0.13f));
    }
    well(canvas, {828, 339, 175, 208}, 10);
}

void drawChannelChoice(Canvas& canvas) {
    drawLogo(canvas, {148, 56}, 58);
    heading(canvas, "Choose a channel", {304, 52}, 38, Align::Left);
    panel(canvas, {18, 101, 258, 49});
    drawNamePlate(canvas, 242);
    panel(canvas, {294, 84, 704, 96});
    label(canvas, "Server", {310, 100});
    panel(canvas, {294, 184, 704, 422});
    label(canvas, "Click a channel to see its rooms", {310, 198});

    // The box lies inside the large panel above, and its heading and steps are placed from its
    // corner, so moving it takes them along.
    const Box guide{649, 404, 336, 189};
    well(canvas, guide, 10);
    heading(canvas, "Your way to the grid", {guide.x + 18, guide.y + 26}, 20, Align::Left, sun);
    const char* steps[] = {"Pick a channel. New here? Try Velbin.", "Join a room, or create your own.",
                           "Press Ready. The room master starts.", "Steer with the arrow keys, and win!"};
    // The lines fall at y 466, 499, 532 and 565. The last pill ends at 577, which leaves 16 pixels
    // to the bottom of the box at 593, so a fifth step would need a taller box.
    for (int step = 0; step < 4; ++step) {
        const float y = guide.y + 62 + 33 * float(step);
        pill(canvas, {guide.x + 18, y - 12, 24, 24}, blue, std::to_string(step + 1));
        body(canvas, steps[step], {guide.x + 52, y});
    }
    drawFigure(canvas, {14, 380, 270, 270}, 0, 0, -0.65f);
}

// `channel` indexes audiences and channelTints, which have six entries, as well as
// channelNameTable, and nothing here checks it. It also picks the driver and the kart: channel 3
// shows driver 3 in kart 15 at a yaw of 0.6, as odd channels turn the other way from even ones.
void drawChannelCard(Canvas& canvas, int channel, std::string_view nationTag) {
    constexpr const char* audiences[] = {"Beginners", "Everybody",  "More tracks",
                                         "Advanced",  "All tracks", "Clan races"};
    const Box box = canvas.box();
    card(canvas, box, channelTints[channel], 12);
    canvas.fill(Shape::circle({82, 88}, 42), white.withAlpha(0.15f));
    drawFigure(canvas, {36, 44, 92, 92}, channel, channel * 5, channel % 2 ? 0.6f : -0.6f);
    heading(canvas, channelNameTable[channel], {82, 19}, 26);
    canvas.text(audiences[channel], {82, 40}, {.size = 14, .paint = sun.lighter(0.6f)});
    label(canvas, nationTag, {155, 120}, Align::Right, 12);
    // The empty track of the fill bar. It is 146 wide, and the gradient of ChannelFillBar spans
    // 142, which leaves 2 pixels at either end.
    field(canvas, {9, 168, 146, 11});
}

// Paints ten tabs, 27 apart, in one state, so the strip is 270 high. The current, selectable and
// unavailable pictures share this layout, and a nation has the same y in all three.
void drawNationStrip(Canvas& canvas, State state) {
    constexpr const char* nations[] = {"International", "Netherlands", "Germany", "Italy",   "France",
                                       "Spain",         "Poland",      "Nordic",  "Britain", "Korea"};
    float y = 0;
    for (const char* nation : nations) {
        tab(canvas, {0, y, 132, 27}, nation, state);
        // Atop blending lays the navy just where the tab has already been painted, so the
        // transparent surroundings of its rounded shape stay clear.
        if (state == State::Inactive)
            canvas.fill(Shape::rectangle({0, y, 132, 27}), navy.withAlpha(0.55f), Blend::Atop);
        y += 27;
    }
}

// The text ends at `right`, and right - 14 is the room left for it after a margin of 14: 137
// pixels for "Switching", where `right` is 151.
void drawSign(Canvas& canvas, std::string_view text, float right) {
    panel(canvas, canvas.box(), 14);
    highlight(canvas, canvas.box(), sun, 14);
    heading(canvas, text, {right, 24}, 21, Align::Right, white, right - 14);
}

// The sticker and both texts are centred on x 349, the middle of the well that runs from 12 to
// 686.
void drawClanNotice(Canvas& canvas, Icon sign, std::string_view title, std::string_view text) {
    window(canvas, canvas.box(), "Clan");
    well(canvas, {12, 42, 674, 338});
    sticker(canvas, sign, {289, 70, 120, 120}, violet.lighter(0.2f));
    heading(canvas, title, {349, 230}, 32);
    body(canvas, text, {349, 295}, Align::Centre, 19);
}

void writeChannelChoice(const Folder& folder) {
    const auto paint = [&](Picture picture, const std::function<void(Canvas&)>& draw) {
        paintPicture(folder, picture, draw);
    };
    paint(Picture::ChannelLobbyFrame, drawChannelChoice);
    const std::pair<Picture, const char*> sets[] = {{Picture::ChannelVelbinInternational, ""},
                                                    {Picture::ChannelVelbinDutch, "NL"},
                                                    {Picture::ChannelVelbinGerman, "DE"},
                                                    {Picture::ChannelVelbinItalian, "IT"}};
    // Adding the channel to the first picture of a set gives that channel's card, so the pictures
    // of a set have to follow one another in LobbyPicture in channel order. International cards
    // get an empty tag and so show no letters.
    for (const auto& set : sets)
        for (int channel = 0; channel < channelCount; ++channel)
            paint(set.first + channel, [&](Canvas& c) { drawChannelCard(c, channel, set.second); });

    paint(Picture::NationCurrent, [](Canvas& c) { drawNationStrip(c, State::Pressed); });
    paint(Picture::NationSelectable, [](Canvas& c) { drawNationStrip(c, State::Normal); });
    paint(Picture::NationUnavailable, [](Canvas& c) { drawNationStrip(c, State::Inactive); });
    paint(Picture::NationHover, [](Canvas& c) { highlight(c, c.box()); });
    paint(Picture::ChannelHover, [](Canvas& c) { highlight(c, c.box(), sun, 12); });
    paint(Picture::ChannelOpen, [](Canvas& c) { pill(c, {20, 0, 72, 15}, green, "Open"); });
    paint(Picture::ChannelAlmostFull, [](Canvas& c) { pill(c, {8, 0, 96, 15}, orange, "Almost full"); });
    paint(Picture::ChannelFull, [](Canvas& c) { pill(c, {20, 0, 72, 15}, red, "Full"); });
    // Fills the whole canvas with the gradient: green at the left, sun at about x 92 (0.65 of
    // 142), red at the right end.
    paint(Picture::ChannelFillBar, [](Canvas& c) {
        c.fill(Paint::linear({0, 0}, {142, 0}, {{0, green}, {0.65f, sun}, {1, red}}));
    });
    paint(Picture::Switching, [](Canvas& c) { drawSign(c, "Switching", 151); });
    paint(Picture::LoadingChannel, [](Canvas& c) { drawSign(c, "Loading channels", 183); });
    paint(Picture::Entering, [](Canvas& c) { drawSign(c, "Get ready to race!", 200); });
    // A radius of 2.4 around 2.5 covers 0.1 to 4.9, so the dot fits into 5 pixels with its soft
    // edge uncut.
    paint(Picture::WaitingDot, [](Canvas& c) { c.fill(Shape::circle({2.5f, 2.5f}, 2.4f), white); });
    paint(Picture::BannerUp, [](Canvas& c) {
        card(c, c.box(), pink, 12);
        sticker(c, Icon::Bag, {60, 12, 60, 60}, sun);
        heading(c, "New karts", {90, 92}, 26);
        body(c, "Win races, earn Reveze\nand visit the shop", {90, 124}, Align::Centre, 15);
    });
    paint(Picture::BannerDown, [](Canvas& c) {
        // The three figures start at x 28, 106 and 184, and the last box ends at 266, clear of the
        // heading at 290. They are drivers 1, 2 and 3 in karts 3, 10 and 17.
        card(c, {14, 0, 704, 90}, blue, 12);
        for (int driver = 0; driver < 3; ++driver)
            drawFigure(c, {28 + 78 * float(driver), 4, 82, 82}, driver + 1, 3 + 7 * driver, -1.0f);
        heading(c, "Eight racers. One finish line.", {290, 32}, 28, Align::Left);
        body(c, "Item races, speed races, teams and clans", {292, 63}, Align::Left, 18);
    });
}

}  // namespace

void writeLobbyFrames(const Folder& folder) {
    paintPicture(folder, Picture::Background, landscape);
    paintPicture(folder, Picture::MainFrame, drawMainFrame);
    paintPicture(folder, Picture::WaitingRoomFrame, drawWaitingRoomFrame);
    // The logo, the figure, the panel and the heading are centred on x 512. The figure's box, for
    // one, is 260 wide and starts at 382.
    paintPicture(folder, Picture::NetworkWaiting, [](Canvas& canvas) {
        drawLogo(canvas, {512, 200}, 130);
        drawFigure(canvas, {382, 480, 260, 260}, 0, 0, -1.0f);
        panel(canvas, {352, 350, 320, 60}, 16);
        heading(canvas, "Connecting...", {512, 380}, 28);
    });
    paintPicture(folder, Picture::SelectCharacter, [](Canvas& canvas) {
        heading(canvas, "Choose your driver", {512, 110}, 56);
        panel(canvas, {56, 190, 912, 400}, 22);
    });
    paintPicture(folder, Picture::CommunityClosed, [](Canvas& canvas) {
        panel(canvas, canvas.box());
        sticker(canvas, Icon::People, {40, 40, 58, 58}, sky);
        heading(canvas, "Join a room to chat", {120, 69}, 26, Align::Left);
    });
    paintPicture(folder, Picture::NoClan, [](Canvas& canvas) {
        drawClanNotice(canvas, Icon::Shield, "You are not in a clan yet",
                       "A clan has its own emblem, chat and board, and races other clans.\nLook through the "
                       "clan list, or found your own.");
    });
    paintPicture(folder, Picture::ApproveReady, [](Canvas& canvas) {
        drawClanNotice(canvas, Icon::Clock, "Your request is on its way",
                       "The clan's master has yet to answer it.");
    });
    writeChannelChoice(folder);
}

}  // namespace vantorel::sample
