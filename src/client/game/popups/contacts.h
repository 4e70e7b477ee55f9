#pragma once

#include <string_view>

namespace vantorel::popup {

/// The sender of what a clan master writes to all members. It takes no replies.
inline constexpr std::string_view clanMessageSender = "Clan Message";

bool inPlayersRoom(std::string_view name);

/// The clan tab's page one up (below 0) or down, not below 1 going up nor past the last going down.
void turnClanTabPage(int32_t step);

}  // namespace vantorel::popup
