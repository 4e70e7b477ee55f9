#pragma once

#include "client/host/registry.h"

namespace vantorel {

/// The lists, pages, rankings and date parsers.
void addCommunityLists(Rows& rows);

}  // namespace vantorel
