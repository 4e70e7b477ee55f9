// The loader of the game that the end-to-end tests drive. The file stays open, and whenever the script runs
// dry the steps added since are taken in, so that a test adds its next steps once it has seen what the last
// ones did, however fast or slow the machine.

#include "client/platform/window/input_script.h"

#include <cstdio>
#include <cstdlib>

namespace vantorel::window {

void loadInputScript() {
    static std::FILE* const file = [] {
        const char* path = std::getenv("VANTOREL_INPUT");
        return path ? std::fopen(path, "r") : nullptr;
    }();
    if (!file || !inputScriptEmpty())
        return;
    // Forgets the end that the last read met, in the stream and below it, so that the steps added since
    // are read: some C runtimes keep the end of a file as their own, which only a seek undoes.
    std::fseek(file, 0, SEEK_CUR);
    for (char line[longestScriptLine + 1]; std::fgets(line, sizeof line, file);)
        queueScriptLine(line);
}

}  // namespace vantorel::window
