#include "client/startup/window_module.h"

#include "client/host/heap.h"
#include "client/host/locks.h"
#include "client/platform/window/user32.h"
#include "client/runtime/atl.h"

namespace vantorel {
namespace {

HRESULT initLock(CRITICAL_SECTION& lock) {
    gameLockInit(&lock);
    return S_OK;
}

WindowModule& clearAtlModule(WindowModule& module) {
    module.lock = {};
    module.classAtoms = {};
    return module;
}

void freeArray(WindowModule::Atoms& atoms) {
    gameFree(atoms.data);
    atoms = {};
}

HRESULT terminateModule(WindowModule* module, HINSTANCE instance) {
    if (module && module->size == 0)
        return S_OK;
    if (!module || module->size != sizeof *module)
        return E_INVALIDARG;
    for (const uint16_t atom : std::span(module->classAtoms.data.get(), module->classAtoms.count))
        UnregisterClassA(toPtr<const char>(atom), instance);
    freeArray(module->classAtoms);
    gameLockDelete(&module->lock);
    module->size = 0;
    return S_OK;
}

}  // namespace

WindowModule& initModule(WindowModule& module) {
    module = {.size = sizeof module};
    initLock(module.lock);
    return module;
}

void destroyAtlModule(WindowModule& module) {
    terminateModule(&module, theAtlModule->instance);
    freeArray(module.classAtoms);
}

void addWindowModule(Rows& rows) {
    addRows(rows, {
                      row(0x4175d0, "55 8b ec 83 ec 14", initModule, "init_module"),
                      row(0x4176e0, "55 8b ec 83 ec 0c", clearAtlModule, "init_4176e0"),
                      row(0x417640, "55 8b ec 6a ff", initLock, "init_lock"),
                      row(0x4185b0, "55 8b ec 83 ec 14", terminateModule, "module_term"),
                      row(0x418580, "55 8b ec 83 ec 20", destroyAtlModule, "destroy_418580"),
                      row(0x418680, "55 8b ec 83 ec 08", freeArray, "free_array_418680"),
                  });
}

}  // namespace vantorel
