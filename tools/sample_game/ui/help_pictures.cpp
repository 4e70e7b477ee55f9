// The help pages, the tips and the sound options.

#include "client/game/shell/banners.h"
#include "os/text.h"
#include "sample_game/ui/lobby_art.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

using namespace theme;
using Picture = LobbyPicture;

/// `keys` are separated by blanks. A line without keys shows its icon instead.
struct HelpLine {
    std::string_view keys;
    std::string_view text;
    // Ignored when the line has keys.
    Icon icon = Icon::Star;
};

struct HelpPage {
    std::string_view title;
    std::vector<HelpLine> lines;
};

// The order matters: writeHelpPictures maps the index to a picture, and redraws pages 0 and 5 for
// AZERTY by number. Keys are written as on a QWERTY keyboard and translated only when they are
// drawn; the texts beside them are not translated, so a key named there stays as written.
const HelpPage pages[] = {
    {"Driving",
     {{"^", "Accelerate"},
      {"v", "Brake and reverse"},
      {"< >", "Steer"},
      {"Shift", "Slide through a tight corner"},
      {"W", "Jump"},
      {"A", "Change up, in a speed race"},
      {"Esc", "Leave the race"}}},
    {"Finding a race",
     {{"", "Pick a channel that suits your level.", Icon::Flag},
      {"", "Click a room to join it, or use Quick join.", Icon::People},
      {"", "Rest the cursor on a room to see who is in it.", Icon::Person},
      {"", "A padlock means that the room has a password.", Icon::Lock},
      {"", "Create room makes you the room master.", Icon::Crown}}},
    {"The waiting room",
     {{"F6", "Ready, or Start for the room master"},
      {"", "The master picks the track, the laps and the teams mode.", Icon::Crown},
      {"", "The master's right click on an empty place adds a bot.", Icon::Wheel},
      {"", "In a team race, click A or B to pick your side.", Icon::People},
      {"", "You may visit the shop until the countdown calls you back.", Icon::Clock}}},
    {"Race modes",
     {{"", "Item race: buy shots with coins, and finish first.", Icon::Rocket},
      {"", "Speed race: no weapons, only gears and drifts.", Icon::Bolt},
      {"", "Item death: hits cost hit points. Stay in the race!", Icon::Heart},
      {"", "Time attack: every 30 seconds the last racer is out.", Icon::Clock},
      {"", "Clan race: two clans race for clan points.", Icon::Shield}}},
    {"Views",
     {{"C", "Switch the view"},
      {"F1", "Chase camera; shows or hides the keys"},
      {"F2", "From above"},
      {"F3", "Looking back"},
      {"F4", "Circling the kart"},
      {"F5", "Rear-view mirror, if the options put it on a key"}}},
    {"Weapons",
     {{"A S D", "Fire the weapon in that slot"},
      {"F", "The fourth slot, once you own it"},
      {"", "Every shot costs coins: collect them on the track.", Icon::Coin},
      {"", "A weapon needs a moment to reload.", Icon::Clock},
      {"", "Choose your weapons under My Room, Weapons.", Icon::Home}}},
    {"Shop and My Room",
     {{"", "Races earn experience and Reveze.", Icon::Coin},
      {"", "Click a card in the shop to try the item on.", Icon::Bag},
      {"", "Some items need a higher level.", Icon::Lock},
      {"", "My Room holds what you own, and your trophies.", Icon::Home},
      {"", "Drag your driver to look from all sides.", Icon::Person}}},
    {"Friends and clans",
     {{"Enter", "Type a chat line, and send it"},
      {"", "Right-click a name to add a friend or to invite.", Icon::People},
      {"", "Click a friend's name to whisper.", Icon::Person},
      {"", "Friends opens your friend list, clan chat and mail.", Icon::Mail},
      {"", "Join or found a clan to enter clan races.", Icon::Shield}}},
    {"Gears",
     {{"A", "Change up: each gear has a higher top speed"},
      {"Shift", "Change down (left Shift)"},
      {"", "Gears exist in speed races and time attack only.", Icon::Gear},
      {"", "Change up when the needle stops climbing.", Icon::Bolt}}},
    {"Drifting",
     {{"< >", "Steer into the corner"},
      {"Shift", "Tap left Shift while you steer: the kart drifts"},
      {"", "Let go of the arrow to end the drift.", Icon::Wheel},
      {"", "A drift costs a gear, so change up afterwards.", Icon::Gear}}},
    {"The speed kick",
     {{"", "Hold a drift until the sparks fly.", Icon::Star},
      {"^", "Let go and press again as you straighten out"},
      {"", "A long enough drift is rewarded with extra speed.", Icon::Bolt}}},
    {"Boosts",
     {{"", "Drifting fills the gauge at the bottom of the screen.", Icon::Wheel},
      {"", "Each full gauge stores a boost.", Icon::Bolt},
      {"^ ^", "Tap twice, quickly, to use one"},
      {"", "Save them for the long straights.", Icon::Flag}}},
};

