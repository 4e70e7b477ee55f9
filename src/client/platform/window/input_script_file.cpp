// The script file, read once. Alone in its file, so that a program can bring a loader of its own.

#include "client/platform/window/input_script.h"

#include <cstdio>
#include <cstdlib>

namespace vantorel::window {

void loadInputScript() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const char* path = std::getenv("VANTOREL_INPUT");
    std::FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file)
        return;
    for (char line[longestScriptLine + 1]; std::fgets(line, sizeof line, file);)
        queueScriptLine(line);
    std::fclose(file);
}

}  // namespace vantorel::window
