// What the sample game and the local web service agree on.
#pragma once

#include <cstdint>

namespace vantorel::servers {

inline constexpr uint16_t defaultWebPort = 8111;

/// In the game folder that is served. They are no part of the update.
inline constexpr const char* newsTextFile = "Web/news.txt";
inline constexpr const char* newsPictureFile = "Web/news.png";

}  // namespace vantorel::servers
