#pragma once

#include "os/text.h"

namespace vantorel {

class cstringa;

VANTOREL_PRINTF(2, 3) void formatIntoBuffer(cstringa& text, const char* pattern, ...);
void formatV(cstringa& text, const char* pattern, va_list values);
void stringTruncate(cstringa& text, int32_t length);
cstringa& trimRight(cstringa& text);
cstringa& trimLeft(cstringa& text);

/// Removes the white space at both ends of a terminated text, in place.
void trimPathBuffer(char* text);

/// What stands between the first '[' and the next ']', or the end. Empty when a ']' comes first.
std::string_view bracketText(std::string_view text);

}  // namespace vantorel