/// The two keys that lie elsewhere on an AZERTY keyboard.
std::string_view onKeyboard(std::string_view key, bool azerty) {
    // Only a key that is exactly "A" or "W" changes; names such as "Shift" pass through unchanged.
    return azerty && key == "A" ? "Q" : azerty && key == "W" ? "Z" : key;
}

/// Right-aligned. "^", "v", "<" and ">" are the arrow keys.
void drawKeys(Canvas& canvas, std::string_view keys, Point right, bool azerty) {
    // A key's position in this string is its index in arrowIcons, so both have to keep the same
    // order.
    constexpr std::string_view arrows = "^v<>";
    constexpr Icon arrowIcons[] = {Icon::Up, Icon::Down, Icon::Left, Icon::Right};
    // Takes keys from the end of the list, because the caps are placed from right to left. "A S D"
    // yields D, then S, then A, which reads in the written order on the page. An empty list draws
    // nothing.
    while (!keys.empty()) {
        const size_t blank = keys.rfind(' ');
        // When no blank is left, blank is npos, and adding 1 wraps it to 0, so the whole rest is
        // the key.
        const std::string_view key = keys.substr(blank + 1);
        keys = keys.substr(0, blank == keys.npos ? 0 : blank);

        // Names of up to two characters, such as "F1", fit the square cap; "Shift" or "Esc" needs
        // the wide one.
        const float width = key.size() > 2 ? 62 : 33;
        const Box cap{right.x - width, right.y - 17, width, 34};
        // Keys need exactly one blank between them: a double blank makes an empty key, which find
        // reports at position 0, the up arrow.
        const size_t arrow = arrows.find(key);
        keyCap(canvas, cap, arrow == arrows.npos ? onKeyboard(key, azerty) : "");
        if (arrow != arrows.npos)
            icon(canvas, arrowIcons[arrow], cap.inset(9).moved(0, -2), ink);
        // The next cap goes to the left, three pixels away. The point is a copy, so the caller's
        // stays as it was.
        right.x -= width + 3;
    }
}

void drawHelpPage(Canvas& canvas, int number, bool azerty) {
    const HelpPage& page = pages[number];
    window(canvas, canvas.box(), page.title);
    well(canvas, {12, 42, 673, 344});
    // The page number also picks the figure, so that pages differ. The kart number stays below 28:
    // page 10 gives 30 % 28 = 2.
    drawFigure(canvas, {524, 226, 160, 160}, number, number * 3 % 28, 0.6f);
    // Shares 328 pixels among the lines, which leaves 8 free at the top and bottom of the well.
    // Seven lines get about 46.9 each; five would get 65.6 and are held to 58, so short pages
    // don't spread out too far.
    const float pitch = std::min(58.0f, 328 / float(page.lines.size()));
    // Lines are placed by their centre, so the first one starts half a pitch down.
    float y = 50 + pitch / 2;
    for (const HelpLine& line : page.lines) {
        if (line.keys.empty())
            sticker(canvas, line.icon, {93, y - 16, 32, 32}, sun);
        // Needs no test for empty keys, as drawKeys then draws nothing and leaves the sticker
        // alone.
        drawKeys(canvas, line.keys, {126, y}, azerty);
        body(canvas, line.text, {140, y}, Align::Left, 17);
        y += pitch;
    }
}

/// Five for the lobby, then five for the waiting room. "%s" is the first weapon's key.
constexpr const char* tips[] = {
    "Click a room to join it,\nor create one of your\nown.",
    "New here? Help, at the\ntop, shows you how\nto drive.",
    "Races earn Reveze.\nSpend it on karts and\ngear in the shop.",
    "Right-click a name in\nthe list to make a\nfriend.",
    "Drag your driver\nwith the mouse to\ntake a look around.",
    "Press F6 when you are\nready. The room master\nstarts the race.",
    "Drive with the arrow\nkeys. Shift helps in\ntight corners.",
    "In item races, collect\ncoins and fire with\n%s, S and D.",
    "In speed races, change\nup with %s and drift\nwith left Shift.",
    "Press Enter to chat\nwith the others in\nthis room.",
};

