#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The loading and login screens, the lobby's banners and the launcher's news picture.
void writeTitlePictures(const Folder& folder);

}  // namespace vantorel::sample
