#pragma once

#include "client/net/rmi/results.h"
#include "client/runtime/cstring.h"

#include <string>

namespace vantorel {

/// True, after a notice that says why, unless the result is success.
bool refused(RmiResult outcome);
/// The player's words for a result that is not success.
std::u16string_view refusalText(RmiResult outcome);

/// A received wide text in the client's code page, up to its first zero. Characters that the code page
/// lacks become '?'.
std::string narrowText(const cstring& text);

/// A server's text as a line of the main chat.
void chatLine(std::string_view text, uint32_t colour);

/// Whether a number from a server lies in `first`..`last`. One that does not is logged.
bool inRange(const char* what, int64_t value, int64_t first, int64_t last);

}  // namespace vantorel