void drawTips(Canvas& canvas, bool azerty) {
    // Each tip owns a band 128 pixels high, so the ten tips fill 1280 pixels. A tip's place in the
    // list sets its band, and a longer text has to stay within its own.
    float y = 0;
    // Copies each tip into a string, so the placeholder can be replaced without touching the
    // table.
    for (std::string tip : tips) {
        // Replaces the first "%s" only, which is enough while no tip holds more than one.
        if (const size_t key = tip.find("%s"); key != tip.npos)
            tip.replace(key, 2, onKeyboard("A", azerty));
        canvas.text(tip, {12, y + 74},
                    {.size = 16, .paint = ink, .align = Align::Left, .font = Font::Regular, .maxWidth = 152});
        y += 128;
    }
}

void drawGuide(Canvas& canvas) {
    const Shape bubble = Shape::roundedRectangle({109, 28, 171, 124}, 16);
    // The tail reaches three pixels into the bubble, so that the two fills join without a gap.
    const Shape tail = Shape::polygon({{112, 84}, {112, 108}, {94, 104}});
    // Both outlines come before both fills. Outlining and filling one shape at a time would leave
    // a dark line where the tail meets the bubble.
    for (const Shape& shape : {bubble, tail})
        canvas.outline(shape, 4, ink);
    for (const Shape& shape : {bubble, tail})
        canvas.fill(shape, white);
    pill(canvas, {119, 37, 52, 22}, orange, "Tip");
    drawFigure(canvas, {-8, 50, 120, 120}, 3, 20, -0.45f);
}

/// The game draws the ticks at x 65 and the bars from x 292.
void drawSoundOptions(Canvas& canvas) {
    window(canvas, canvas.box(), "Sound");
    // The two rows are 46 pixels apart, and their frames start two pixels left of what the game
    // draws: 63 for the ticks at 65, 290 for the bars at 292. Moving a frame alone would put it
    // out of line with them.
    float y = 61;
    for (const char* name : {"Music", "Effects"}) {
        field(canvas, {63, y - 2, 24, 24});
        body(canvas, name, {98, y + 10}, Align::Left, 18);
        label(canvas, "Volume", {255, y + 10}, Align::Right);
        field(canvas, {290, y - 1, 306, 22});
        y += 46;
    }
}

}  // namespace

void writeHelpPictures(const Folder& folder) {
    // Relies on the help entries of LobbyPicture following one another from Help1 in the order of
    // pages.
    for (int page = 0; page < firstAddedHelpPage; ++page)
        paintPicture(folder, Picture::Help1 + page, [&](Canvas& c) { drawHelpPage(c, page, false); });
    // These pages are saved by path and not through a LobbyPicture, so the canvas size is given
    // here. The last index has to stay within pages, which has twelve entries.
    for (int page = firstAddedHelpPage; page < firstAddedHelpPage + addedHelpPageCount; ++page) {
        Canvas canvas(697, 426);
        drawHelpPage(canvas, page, false);
        // The doubled percent sign leaves a literal "%c" in the name, while the page number counts
        // from 1: index 8 ends in "[%c]09.png".
        savePicture(folder, canvas, format("./Media/NewRoom/Help/[%%c]%02d.png", page + 1));
    }
    // Page 0 shows the keys W and A and page 5 shows A, S and D, so both need a second picture
    // with Z and Q in their place.
    paintPicture(folder, Picture::Help1Azerty, [](Canvas& c) { drawHelpPage(c, 0, true); });
    paintPicture(folder, Picture::Help6Azerty, [](Canvas& c) { drawHelpPage(c, 5, true); });
    paintPicture(folder, Picture::Tips, [](Canvas& c) { drawTips(c, false); });
    paintPicture(folder, Picture::TipsAzerty, [](Canvas& c) { drawTips(c, true); });
    paintPicture(folder, Picture::HelpGirl, drawGuide);
    paintPicture(folder, Picture::SoundFrame, drawSoundOptions);
}

}  // namespace vantorel::sample
