// The lobby's small pictures, and the clan emblems.

#include "client/game/lobby/emblems.h"
#include "client/state/app.h"
#include "sample_game/ui/lobby_art.h"

namespace vantorel::sample {
namespace {

using namespace theme;
using Picture = LobbyPicture;

// drawGrades uses the first six. drawEmblemBack indexes by number - 1, so these nine colours allow
// emblemBackCount to be ten at most.
constexpr Color rainbow[] = {green, teal, blue, violet, pink, red, orange, sun.darker(0.15f), grey};

/// A row for each tier, with a shape and colour of its own, and in it the grades' numbers.
void drawGrades(Canvas& canvas) {
    // The cell size comes from the width alone, which lets one function paint both grade sheets.
    // The canvas must be tall enough for levelTierCount such rows.
    const float size = float(canvas.width()) / levelGradeCount;
    for (int tier = 0; tier < levelTierCount; ++tier) {
        for (int grade = 0; grade < levelGradeCount; ++grade) {
            const Box cell = Box{size * float(grade), size * float(tier), size, size}.inset(1.5f);
            const float radius = cell.width / 2;
            // Shape and colour together tell the tiers apart, as the colours repeat after six:
            // tier 1 is a teal circle with a white rim, tier 7 a teal rounded square with a
            // sun-coloured one.
            const Shape shape = tier < 6    ? Shape::circle(cell.centre(), radius)
                                : tier < 12 ? Shape::roundedRectangle(cell, 4)
                                            : Shape::star(cell.centre(), radius * 0.8f, radius + 0.5f, 8);
            const Color color = rainbow[tier % 6];
            // The outline goes first, and the fill then covers whatever part of it lies inside the
            // shape.
            canvas.outline(shape, 2, tier < 6 ? white : sun);
            canvas.fill(shape, Paint::vertical(cell, color.lighter(0.1f), color.darker(0.3f)));
            canvas.text(std::to_string(grade + 1), cell.centre(), {.size = size * 0.66f});
        }
    }
}

// Draws ranks 1 to 3 downwards, 20 apart: a firstY of 10 puts them at 10, 30 and 50. The dark disc
// is one larger in radius than the medal and leaves a thin rim.
void drawMedalColumn(Canvas& canvas, float x, float firstY) {
    for (int rank = 0; rank < 3; ++rank) {
        const Point centre{x, firstY + 20 * float(rank)};
        canvas.fill(Shape::circle(centre, 8), ink);
        canvas.fill(Shape::circle(centre, 7), medals[rank]);
        canvas.text(std::to_string(rank + 1), centre, {.size = 12, .paint = ink});
    }
}

void writeSmallPictures(const Folder& folder) {
    const auto paint = [&](Picture picture, const std::function<void(Canvas&)>& draw) {
        paintPicture(folder, picture, draw);
    };
    for (Picture strip : {Picture::RoomDigits, Picture::PlayerCountDigits, Picture::MedalDigits})
        paint(strip, [](Canvas& c) { digits(c); });
    paint(Picture::TimerDigits, [](Canvas& c) { digits(c, sun); });
    // Both sheets take the same drawing; only the canvas that paintPicture hands over differs.
    paint(Picture::Grade18, drawGrades);
    paint(Picture::Grade24, drawGrades);
    paint(Picture::Medal, [](Canvas& c) { drawMedalColumn(c, 8.5f, 10); });
    paint(Picture::BestTimeMedals, [](Canvas& c) {
        // The backdrop comes first and is a quarter transparent, with the medals on top of it.
        c.fill(Shape::roundedRectangle(c.box(), 8), ink.withAlpha(0.75f));
        drawMedalColumn(c, 11, 13);
    });
    for (Picture tick : {Picture::Check, Picture::CheckBig})
        paint(tick, [](Canvas& c) { icon(c, Icon::Tick, c.box(), sun); });
    for (Picture bar : {Picture::ExpBar, Picture::VolumeBar})
        paint(bar, [](Canvas& c) {
            // Painted at full length, with the gradient stretched over the whole canvas.
            c.fill(Shape::roundedRectangle(c.box(), 3), Paint::horizontal(c.box(), green, sun));
        });
    for (Picture track : {Picture::ShopScrollBackground, Picture::MyRoomScrollBackground})
        paint(track, [](Canvas& c) { well(c, c.box(), 6); });
    // The empty braces leave the button without a label.
    paint(Picture::ScrollThumb, [](Canvas& c) { button(c, c.box(), {}, State::Normal, sky); });
    paint(Picture::RowHighlight,
          [](Canvas& c) { c.fill(Shape::roundedRectangle(c.box(), 5), blue.withAlpha(0.55f)); });
    paint(Picture::ChatInput, [](Canvas& c) {
        field(c, c.box());
        // The inset is half the stroke's width, which keeps the outline from being cut at the
        // canvas edge.
        c.outline(Shape::roundedRectangle(c.box().inset(0.75f), 4), 1.5f, sun);
    });
    paint(Picture::HelpPageNumber, [](Canvas& c) { field(c, c.box()); });
    paint(Picture::ApproveReadyIcon, [](Canvas& c) { sticker(c, Icon::Person, c.box(), sun); });
    paint(Picture::GiftIcon, [](Canvas& c) { sticker(c, Icon::Gift, c.box(), sun); });
    // The box starts 3 above the canvas, which shifts the envelope up.
    paint(Picture::NewMailIcon, [](Canvas& c) { icon(c, Icon::Mail, {0, -3, 18, 18}, sun); });
    paint(Picture::Sample, [](Canvas& c) { pill(c, {0, 6, 72, 22}, pink, "Try on"); });
    for (Picture flash : {Picture::BackFlash, Picture::BuyQivFlash, Picture::TakeGiftFlash})
        paint(flash, [](Canvas& c) { highlight(c, c.box()); });
}

/// The lobby loads these, although no screen shows them.
void writeSparePictures(const Folder& folder) {
    using enum LobbyPicture;
    // A flat fill is enough here; what counts is that a file exists for each name.
    for (Picture picture :
         {WindowName, WaitRoomItemArray, LevelPanel, TeamNum,   Display,   ThinBar,   SelectTextBackground,
          Page,       Signal0,           Signal1,    Signal2,   Signal3,   Signal4,   Signal5,
          Signal6,    PayMethod,         Duration1,  Duration2, Duration3, Duration4, Duration5,
          ItemSlot})
        paintPicture(folder, picture, [](Canvas& canvas) { canvas.fill(deep); });
}

// The shapes and letters below use fixed coordinates such as a radius of 45 and a centre at 50, so
// they have to change along with this size.
constexpr int emblemSize = 100;

void drawEmblemBack(Canvas& canvas, int number) {
    // The inset leaves room for the white outline: the star reaches 46 from the centre, and half
    // of the 8 wide stroke takes it to the edge at 50.
    const Box box = canvas.box().inset(5);
    const Shape shapes[] = {
        Shape::polygon({box.at(0.5f, 0), box.at(0.95f, 0.12f), box.at(0.95f, 0.55f), box.at(0.78f, 0.82f),
                        box.at(0.5f, 1), box.at(0.22f, 0.82f), box.at(0.05f, 0.55f), box.at(0.05f, 0.12f)}),
        Shape::circle(box.centre(), 45), Shape::roundedRectangle(box, 18),
        Shape::star(box.centre(), 39, 46, 12)};
    // Numbers start at 1. Shapes repeat after four while colours run on, so 1 is a green shield
    // and 5 a pink one.
    const Shape& shape = shapes[(number - 1) % 4];
    const Color color = rainbow[number - 1];
    canvas.outline(shape, 8, white);
    canvas.fill(shape, Paint::vertical(box, color, color.darker(0.4f)));
}

/// The letters, then the same signs in each of three colours.
void drawEmblemFront(Canvas& canvas, int number) {
    constexpr int letters = 26;
    constexpr Icon signs[] = {Icon::Star,   Icon::Bolt,   Icon::Heart,  Icon::Crown, Icon::Flag,
                              Icon::Rocket, Icon::Wheel,  Icon::Trophy, Icon::Gem,   Icon::Gear,
                              Icon::Note,   Icon::Clock,  Icon::Shield, Icon::Home,  Icon::Gift,
                              Icon::Coin,   Icon::People, Icon::Plus};
    constexpr Color colors[] = {white, sun, sky.lighter(0.4f)};
    // Numbers 1 to 26 become A to Z and end here.
    if (number <= letters)
        return heading(canvas, std::string(1, char('A' + number - 1)), {50, 49}, 66);
    // The remaining numbers count from 0: 27 is a white star, and 45, 18 signs later, is a star
    // again in the second colour. Three rounds of 18 signs end at 80, so emblemFrontCount may be
    // 81 at most.
    const auto sign = size_t(number - letters - 1);
    sticker(canvas, signs[sign % std::size(signs)], canvas.box().inset(21), colors[sign / std::size(signs)]);
}

void writeEmblems(const Folder& folder) {
    // The value is generic, because the numbered emblems pass an int and the placeholders a
    // colour.
    const auto write = [&](const std::string& name, const auto& draw, auto value) {
        Canvas canvas(emblemSize, emblemSize);
        draw(canvas, value);
        canvas.save(folder, "./Media/ClamMark/" + name + ".png");
    };
    // Number 0 gets no file, since the drawing functions subtract one from the number. A count of
    // 10 therefore writes 1 to 9.
    for (int number = 1; number < emblemBackCount; ++number)
        write("Back/" + std::to_string(number), drawEmblemBack, number);
    for (int number = 1; number < emblemFrontCount; ++number)
        write("Front/" + std::to_string(number), drawEmblemFront, number);
    const auto placeholder = [](Canvas& canvas, Color color) {
        icon(canvas, Icon::Shield, canvas.box().inset(10), color);
    };
    // The two placeholders share one shield and differ only in opacity.
    write("ClanMarkEmpty", placeholder, steel.withAlpha(0.55f));
    write("ClanMarkEmpty2", placeholder, steel);
}

}  // namespace

// The three parts pass nothing to one another; they have only the folder in common.
void writeBadges(const Folder& folder) {
    writeSmallPictures(folder);
    writeSparePictures(folder);
    writeEmblems(folder);
}

}  // namespace vantorel::sample
