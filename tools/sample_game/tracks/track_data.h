#pragma once

#include "sample_game/kit/folder.h"
#include "sample_game/tracks/course.h"

namespace vantorel::sample {

/// The checkpoint file, the object lists and the definition file of one map.
void writeTrackData(const Folder& folder, int mapIndex, const Course& course, const Theme& theme);
void writeFog(const Folder& folder);

}  // namespace vantorel::sample
