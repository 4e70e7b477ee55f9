// Which trophies the player owns and wears, as the game server and the settings file tell it.
#pragma once

#include "client/host/image.h"

#include <string_view>

namespace vantorel {

struct CGameClient;

/// After the game server's logon answer: lists the owned trophies and puts the remembered two on.
void trophiesLogon(const CGameClient& game);
/// Acts on a chat line that is really a message of the server. False for an ordinary line.
bool trophiesMessage(std::string_view line);
/// Remembers the worn pair in the settings file.
void trophiesWornChanged();
bool hasTrophyPicture(int32_t id);

// What the patch group `trophies` changes on the trophy page.
bool trophyClickTraced();
/// `slot` is 0 or 1.
bool wornTrophySaved(int32_t slot);
/// The cell of the cards' sheet for Master of Speed Racing.
inline constexpr CodeOperand<int32_t> speedMasterCard{0x4fde6a};

void installTrophies();
void describeTrophyAwards(ImageBuilder& image);

}  // namespace vantorel
