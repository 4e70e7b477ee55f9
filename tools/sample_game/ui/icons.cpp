/*
 * Draws the theme's icons as shapes in a single colour, at whatever size the box asks for. icon
 * makes a Pen with a transparent square sheet, trace paints the chosen sign on it in grid units,
 * and the sheet is then laid centred over the canvas. The separate sheet is what allows holes:
 * erasing on the canvas itself would also remove the button beneath. sticker builds on icon,
 * repeating it in ink to form an outline.
 */
#include "sample_game/ui/theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantorel::sample::theme {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// Draws on a square of its own, in units of a 24 x 24 grid.
class Pen {
public:
    // One grid unit is a 24th of the sheet: on a 48 pixel sheet it measures 2 pixels.
    Pen(int size, Color color) : sheet(size, size), unit_(float(size) / 24), color_(color) {}

    Canvas sheet;

    void fill(const Shape& shape) { sheet.fill(shape.scaled({}, unit_, unit_), color_); }
    // Erases whatever earlier calls have painted, so a cut has to follow the fills it pierces and
    // precede those that should stay whole.
    void cut(const Shape& shape) { sheet.fill(shape.scaled({}, unit_, unit_), white, Blend::Erase); }
    void polygon(Shape::Contour points) { fill(Shape::polygon(std::move(points))); }
    void disc(Point centre, float radius) { fill(Shape::circle(centre, radius)); }
    void block(Box box, float radius = 1) { fill(Shape::roundedRectangle(box, radius)); }
    // Takes the points by value because it scales them in place. The width is in grid units too.
    void stroke(std::vector<Point> points, float width = 3) {
        for (Point& point : points)
            point = point * unit_;
        sheet.polyline(points, width * unit_, color_);
    }
    // The base shape points up, and each quarter turn goes clockwise, so 1 points right and 3
    // points left.
    void arrow(float quarterTurns) {
        fill(Shape::polygon({{12, 5}, {21, 17}, {3, 17}}).rotated({12, 12}, quarterTurns * pi / 2));
    }
    void person(Point head, float radius) {
        disc(head, radius);
        // The shoulders are the upper half of a disc, as angles from pi to 2 pi lie above the
        // centre when y grows downwards. For a head at y 7 with radius 5, the disc is centred at
        // 22.5 with radius 9.25, so the shoulders start at 13.25, just below the head's end at 12.
        fill(Shape::arc({head.x, head.y + radius * 3.1f}, 0, radius * 1.85f, pi, 2 * pi));
    }

private:
    float unit_;
    Color color_;
};

