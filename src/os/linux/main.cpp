// The entry of a program whose own entry is WinMain, as the Windows C runtime calls it: the program's module,
// no previous instance, the command line after the program's name and the show command it was started with.

#include "os/process.h"

#include <span>

extern "C" int WinMain(const void* instance, const void* previousInstance, char* commandLine,
                       int showCommand);

namespace {

constexpr int showDefault = 10;

/// The command line less the program's name, as the system's C runtime gives it to WinMain.
char* afterProgramName(const char* line) {
    auto* text = const_cast<char*>(line);
    if (*text == '"') {
        ++text;
        while (*text && *text != '"')
            ++text;
        if (*text == '"')
            ++text;
    } else {
        while (static_cast<unsigned char>(*text) > ' ')
            ++text;
    }
    while (*text && static_cast<unsigned char>(*text) <= ' ')
        ++text;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantorel;
    const char* line = os::commandLine(std::span(argv, static_cast<size_t>(argc)));
    return WinMain(os::programModule(), nullptr, afterProgramName(line),
                   os::startupShowCommand().value_or(showDefault));
}
