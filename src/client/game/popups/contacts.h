#pragma once

#include <string_view>

namespace vantorel::popup {

/// The sender of what a clan master writes to all members. It takes no replies.
inline constexpr std::string_view clanMessageSender = "Clan Message";

bool inPlayersRoom(std::string_view name);

}  // namespace vantorel::popup
