#pragma once

#include "client/state/text_id.h"
#include "sample_game/kit/folder.h"

namespace vantorel::sample {

std::string_view englishText(TextId id);

/// The English language file. The game turns to it for every other language.
void writeTexts(const Folder& folder);

}  // namespace vantorel::sample