void trace(Pen& pen, Icon which) {
    constexpr Point middle{12, 12};
    // There is no default case: an icon without a case leaves the sheet empty.
    switch (which) {
    case Icon::Up: return pen.arrow(0);
    case Icon::Right: return pen.arrow(1);
    case Icon::Down: return pen.arrow(2);
    case Icon::Left: return pen.arrow(3);
    case Icon::Cross: pen.stroke({{5, 5}, {19, 19}}, 4); return pen.stroke({{19, 5}, {5, 19}}, 4);
    case Icon::Tick: return pen.stroke({{4, 13}, {10, 19}, {20, 5}}, 4.5f);
    case Icon::Plus: pen.block({10, 3, 4, 18}); return pen.block({3, 10, 18, 4});
    case Icon::Back:
        return pen.polygon({{1, 12}, {11, 3}, {11, 8.5f}, {22, 8.5f}, {22, 15.5f}, {11, 15.5f}, {11, 21}});
    case Icon::Power:
        // The arc leaves out 0.4 pi around the top, where the bar goes.
        pen.fill(Shape::arc({12, 13}, 6.5f, 10, -pi * 0.3f, pi * 1.3f));
        return pen.block({10.3f, 1, 3.4f, 12}, 1.5f);
    case Icon::Home:
        pen.polygon({{12, 2}, {23, 12}, {20, 12}, {20, 22}, {4, 22}, {4, 12}, {1, 12}});
        return pen.cut(Shape::rectangle({9.5f, 14, 5, 9}));
    case Icon::Bag:
        pen.fill(Shape::arc({12, 8}, 3.5f, 6, pi, 2 * pi));
        return pen.polygon({{4, 8}, {20, 8}, {22, 22}, {2, 22}});
    case Icon::Shield:
        return pen.polygon({{12, 1}, {21, 4}, {21, 12}, {18, 18}, {12, 23}, {6, 18}, {3, 12}, {3, 4}});
    case Icon::Person: return pen.person({12, 7}, 5);
    case Icon::People:
        pen.person({17, 8}, 3.6f);
        // Clears a rim around the front person's shoulders, which have a radius of about 8.
        // Without it the two people would merge into one blob; the front one has to be drawn after
        // the cut.
        pen.cut(Shape::circle({8.5f, 21}, 9.4f));
        return pen.person({8.5f, 7.5f}, 4.3f);
    case Icon::Trophy:
        pen.fill(Shape::ring({5.5f, 7.5f}, 2.4f, 4.2f));
        pen.fill(Shape::ring({18.5f, 7.5f}, 2.4f, 4.2f));
        pen.polygon(
            {{6, 2}, {18, 2}, {17.5f, 11}, {13.5f, 15}, {13.5f, 19}, {10.5f, 19}, {10.5f, 15}, {6.5f, 11}});
        return pen.block({6.5f, 19, 11, 3.5f});
    case Icon::Gear:
        // Each bar runs right through the centre and makes two teeth, so four bars at steps of 45
        // degrees give eight. The disc then fills the gaps between them, and the hole is cut last.
        for (int tooth = 0; tooth < 4; ++tooth)
            pen.fill(Shape::roundedRectangle({9.6f, 1, 4.8f, 22}, 1).rotated(middle, float(tooth) * pi / 4));
        pen.disc(middle, 8);
        return pen.cut(Shape::circle(middle, 3.8f));
    case Icon::Question: pen.disc(middle, 11); return pen.cut(Shape::text("?", 22).moved({6.6f, 12}));
    case Icon::Flag:
        pen.block({3, 2, 2.4f, 21});
        pen.block({5, 2.5f, 17, 13});
        // The cells are the corners and the centre of a 3 x 3 board. Cutting these five leaves the
        // other four and a thin border, which reads as a chequered flag.
        for (Point cell : {Point{6, 3.5f}, {16, 3.5f}, {11, 7.2f}, {6, 10.9f}, {16, 10.9f}})
            pen.cut(Shape::rectangle({cell.x, cell.y, 5, 3.7f}));
        return;
    case Icon::Star: return pen.fill(Shape::star({12, 13}, 5.4f, 11.5f, 5));
    case Icon::Bolt: return pen.polygon({{15, 1}, {4, 14}, {11, 14}, {9, 23}, {20, 10}, {13, 10}});
    case Icon::Heart:
        pen.disc({7.3f, 8.5f}, 5.7f);
        pen.disc({16.7f, 8.5f}, 5.7f);
        return pen.polygon({{2.9f, 12.2f}, {12, 8}, {21.1f, 12.2f}, {12, 22}});
    case Icon::Clock:
        pen.fill(Shape::ring({12, 13.5f}, 7.2f, 9.8f));
        pen.block({9, 1, 6, 3});
        return pen.stroke({{12, 8.5f}, {12, 13.5f}, {15.5f, 15.5f}}, 2.2f);
    case Icon::Lock:
        pen.fill(Shape::ring({12, 8.5f}, 3.8f, 6.4f));
        // Covers the lower part of the ring, so that only the shackle shows above the body.
        pen.block({4, 10, 16, 12.5f}, 2);
        return pen.cut(Shape::roundedRectangle({10.7f, 13.5f, 2.6f, 5.5f}, 1.3f));
    case Icon::Gift:
        pen.block({2, 7, 20, 5});
        pen.block({4, 13, 16, 9.5f});
        pen.cut(Shape::rectangle({11, 7, 2, 16}));
        pen.fill(Shape::ring({8.6f, 4.5f}, 1.3f, 3.2f));
        return pen.fill(Shape::ring({15.4f, 4.5f}, 1.3f, 3.2f));
    case Icon::Mail:
        pen.block({1, 4.5f, 22, 15}, 2);
        return pen.cut(Shape::polygon({{1, 5.5f}, {12, 12}, {23, 5.5f}, {23, 8}, {12, 14.5f}, {1, 8}}));
    case Icon::Crown:
        return pen.polygon({{1.5f, 6}, {7.5f, 12}, {12, 3}, {16.5f, 12}, {22.5f, 6}, {20, 20}, {4, 20}});
    case Icon::Coin: pen.disc(middle, 10.5f); return pen.cut(Shape::ring(middle, 6, 7.6f));
    case Icon::Gem:
        pen.polygon({{6, 3}, {18, 3}, {23, 9.5f}, {12, 22}, {1, 9.5f}});
        return pen.cut(Shape::rectangle({0, 9, 24, 1.2f}));
    case Icon::Note:
        pen.disc({6, 18.5f}, 3.8f);
        pen.disc({17, 16.5f}, 3.8f);
        return pen.stroke({{8.6f, 18}, {8.6f, 5}, {19.6f, 3}, {19.6f, 16}}, 2.4f);
    case Icon::Rocket:
        // The upright outline runs from y -1 to 25, beyond the grid, but the turn by 45 degrees
        // brings it back inside: the tip ends up near (21.2, 2.8).
        pen.fill(Shape::polygon({{12, -1},
                                 {16, 5},
                                 {16, 14},
                                 {20, 20},
                                 {14, 19},
                                 {12, 25},
                                 {10, 19},
                                 {4, 20},
                                 {8, 14},
                                 {8, 5}})
                     .rotated(middle, pi / 4));
        // Given in sheet coordinates after the turn: (15, 9) lies on the rocket's slanted axis.
        return pen.cut(Shape::circle({15, 9}, 2));
    case Icon::Wheel:
        pen.fill(Shape::ring(middle, 8, 11));
        pen.disc(middle, 3.4f);
        pen.stroke({{3, 11}, {21, 11}}, 2.6f);
        return pen.stroke({middle, {12, 21}}, 2.6f);
    }
}

}  // namespace

