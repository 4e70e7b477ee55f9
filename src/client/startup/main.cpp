// VantorelKesra ACCOUNT PASSWORD LAUNCH_KEY

#include "client/game/shell/run_game.h"
#include "client/host/log.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/memory.h"
#include "client/startup/client_arguments.h"
#include "client/startup/exports.h"
#include "client/startup/start.h"
#include "os/process.h"

vantorel::ExportThunks generatedExports();

extern "C" {
// Drivers of machines with two graphics processors look for these, and then use the faster one.
uint32_t NvOptimusEnablement = 1;
uint32_t AmdPowerXpressRequestHighPerformance = 1;
}

namespace vantorel {
namespace {

struct ProgramArguments {
    int32_t count;
    Ptr32<Ptr32<char>> values;
};
constexpr Global<ProgramArguments> programArguments{0x9f1174};
constexpr Global<Ptr32<const char>> processCommandLine{0x9f2b30};

/// The strings stay in host memory; the client sees them through handles.
void storeArguments(std::span<char*> arguments) {
    auto* values = gameNewArray<Ptr32<char>>(arguments.size() + 1);
    std::copy(arguments.begin(), arguments.end(), values);
    *programArguments = {static_cast<int32_t>(arguments.size()), values};
    processCommandLine.slot() = os::commandLine(arguments);
}

[[noreturn]] void startClient(std::span<char*> arguments) {
    installClient();
    bindExports(generatedExports());
    const char* commandLine = clientCommandLine(os::commandLine(arguments));
    const int exitCode =
        runGame(HINSTANCE{arenaAddress(os::programModule())}, HINSTANCE{}, commandLine, clientShowCommand());
    log("WinMain returned %d", exitCode);
    crt::exit(exitCode);
}

}  // namespace

extern "C" [[noreturn]] void vantorel_start(std::span<char*> arguments) {
    bindClient();
    storeArguments(arguments);
    startClient(arguments);
}

}  // namespace vantorel

int main(int argc, char** argv) {
    vantorel::log("standalone: DEP %s", "on");  // Data is never executable in a 64-bit process.
    vantorel::vantorel_start(std::span(argv, argc));
}
