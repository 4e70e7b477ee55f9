#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The text that the local web service gives to the launcher and the patcher.
void writeNews(const Folder& folder);

}  // namespace vantorel::sample
