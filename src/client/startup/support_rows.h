#pragma once

#include "client/host/registry.h"

namespace vantorel {

/// The support group's rows in the group's order: small client helpers that belong to no larger family.
void addRuntimeSupport(Rows& rows);

}  // namespace vantorel
