#include "client/runtime/c_runtime.h"

#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/registry.h"
#include "os/process.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace vantorel {
namespace {

uint32_t randomState = 1;
std::vector<void (*)()> exitFunctions;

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
    registerFunction(0x67d78d, reinterpret_cast<void*>(gameAlloc));
    registerFunction(0x67d182, reinterpret_cast<void*>(gameFree));
}

}  // namespace vantorel
