#pragma once

// The overlay lies over a bright track, so everything on it has a dark edge or a dark ground.

#include "client/game/hud/hud_pictures.h"
#include "sample_game/ui/theme.h"

#include <cmath>
#include <map>

namespace vantorel::sample {

/// Paints on a clear canvas of the size that the game loads the picture in.
using Painter = std::function<void(Canvas&)>;
using Painters = std::map<HudPicture, Painter>;

/// A see-through dark ground.
void plate(Canvas& canvas, Box box, float radius = 8, float opacity = 0.66f);
/// Heavy slanted letters that shine from above.
void shout(Canvas& canvas, std::string_view text, Point centre, float size, Color color, float maxWidth = 0);
/// Fills with a dark edge.
void edged(Canvas& canvas, const Shape& shape, const Paint& paint, float edge = 2);
/// The canvas as a row of equal cells.
Box cellOf(const Canvas& canvas, int index, int count);

/// One word or a few, as large as the picture allows.
Painter words(std::string_view text, Color color);
Painter digitStrip(Color color, int cells = 10);

struct WeaponLook {
    int32_t kind;
    std::string_view name;
    theme::Icon icon;
    Color color;
    std::vector<HudPicture> slots;
    std::vector<HudPicture> icons;
};

/// `kind` must be that of a weapon.
const WeaponLook& weaponLook(int32_t kind);

void addPanels(Painters& painters);
void addDials(Painters& painters);
void addSigns(Painters& painters);
void addItemPictures(Painters& painters);

void writeMissionPictures(const Folder& folder);
void writeResultPictures(const Folder& folder);
void writeBoostFlame(const Folder& folder);

}  // namespace vantorel::sample
