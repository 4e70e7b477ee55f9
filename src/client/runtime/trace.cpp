#include "client/runtime/trace.h"

#include "client/host/record.h"
#include "os/console.h"

#include <cstdio>

namespace vantorel {
namespace {

struct AppDebugFields {
    CLIENT_GAP(0, 1688);
    uint8_t debugMode;
};
constexpr Global<Ptr32<AppDebugFields>> appDebugFields{0x9e90cc};

TraceHook* traceHook = nullptr;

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
    char text[1024] = "";
    va_start(values, pattern);
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    os::writeConsole(text);
}

}  // namespace vantorel
