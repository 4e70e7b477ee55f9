/*
 * Draws a course's minimap and builds the cards and backgrounds that use a finished postcard. The
 * picture and its world corners both take their scale from `minimapScale`, so changing the border
 * moves them together. The cards are layered in call order, with later shapes covering earlier
 * ones, so the order of the fills, blits and texts matters.
 */
#include "sample_game/tracks/map_art.h"

#include "sample_game/tracks/landscape.h"

namespace vantorel::sample {
namespace {

constexpr float minimapMiddle = minimapSize / 2;
constexpr Color nightBlue = rgb(0x0c1430);

/// World units to a pixel of the minimap.
float minimapScale(const Footprint& footprint) {
    // Kept free on both sides, so the footprint spans `minimapSize - 20` pixels.
    constexpr float border = 10;
    return footprint.side / (minimapSize - 2 * border);
}

}  // namespace

MinimapCorners minimapCornersFor(int mapIndex, const Course& course) {
    const Footprint footprint = footprintOf(course);
    const float scale = minimapScale(footprint);
    const Vec2 shift =
        (minimapOrigin(mapIndex) - minimapPictureAt - Vec2{minimapMiddle, minimapMiddle}) * scale;
    // This is the world point that `onMap` would draw at pixel `minimapOrigin - minimapPictureAt`.
    // As `onMap` mirrors x but not z, x is subtracted and z added. The second corner lies one
    // whole picture further left and up.
    const Vec2 first{footprint.centre.x - shift.x, footprint.centre.z + shift.y};
    return {first, first + Vec2{1, -1} * (minimapSize * scale)};
}

Canvas drawMinimapPicture(const Course& course) {
    const Footprint footprint = footprintOf(course);
    const auto onMap = [&](Vec3 world) {
        const Vec3 offset = (world - footprint.centre) / minimapScale(footprint);
        return Point{minimapMiddle - offset.x, minimapMiddle + offset.z};
    };
    std::vector<Point> line;
    for (const Station& station : course.stations())
        line.push_back(onMap(station.centre));

    Canvas picture(minimapSize, minimapSize);
    // The wide dark pass goes first; the white one leaves (9 - 5) / 2 = 2 pixels of it on either
    // side.
    picture.polyline(line, 9, nightBlue.withAlpha(0.75f), true);
    picture.polyline(line, 5, white, true);
    picture.line(onMap(course[course.takeOff() - 1].centre), onMap(course[course.landing() + 1].centre), 5,
                 rgb(0xffa030));
    picture.line(onMap(course[0].at(-1500)), onMap(course[0].at(1500)), 3, rgb(0xe8352e));
    return picture;
}

Canvas drawChooserCard(const Canvas& postcard, const Canvas& minimap, std::string_view name) {
    Canvas card(274, 190);
    // The box keeps the postcard's 4:3 shape, so 8 pixels are cut off at the top and at the
    // bottom.
    card.blit(postcard, Box{0, -8, 274, 206});
    const Box footer{0, 140, 274, 50};
    card.fill(Shape::rectangle(footer), Paint::vertical(footer, nightBlue.withAlpha(0), nightBlue));
    card.blit(minimap, Box{192, 108, 80, 80});
    card.text(name, {10, 172},
              {.size = 22,
               .align = Align::Left,
               .outlineWidth = 1.5f,
               .outlineColor = nightBlue,
               .slant = 0.2f,
               .maxWidth = 180});
    card.outline(Shape::rectangle(card.box()), 4, nightBlue);
    return card;
}

Canvas drawRecordsCard(const Canvas& postcard, std::string_view name) {
    Canvas card(128, 48);
    card.blit(postcard, Box{0, -24, 128, 96});
    card.text(name, {64, 37}, {.size = 15, .outlineWidth = 1.5f, .maxWidth = 120});
    return card;
}

Canvas drawLockedCard(const Canvas& card) {
    Canvas locked = card;
    locked.fill(nightBlue.withAlpha(0.7f));
    const Point middle = locked.box().at(0.5f, 0.45f);
    // The ring goes first, so that the lock's body covers its lower part and leaves a shackle.
    locked.fill(Shape::ring(middle - Point{0, 14}, 11, 17), rgb(0xd8dce4));
    locked.fill(Shape::roundedRectangle({middle.x - 23, middle.y - 10, 46, 38}, 6), rgb(0xffc02c));
    locked.fill(Shape::circle(middle + Point{0, 8}, 5), nightBlue);
    return locked;
}

Canvas drawResultBackground(const Canvas& postcard) {
    Canvas background(1024, 768);
    background.blit(postcard, background.box());
    background.fill(
        Paint::vertical(background.box(), nightBlue.withAlpha(0.45f), nightBlue.withAlpha(0.75f)));
    return background;
}

}  // namespace vantorel::sample
