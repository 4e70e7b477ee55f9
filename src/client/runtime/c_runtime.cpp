#include "client/runtime/c_runtime.h"

#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/registry.h"
#include "os/process.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vantorel {
namespace {

uint32_t randomState = 1;
std::vector<void (*)()> exitFunctions;

struct crtFunction {
    Address address;
    void* host;
};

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
    const crtFunction functions[] = {
        {0x67d78d, host(arenaMalloc)},
        {0x67d182, host(arenaFree)},
        {0x67ed9f, host(crt::atexit)},
        {0x67db94, host<double(double)>(std::sqrt)},
        {0x67f445, host<double(double)>(std::fabs)},
        {0x67df30, host(atof)},
        {0x67e14d, host(atol)},
        {0x67dc3a, host(std::sprintf)},
        {0x67f320, host(std::vsnprintf)},
        {0x67f3a5, host(formatWideTo)},
        {0x67fb5d, host(std::sscanf)},
        {0x67dd40, host(std::strcpy)},
        {0x67dd50, host(std::strcat)},
        {0x67e290, host(std::strcmp)},
        {0x67e7c0, host(std::strlen)},
        {0x67ded0, host(std::memset)},
        {0x67e320, host(std::memmove)},
        {0x67f820, host(std::memmove)},
        {0x680a10, host(std::memcmp)},
        {0x67e68c, host<char*(char*, int)>(std::strrchr)},
        {0x67ffa3, host(std::strncpy)},
    };
    for (const crtFunction& function : functions)
        registerFunction(function.address, function.host);
    log("own_crt: %zu functions -> the program's own runtime", std::size(functions));
}

}  // namespace vantorel
