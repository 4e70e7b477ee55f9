#pragma once

#include "os/bytes.h"

/// The TrueType fonts that the programs carry.
namespace vantorel::os {

ByteSpan liberationSans();
ByteSpan dejaVuSansBold();

}  // namespace vantorel::os
