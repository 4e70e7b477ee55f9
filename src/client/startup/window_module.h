#pragma once

#include "client/host/record.h"
#include "client/host/registry.h"
#include "client/host/win_types.h"

namespace vantorel {

/// Keeps the window classes that are to be unregistered at exit.
struct WindowModule {
    struct Atoms {
        Ptr32<uint16_t> data;
        int32_t count;
        int32_t allocated;
    };

    uint32_t size;  ///< 0 once terminated.
    CRITICAL_SECTION lock;
    uint32_t windowsBeingCreated;
    Atoms classAtoms;
};
CLIENT_SIZE(WindowModule, 44);

inline constexpr Global<WindowModule> theWindowModule{0x9e930c};

WindowModule& initModule(WindowModule& module);
void destroyAtlModule(WindowModule& module);

}  // namespace vantorel
