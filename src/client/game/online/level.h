#pragma once

#include "client/state/app.h"

namespace vantorel {

void level(App& app, int32_t experience, int32_t& grade, int32_t& tier);

}  // namespace vantorel
