/*
 * Writes a text to standard error as UTF-8 and flushes it at once; null is ignored.
 */
#include "os/debug_output.h"
#include "os/text.h"

#include <cstdio>

namespace vantorel::os {

void OutputDebugStringW(const char16_t* text) {
    if (!text)
        return;
    const std::string line = toUtf8(text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace vantorel::os
