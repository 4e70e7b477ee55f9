/*
 * Collects a painter for each overlay picture in one map, then walks the list of textures, paints
 * each on a canvas of its own size and saves it under its path. The add functions only store
 * painters; drawing starts in that walk, so whatever a painter refers to must live until then.
 * Mission pictures, results and the boost flame don't go through the map and are written
 * afterwards. The helpers at the top give the painters a common look of dark edges and lit
 * letters.
 */
#include "sample_game/overlay/overlay.h"

#include "client/game/items/extra_weapons.h"
#include "sample_game/overlay/painters.h"

#include <algorithm>
#include <stdexcept>

namespace vantorel::sample {

void plate(Canvas& canvas, Box box, float radius, float opacity) {
    const Shape shape = Shape::roundedRectangle(box.inset(1), radius);
    canvas.fill(shape, theme::ink.withAlpha(opacity));
    // The edge fades along with the ground, at 0.7 of its opacity.
    canvas.outline(shape, 1.2f, theme::pale.withAlpha(opacity * 0.7f));
}

void shout(Canvas& canvas, std::string_view text, Point centre, float size, Color color, float maxWidth) {
    // The gradient covers only the band where the letters are, 0.6 of the size: for size 20 at y =
    // 50 it runs from 44 to 56. Over the full line height the letters would show just the middle
    // of it.
    const Box letters{0, centre.y - size * 0.3f, 1, size * 0.6f};
    // The outline grows with the size but never falls below 1.2, which holds up to a size of about
    // 21. Only sizes above 24 lean; 24 itself stays upright.
    canvas.text(text, centre,
                {.size = size,
                 .paint = Paint::vertical(letters, color.lighter(0.7f), color),
                 .outlineWidth = std::max(1.2f, size / 18),
                 .outlineColor = theme::ink,
                 .slant = size > 24 ? 0.14f : 0,
                 .maxWidth = maxWidth});
}

void edged(Canvas& canvas, const Shape& shape, const Paint& paint, float edge) {
    // The outline goes first, so the fill covers any part of it that falls inside the shape.
    canvas.outline(shape, edge, theme::ink);
    canvas.fill(shape, paint);
}

Box cellOf(const Canvas& canvas, int index, int count) {
    // Rounded so that cells start on whole pixels. The row may then miss the canvas width
    // slightly: 256 in 5 cells gives 51 each, 255 in all.
    const float width = std::round(float(canvas.width()) / float(count));
    return {width * float(index), 0, width, float(canvas.height())};
}

Painter words(std::string_view text, Color color) {
    return [=](Canvas& canvas) {
        const Box box = canvas.box();
        shout(canvas, text, box.centre(), box.height * 1.05f, color, box.width - box.height / 3);
    };
}

Painter digitStrip(Color color, int cells) {
    return [=](Canvas& canvas) {
        for (int digit = 0; digit < cells; ++digit) {
            const Box cell = cellOf(canvas, digit, cells);
            // Low strips get a thin outline that doesn't fill the digits' holes; otherwise it is a
            // sixteenth of the height, at least 1.2. A height of 32 gives 2.
            const float edge = cell.height < 12 ? 0.6f : std::max(1.2f, cell.height / 16);
            canvas.text(std::to_string(digit), cell.centre(),
                        {.size = cell.height * 1.2f,
                         .paint = Paint::vertical(cell, color.lighter(0.8f), color),
                         .outlineWidth = edge,
                         .outlineColor = theme::ink,
                         .maxWidth = cell.width - 2 * edge});
        }
    };
}

void writeOverlay(const Folder& folder) {
    Painters painters;
    addPanels(painters);
    addDials(painters);
    addSigns(painters);
    addItemPictures(painters);
    // A copy, so that one more texture can join the list.
    std::vector<HudTexture> textures(raceHudTextures.begin(), raceHudTextures.end());
    textures.push_back(piggyBankSlotTexture);
    for (const auto& [picture, width, height, path] : textures) {
        // The tracks bring their own minimaps.
        if (std::string_view(path).find("MapDesc") != std::string_view::npos)
            continue;
        // Checked first because operator[] would insert an empty painter for a missing picture,
        // and calling that would throw without naming the path.
        if (!painters.contains(picture))
            throw std::runtime_error(std::string("nothing paints ") + path);
        Canvas canvas(width, height);
        painters[picture](canvas);
        savePicture(folder, canvas, path);
    }
    writeMissionPictures(folder);
    writeResultPictures(folder);
    writeBoostFlame(folder);
}

}  // namespace vantorel::sample
