/*
 * Splits the process command line behind the program name and answers the show command.
 */
#include "client/startup/client_arguments.h"

#include "client/platform/window/user32.h"
#include "os/process.h"

namespace vantorel {

const char* clientCommandLine(const char* processLine) {
    // Unsigned, so that bytes from 0x80 up compare above the blank and stay part of the name.
    const auto* at = reinterpret_cast<const unsigned char*>(processLine);
    if (*at == '"') {
        for (++at; *at && *at != '"'; ++at) {
        }
        if (*at == '"')
            ++at;
    } else if (*at > ' ') {
        while (*at > ' ')
            ++at;
    }
    while (*at && *at <= ' ')
        ++at;
    return reinterpret_cast<const char*>(at);
}

int32_t clientShowCommand() {
    return os::startupShowCommand().value_or(SW_SHOWDEFAULT);
}

}  // namespace vantorel
