#pragma once

#include "client/state/app.h"

namespace vantorel {

/// Gives the App its initial values.
void appSettings(App& game);
/// Reads [Option] over them. A value that makes no sense keeps its default.
void readOptions(App& game);

}  // namespace vantorel
