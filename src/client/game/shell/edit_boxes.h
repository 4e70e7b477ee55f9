#pragma once

#include "client/state/app.h"

namespace vantorel {

/// Makes the hidden edit windows, as children of `parent`.
void createEditBoxes(EditBoxes& boxes, HWND parent);

}  // namespace vantorel
