#pragma once

#include "client/net/rmi/results.h"
#include "client/runtime/cstring.h"

#include <string>

namespace vantorel {

/// True unless the result is success.
bool refused(RmiResult outcome);

/// A server's wide text as a notice.
void popup(std::u16string_view text);

/// A received wide text in the client's code page, up to its first zero. Characters that the code page
/// lacks become '?'.
std::string narrowText(const cstring& text);

/// A new reference to the text, which the caller owns. The client's string manager is made ready first.
cstring cstringCopy(const cstring* text);

/// A server's text as a line of the main chat, cut to `limit` - 1 bytes (`limit` at most 256).
void chat(std::string_view text, uint32_t colour, size_t limit = 256);

/// Whether a number from a server lies in `first`..`last`. One that does not is logged.
bool inRange(const char* what, int64_t value, int64_t first, int64_t last);

}  // namespace vantorel
