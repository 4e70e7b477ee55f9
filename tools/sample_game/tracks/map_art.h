// The pictures that stand for a map in the overlay and the lobby.
#pragma once

#include "client/game/track/minimap.h"
#include "sample_game/kit/canvas.h"
#include "sample_game/tracks/course.h"

namespace vantorel::sample {

/// The corners that put the course in the middle of its minimap.
MinimapCorners minimapCornersFor(int mapIndex, const Course& course);

Canvas drawMinimapPicture(const Course& course);
/// The map's cell of the room's map chooser.
Canvas drawChooserCard(const Canvas& postcard, const Canvas& minimap, std::string_view name);
/// The map's cell of the speed records page.
Canvas drawRecordsCard(const Canvas& postcard, std::string_view name);
Canvas drawLockedCard(const Canvas& card);
/// Dimmed, so that the result tables stand out on it.
Canvas drawResultBackground(const Canvas& postcard);

}  // namespace vantorel::sample
