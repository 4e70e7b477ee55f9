// The frames, digits and marks that stay on the screen.

#include "sample_game/overlay/painters.h"
#include "sample_game/tracks/designs.h"

namespace vantorel::sample {
namespace {

using enum HudPicture;
using namespace theme;

Color placeColor(int place) {
    return place >= 1 && place <= 3 ? medals[place - 1] : sky;
}

void clockFrame(Canvas& canvas) {
    plate(canvas, {24, 0, 218, 31});
    label(canvas, "TIME", {36, 16}, Align::Left, 17);
    shout(canvas, ":", {134.5f, 16}, 24, white);
    shout(canvas, ".", {187.5f, 18}, 24, white);
}

void lapFrame(Canvas& canvas) {
    plate(canvas, {14, 0, 114, 31});
    label(canvas, "LAP", {25, 16}, Align::Left, 17);
    shout(canvas, "/", {94.5f, 15}, 24, white);
}

void recordFrame(Canvas& canvas) {
    plate(canvas, canvas.box());
    label(canvas, "TRACK RECORD", {80, 11}, Align::Centre, 13);
    sticker(canvas, Icon::Trophy, {20, 19, 22, 22}, sun);
    shout(canvas, ":", {90.5f, 30}, 16, white);
    shout(canvas, ".", {124, 32}, 16, white);
}

void places(Canvas& canvas) {
    constexpr const char* endings[] = {"th", "st", "nd", "rd"};
    for (int place = 1; place <= 8; ++place) {
        const Box cell = cellOf(canvas, place, 9);
        shout(canvas, endings[place <= 3 ? place : 0], cell.at(0.77f, 0.52f), 38, placeColor(place));
        shout(canvas, std::to_string(place), cell.at(0.34f, 0.36f), 112, placeColor(place));
    }
}

Painter placeNumbers(bool withGround) {
    return [=](Canvas& canvas) {
        for (int place = 1; place <= 8; ++place) {
            const Box row{0, float(place * 20 - 19), 18, 18};
            if (withGround)
                plate(canvas, row, 4, 0.85f);
            shout(canvas, std::to_string(place), row.centre(), 16, withGround ? placeColor(place) : white);
        }
    };
}

void labelPlaces(Canvas& canvas) {
    for (int place = 1; place <= 8; ++place) {
        const Point centre = cellOf(canvas, place, 10).centre();
        edged(canvas, Shape::circle(centre, 7), placeColor(place));
        canvas.text(std::to_string(place), centre, {.size = 14, .paint = ink});
    }
}

void mapStrips(Canvas& canvas) {
    for (float top = 0; const TrackDesign& design : trackDesigns()) {
        plate(canvas, {0, top + 3, 210, 32});
        sticker(canvas, Icon::Flag, {8, top + 9, 20, 20}, sun);
        heading(canvas, design.name, {118, top + 19}, 20, Align::Centre, white, 166);
        top += 36;
    }
}

/// It points down.
Painter triangle(Color color) {
    return [=](Canvas& canvas) {
        const Box box = canvas.box().inset(0.8f);
        edged(canvas, Shape::polygon({box.at(0, 0), box.at(1, 0), box.at(0.5f, 1)}), color, 1.6f);
    };
}

Painter disc(Color color) {
    return [=](Canvas& canvas) { edged(canvas, Shape::ellipse(canvas.box().inset(1)), color); };
}

Painter bar(Color color) {
    return [=](Canvas& canvas) {
        const Box box = canvas.box().inset(canvas.height() > 10 ? 2 : 0);
        canvas.fill(Shape::roundedRectangle(box, std::min(box.height / 2, 4.0f)),
                    Paint::vertical(box, color.lighter(0.5f), color));
    };
}

Painter ground(float radius, float opacity) {
    return [=](Canvas& canvas) { plate(canvas, canvas.box(), radius, opacity); };
}

void pulse(Canvas& canvas) {
    for (int frame = 0; frame < 3; ++frame) {
        const float radius = 7 + 4 * float(frame);
        canvas.fill(Shape::ring(cellOf(canvas, frame, 3).centre(), radius - 2, radius),
                    sun.withAlpha(1 - 0.3f * float(frame)));
    }
}

void loadingBalloon(Canvas& canvas) {
    canvas.line({34, 34}, {8, 92}, 2, white);
    plate(canvas, {14, 0, 76, 37}, 8, 0.9f);
    label(canvas, "Loading", {52, 11}, Align::Centre);
}

void letters(Canvas& canvas) {
    digits(canvas, white, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

}  // namespace

void addPanels(Painters& painters) {
    painters.merge(Painters{
        {ClockFrame, clockFrame},
        {LapFrame, lapFrame},
        {RecordFrame, recordFrame},
        {Places, places},
        {PlaceNumbers, placeNumbers(true)},
        {TeamPlaceNumbers, placeNumbers(false)},
        {LabelPlaces, labelPlaces},
        {MapStrips, mapStrips},
        {LeftPanel,
         [](Canvas& canvas) {
             plate(canvas, {10, 148, 144, 144}, 14, 0.4f);
         }},
        {HitListPanel,
         [](Canvas& canvas) {
             canvas.fill(Shape::roundedRectangle({2, 30, 190, 104}, 8),
                         Paint::vertical({2, 30, 190, 104}, ink.withAlpha(0.25f), ink.withAlpha(0)));
         }},
        {ChatWindow,
         [](Canvas& canvas) {
             canvas.fill(Shape::roundedRectangle(canvas.box(), 10),
                         Paint::horizontal(canvas.box(), ink.withAlpha(0.35f), ink.withAlpha(0)));
         }},
        {MirrorFrame, ground(4, 1)},
        {OptionBack, ground(10, 0.7f)},
        {MoneyFrame, ground(8, 0.7f)},
        {WordBox, ground(6, 0.7f)},
        {LetterBox, ground(5, 0.7f)},
        {DriftFrame, ground(6, 0.7f)},
        {HpBack, ground(6, 0.7f)},
        {HpFrame, bar(ink)},
        {ReloadFrame, [](Canvas& canvas) { canvas.outline(Shape::rectangle(canvas.box()), 1.4f, ink); }},
        {DriftBar, bar(orange)},
        {ReloadBar, bar(green)},
        {Hp, bar(green)},
        {HpBar, bar(red)},
        {ItemHpBar, bar(sun)},
        {AlliedPlaceGround, bar(blue)},
        {EnemyPlaceGround, bar(red)},
        {Letters, letters},
        {Loading, loadingBalloon},
        {LoadingBall, disc(sun)},
        {Dot, disc(white)},
        {MePulse, pulse},
        {MinimapMe, triangle(sun)},
        {AlliedTriangle, triangle(sky)},
        {EnemyTriangle, triangle(red)},
        {AlliedMark, triangle(sky)},
        {EnemyMark, triangle(red)},
        {SelectTarget, triangle(sun)},
        {MissileTracking, triangle(orange)},
        {ClockDigits, digitStrip(white)},
        {SpeedDigits, digitStrip(white)},
        {RecordDigits, digitStrip(sun)},
        {FrameRateDigits, digitStrip(pale)},
        {LastSeconds, digitStrip(red)},
        {CoinDigits, digitStrip(sun)},
        {GoldDigits, digitStrip(sun)},
        {MoneyDigits, digitStrip(sun)},
        {MissionDigits, digitStrip(sun)},
        {SmallDigits, digitStrip(white)},
        {SmallRedDigits, digitStrip(red)},
        {TinyDigits, digitStrip(white)},
        {CostDigits, digitStrip(white)},
        {MissileCount, digitStrip(white)},
    });
}

}  // namespace vantorel::sample
