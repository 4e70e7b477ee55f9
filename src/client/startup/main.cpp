// VantorelKesra ACCOUNT PASSWORD LAUNCH_KEY

#include "client/game/shell/run_game.h"
#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/runtime/c_runtime.h"
#include "client/startup/client_arguments.h"
#include "client/startup/exports.h"
#include "client/startup/start.h"
#include "os/process.h"
#include "os/system_library.h"

#include <algorithm>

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

constexpr int32_t guiApplication = 2;

struct StartupRecord {
    int32_t newHandlerMode;
};

template <class Signature>
Signature* systemRuntimeFunction(const os::SystemLibrary& runtime, const char* name) {
    return reinterpret_cast<Signature*>(codeAddress(reinterpret_cast<uintptr_t>(runtime.function(name))));
}

/// The process's arguments as the system's C runtime split them.
std::span<char*> processArguments;

/// The system's C runtime splits the process command line; its strings stay in host memory, and the client
/// sees them through handles.
void storeArguments() {
    const os::SystemLibrary runtime = *os::SystemLibrary::load("msvcrt.dll");
    systemRuntimeFunction<void(int32_t)>(runtime, "__set_app_type")(guiApplication);
    char** values = nullptr;
    char** environment = nullptr;
    StartupRecord startup{.newHandlerMode = 0};
    systemRuntimeFunction<int32_t(int32_t*, char***, char***, int32_t, StartupRecord*)>(
        runtime, "__getmainargs")(&programArguments->count, &values, &environment, 0, &startup);
    const int32_t count = programArguments->count;
    auto* clientValues = static_cast<Ptr32<char>*>(gameAlloc((count + 1) * sizeof(Ptr32<char>)));
    std::copy(values, values + count, clientValues);
    clientValues[count] = nullptr;
    programArguments->values = clientValues;
    processArguments = std::span(values, static_cast<size_t>(count));
    processCommandLine.slot() = os::commandLine(processArguments);
}

[[noreturn]] void startClient() {
    installClient([] { bindExports(generatedExports()); });
    const char* commandLine = clientCommandLine(os::commandLine(processArguments));
    const int exitCode =
        runGame(HINSTANCE{arenaAddress(os::programModule())}, HINSTANCE{}, commandLine, clientShowCommand());
    log("WinMain returned %d", exitCode);
    // The system runtime's exit runs the client's exit functions.
    if (const ExitFunction exit = crtExitFunction())
        exit(exitCode);
    os::endProcess(exitCode);
}

}  // namespace

extern "C" [[noreturn]] void vantorel_start() {
    bindClient();
    storeArguments();
    logRuntimeBinding();
    startClient();
}

}  // namespace vantorel

/// The program's entry, which the C runtime calls after the static objects are made. Never returns: the start
/// ends the process.
extern "C" int WinMain(const void*, const void*, char*, int) {
    using namespace vantorel;
    log("standalone: DEP %s", os::enableDataExecutionPrevention() ? "on" : "not available");
    setModeFlags();
    vantorel_start();
}
