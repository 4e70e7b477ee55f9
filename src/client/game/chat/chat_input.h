#pragma once

#include <string_view>

namespace vantorel {

/// The main chat's input box, once a frame.
void handleChatInput();

/// Whether a text holds five of one weapon key in a row, as when a racer fires with the box open.
bool looksLikeWeaponKeys(std::string_view text);

}  // namespace vantorel
