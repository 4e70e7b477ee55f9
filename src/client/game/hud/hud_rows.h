/*
 * Declares what registers the race overlay's rows and describes its data.
 */
#pragma once

#include "client/host/registry.h"

namespace vantorel {

class ImageBuilder;

void addGameRaceHud(Rows& rows);
void describeRaceHud(ImageBuilder& image);

}  // namespace vantorel
