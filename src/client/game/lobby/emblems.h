#pragma once

#include "client/state/clan_emblems.h"

namespace vantorel {

/// Empties the table and sets its counts.
void clearEmblemTables(ClanEmblems& emblems);

}  // namespace vantorel
