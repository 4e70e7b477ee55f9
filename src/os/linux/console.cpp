#include "os/console.h"

#include <cstdio>

namespace vantorel::os {

// A program started from a terminal writes to it; one started otherwise has its output wherever the
// starter sent it.
void writeConsole(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace vantorel::os
