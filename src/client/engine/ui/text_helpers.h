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

/// Copies what stands between the first '[' and the next ']' and terminates it at the ']'; a ']' before any
/// '[' gives the empty text. Without a ']' after it nothing is terminated.
void bracketText(char* out, const char* text);
/// The same copy, never terminated.
void openBracketText(char* out, const char* text);

}  // namespace vantorel
