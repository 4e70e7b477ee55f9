// Countdown, banners, dialogs and help.

#include "sample_game/overlay/painters.h"

#include <numbers>
#include <random>

namespace vantorel::sample {
namespace {

using enum HudPicture;
using namespace theme;

Painter speedLines(uint32_t seed) {
    return [=](Canvas& canvas) {
        constexpr int lines = 46;
        std::minstd_rand random(seed);
        const auto share = [&] { return float(random() % 1000) / 1000; };
        const Point centre = canvas.box().centre();
        for (int line = 0; line < lines; ++line) {
            const float angle = (float(line) + share()) / lines * 2 * std::numbers::pi_v<float>;
            const float spread = 0.002f + 0.004f * share();
            canvas.fill(
                Shape::polygon({polar(centre, 340 + 160 * share(), angle), polar(centre, 700, angle - spread),
                                polar(centre, 700, angle + spread)}),
                white.withAlpha(0.4f));
        }
    };
}

Painter modeSign(std::string_view mode, Color color) {
    return [=](Canvas& canvas) {
        shout(canvas, mode, {68, 30}, 36, color, 96);
        shout(canvas, "RACE", {68, 60}, 28, white);
    };
}

void finish(Canvas& canvas) {
    for (const float top : {0.0f, 84.0f}) {
        canvas.fill(Shape::rectangle({6, top, 288, 16}), ink);
        chequer(canvas, {6, top, 288, 16}, 8);
    }
    shout(canvas, "FINISH!", canvas.box().centre(), 76, sun, 280);
}

void wrongWay(Canvas& canvas) {
    edged(canvas, Shape::circle({64, 50}, 44), white, 5);
    canvas.fill(Shape::circle({64, 50}, 40), red);
    canvas.fill(Shape::roundedRectangle({34, 42, 60, 16}, 3), white);
    shout(canvas, "WRONG WAY", {64, 112}, 24, white, 122);
}

void leaveDialog(Canvas& canvas) {
    window(canvas, canvas.box(), "Leave the race");
    sticker(canvas, Icon::Flag, {26, 66, 60, 60}, sun);
}

struct KeyLine {
    std::string_view keys;
    std::string_view action;
};

Painter keyHelp(bool azerty, bool weapons) {
    return [=](Canvas& canvas) {
        const KeyLine use = weapons ? KeyLine{azerty ? "Q S D F" : "A S D F", "Weapons"}
                                    : KeyLine{azerty ? "Q" : "A", "Gear up"};
        const KeyLine lines[] = {{"Arrows", "Drive"},
                                 {"Shift", weapons ? "Handbrake" : "Drift, gear down"},
                                 use,
                                 {azerty ? "Z" : "W", "Jump"},
                                 {"C", "Look back"},
                                 {"Esc", "Leave"}};
        plate(canvas, {0, 0, 196, 170}, 10, 0.75f);
        for (float top = 8; const auto& [keys, action] : lines) {
            keyCap(canvas, {8, top, 72, 23}, keys);
            label(canvas, action, {88, top + 12});
            top += 26;
        }
    };
}

Painter handicap(Icon which, std::string_view text) {
    return [=](Canvas& canvas) {
        const Box box = canvas.box();
        sticker(canvas, which, box.inset(box.width * 0.22f).moved(0, -box.height * 0.1f), red);
        shout(canvas, text, box.at(0.5f, 0.84f), box.height / 5, white, box.width - 8);
    };
}

void missileWarning(Canvas& canvas) {
    for (const int lit : {0, 1}) {
        const Box box{60, 128 * float(lit) + 56, 190, 70};
        edged(canvas, Shape::roundedRectangle(box.inset(2), 12),
              (lit ? red : red.darker(0.55f)).withAlpha(0.9f), 4);
        shout(canvas, "INCOMING!", box.at(0.5f, 0.28f), 28, lit ? sun : white, 170);
        sticker(canvas, Icon::Rocket, {box.x + 60, box.y + 37, 28, 28});
    }
}

}  // namespace

void addSigns(Painters& painters) {
    painters.merge(Painters{
        {CountThree, words("3", red)},
        {CountTwo, words("2", orange)},
        {CountOne, words("1", sun)},
        {Start, words("GO!", green)},
        {FinalLap, words("FINAL LAP", sun)},
        {RaceOver, words("RACE OVER", red)},
        {MaxCoins, words("FULL", red)},
        {Finish, finish},
        {ItemMode, modeSign("ITEM", pink)},
        {SpeedMode, modeSign("SPEED", sky)},
        {SpeedLines1, speedLines(11)},
        {SpeedLines2, speedLines(47)},
        {WrongWay, wrongWay},
        {LeaveDialog, leaveDialog},
        {ItemKeyHelp, keyHelp(false, true)},
        {ItemKeyHelpAzerty, keyHelp(true, true)},
        {SpeedKeyHelp, keyHelp(false, false)},
        {SpeedKeyHelpAzerty, keyHelp(true, false)},
        {TimeAttackKeyHelp, keyHelp(false, false)},
        {TimeAttackKeyHelpAzerty, keyHelp(true, false)},
        {WeaponLockSign, handicap(Icon::Lock, "LOCKED")},
        {KeyInvertSign, handicap(Icon::Wheel, "REVERSED")},
        {MissileWarning, missileWarning},
    });
}

}  // namespace vantorel::sample
