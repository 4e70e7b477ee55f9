#pragma once

#include "sample_game/ui/theme.h"

namespace vantorel::sample {

/// One picture for each row of the button table.
void writeButtonPictures(const Folder& folder);
/// The frames, the channel choice, the room list and the waiting room.
void writeLobbyFrames(const Folder& folder);
void writeRoomPictures(const Folder& folder);
/// Digits, level badges, ticks and the other small pictures, and the clan emblems.
void writeBadges(const Folder& folder);
void writeHelpPictures(const Folder& folder);

/// A driver in a kart, as large as fits the box. At a yaw of 0 it faces the viewer.
void drawFigure(Canvas& canvas, Box box, int driver, int kart, float yaw = -0.55f);
void drawLogo(Canvas& canvas, Point centre, float size);

/// The colour of a channel's card and button.
inline constexpr Color channelTints[] = {theme::blue, theme::green, theme::orange,
                                         theme::teal, theme::red,   theme::violet};

}  // namespace vantorel::sample
