#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void addGameItems(Rows& rows);

}  // namespace vantorel
