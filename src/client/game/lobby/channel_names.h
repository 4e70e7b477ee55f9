#pragma once

#include "client/state/app.h"

namespace vantorel {

/// Empty for anything but a channel's number.
constexpr const char* channelName(int32_t channel) {
    constexpr const char* names[channelCount] = {"Velbin", "Tessiq", "Drumae", "Lorrik", "Baddow", "Yunst"};
    return channel >= 0 && channel < channelCount ? names[channel] : "";
}

}  // namespace vantorel
