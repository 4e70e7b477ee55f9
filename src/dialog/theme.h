#pragma once

#include "dialog/picture.h"

/// The colours that the kit's own parts share.
namespace vantorel::dialog::theme {

inline constexpr Colour accent{26, 79, 180};
inline constexpr Colour edge{92, 116, 168};
inline constexpr Colour focusedEdge{150, 196, 255};

}  // namespace vantorel::dialog::theme
