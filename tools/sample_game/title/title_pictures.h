#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The loading and login screens, and the lobby's banners.
void writeTitlePictures(const Folder& folder);

}  // namespace vantorel::sample
