#pragma once

#include "client/state/app.h"

namespace vantorel {

std::string languageFilePath(Language language);

/// Takes the texts of a language file's content. Lines without a text leave theirs as it is.
void readLanguageTexts(App& game, std::string_view content);

/// Loads the English texts, and those of the player's language over them. A language without a file has no
/// pictures either, so the game then turns to English. False when there are no texts at all.
bool loadLanguageTexts(App& game);

}  // namespace vantorel
