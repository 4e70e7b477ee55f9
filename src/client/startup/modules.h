#pragma once

// Everything that the client is put together from, in the order in which it takes effect.

#include "client/host/image.h"

namespace vantorel {

/// Registers the rows of the runtime, engine and game files as the group re_misc.
void installReMisc();

/// Runs the groups' installers. The first registration of an address wins, so their order matters.
void runInstallers();

}  // namespace vantorel