void icon(Canvas& canvas, Icon which, Box box, Color color) {
    // The size and the position are both rounded to whole pixels, so the finished sheet is copied
    // without resampling. A 33 x 26 box at the origin gives a 26 pixel sheet at x = round(16.5 -
    // 13) = 4.
    const float size = std::round(std::min(box.width, box.height));
    Pen pen(int(size), color);
    trace(pen, which);
    canvas.blit(pen.sheet, int(std::lround(box.centre().x - size / 2)),
                int(std::lround(box.centre().y - size / 2)));
}

void sticker(Canvas& canvas, Icon which, Box box, Color color) {
    // The outline grows with the box but never falls below one pixel: a 32 pixel box gets 1, a 66
    // pixel box gets 3. Insetting by the same amount keeps the shifted copies inside the box.
    const float edge = std::max(1.0f, std::round(std::min(box.width, box.height) / 22));
    const Box inner = box.inset(edge);
    // Nine copies in ink, shifted by up to one edge each way, merge into a thicker silhouette. The
    // coloured icon has to come last to leave only its rim visible.
    for (float dy : {-edge, 0.0f, edge})
        for (float dx : {-edge, 0.0f, edge})
            icon(canvas, which, inner.moved(dx, dy), ink);
    icon(canvas, which, inner, color);
}

}  // namespace vantorel::sample::theme
