#pragma once

#include "client/engine/render/timers.h"
#include "client/host/registry.h"

namespace vantorel {

/// Sets the timer's mark to now.
bool queryCounterAt(PerformanceTimer& timer);

/// The seconds since the previous call; the first call measures from the timer's start.
float frameSeconds(PerformanceTimer& timer);

void addFrameClockRows(Rows& rows);

}  // namespace vantorel
