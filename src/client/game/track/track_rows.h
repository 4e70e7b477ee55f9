#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void addGameTrack(Rows& rows);
/// The pools, mark lists and pads.
void addGameTrackObjects(Rows& rows);
void describeTrack(ImageBuilder& image);

}  // namespace vantorel
