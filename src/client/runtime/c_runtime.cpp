#include "client/runtime/c_runtime.h"

#include "client/host/fatal.h"
#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/registry.h"
#include "os/message_box.h"
#include "os/process.h"
#include "os/system_library.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace vantorel {
namespace {

uint32_t randomState = 1;
std::vector<void (*)()> exitFunctions;

constexpr const char* systemRuntimeName = "msvcrt.dll";
constexpr int systemRuntimeMissingExitCode = 255;

struct crtFunction {
    Address address;
    const char* name;   ///< As the system's C runtime exports it.
    void* host;         ///< Ours, where the system has no C runtime to bind by name.
    bool ours = false;  ///< Used whatever the system's runtime has.
};

/// The system's C runtime, where the system keeps one to load by name. Without it the game cannot run.
std::optional<os::SystemLibrary> loadSystemRuntime() {
    if (!os::SystemLibrary::systemHasLibraries())
        return std::nullopt;
    std::optional<os::SystemLibrary> library = os::SystemLibrary::load(systemRuntimeName);
    if (!library) {
        log("own_crt: %s failed", systemRuntimeName);
        os::showMessageBox(gameTitle, systemRuntimeName);
        os::endProcess(systemRuntimeMissingExitCode);
    }
    return library;
}

template <class Signature>
void* host(Signature* function) {
    return reinterpret_cast<void*>(function);
}

void* arenaMalloc(uint32_t size) {
    return gameAlloc(size);
}

void arenaFree(void* block) {
    gameFree(block);
}

// These two take a point for the decimal sign in every locale.
double atof(const char* text) {
    return leadingReal(text);
}
int32_t atol(const char* text) {
    return leadingInt(text);
}

}  // namespace

int32_t crt::rand() {
    randomState = randomState * 214013 + 2531011;
    return static_cast<int32_t>(randomState >> 16) & randMax;
}

void crt::srand(uint32_t seed) {
    randomState = seed;
}

int32_t crt::atexit(void (*function)()) {
    exitFunctions.push_back(function);
    return 0;
}

void crt::exit(int32_t code) {
    while (!exitFunctions.empty()) {
        const auto function = exitFunctions.back();
        exitFunctions.pop_back();
        function();
    }
    std::fflush(nullptr);
    os::endProcess(code);
}

char* arenaStrdup(const char* text) {
    auto* copy = static_cast<char*>(text ? gameAlloc(std::strlen(text) + 1) : nullptr);
    return copy ? std::strcpy(copy, text) : nullptr;
}

void* arenaCalloc(uint32_t count, uint32_t size) {
    const uint64_t total = uint64_t{count} * size;
    void* block = total <= INT32_MAX ? gameAlloc(total) : nullptr;
    return block ? std::memset(block, 0, total) : nullptr;
}

void redirect() {
    // Memory comes from the game heap, and the exit functions run at the client's exit. Numbers read the
    // same in every locale, and formats are cut to their buffers and always terminated.
    const crtFunction functions[] = {
        {0x67d182, "free", host(arenaFree), true},
        {0x67d78d, "malloc", host(arenaMalloc), true},
        {0x67db94, "sqrt", host<double(double)>(std::sqrt)},
        {0x67dc3a, "sprintf", host(std::sprintf)},
        {0x67dd40, "strcpy", host(std::strcpy)},
        {0x67dd50, "strcat", host(std::strcat)},
        {0x67ded0, "memset", host(std::memset)},
        {0x67df30, "atof", host(atof), true},
        {0x67e14d, "atol", host(atol), true},
        {0x67e290, "strcmp", host(std::strcmp)},
        {0x67e320, "memmove", host(std::memmove)},
        {0x67e68c, "_mbsrchr", host<char*(char*, int)>(std::strrchr)},
        {0x67e7c0, "strlen", host(std::strlen)},
        {0x67ed9f, "atexit", host(crt::atexit), true},
        {0x67f320, "_vsnprintf", host(std::vsnprintf), true},
        {0x67f3a5, "swprintf", host(formatWideTo), true},
        {0x67f445, "fabs", host<double(double)>(std::fabs)},
        {0x67f820, "memmove", host(std::memmove)},
        {0x67fb5d, "sscanf", host(std::sscanf)},
        {0x67ffa3, "strncpy", host(std::strncpy)},
        {0x680a10, "memcmp", host(std::memcmp)},
    };
    const std::optional<os::SystemLibrary> system = loadSystemRuntime();
    uint32_t missing = 0;
    for (const crtFunction& function : functions) {
        void* bound = function.ours || !system ? function.host : system->function(function.name);
        if (!bound) {
            if (++missing <= 40)
                log("own_crt: %s has no %s (left out)", systemRuntimeName, function.name);
            bound = function.host;
        }
        registerFunction(function.address, bound);
    }
    if (system)
        log("own_crt: %zu functions -> %s%s", std::size(functions), system->path().c_str(),
            system->isWineBuiltin() ? " (Wine's builtin C runtime)" : "");
    else
        log("own_crt: %zu functions -> the program's own runtime", std::size(functions));
}

}  // namespace vantorel
