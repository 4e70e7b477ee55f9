#include "client/runtime/trace.h"

#include "client/host/calls.h"
#include "client/host/record.h"

#include <cstring>

namespace vantorel {
namespace {

struct AppDebugFields {
    CLIENT_GAP(0, 1688);
    uint8_t debugMode;
};
constexpr Global<Ptr32<AppDebugFields>> appDebugFields{0x9e90cc};

TraceHook* traceHook = nullptr;

// On Windows the argument list type carries an attribute that a template argument drops; the call is the
// same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
constexpr ClientFunction<0x67f320, int32_t(char*, uint32_t, const char*, va_list)> clientVsnprintf;
#pragma GCC diagnostic pop
constexpr Import<0x6b61f8, int32_t()> allocConsole;
constexpr Import<0x6b61f4, void*(uint32_t which)> getStdHandle;
constexpr Import<0x6b61f0, int32_t(void*, const char*, uint32_t, uint32_t* written, void*)> writeConsoleA;
constexpr uint32_t STD_OUTPUT_HANDLE = static_cast<uint32_t>(-11);

}  // namespace

void setTraceHook(TraceHook* hook) {
    traceHook = hook;
}

void traceConsole(const char* pattern, ...) {
    va_list values;
    if (traceHook) {
        va_start(values, pattern);
        traceHook(pattern, values);
        va_end(values);
    }
    if (!appDebugFields || appDebugFields->debugMode != 1)
        return;
    char text[1024];
    va_start(values, pattern);
    clientVsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    // A longer line fills the buffer with no terminator.
    text[sizeof text - 1] = 0;
    allocConsole();
    void* const output = getStdHandle(STD_OUTPUT_HANDLE);
    uint32_t written = 0;
    writeConsoleA(output, text, static_cast<uint32_t>(std::strlen(text)), &written, nullptr);
}

}  // namespace vantorel
