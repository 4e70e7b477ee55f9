#pragma once

#include "client/state/app.h"

namespace vantorel {

inline constexpr const char* channelNameTable[channelCount] = {"Velbin", "Tessiq", "Drumae",
                                                               "Lorrik", "Baddow", "Yunst"};

/// Empty for anything but a channel's number.
constexpr const char* channelName(int32_t channel) {
    return channel >= 0 && channel < channelCount ? channelNameTable[channel] : "";
}

}  // namespace vantorel
