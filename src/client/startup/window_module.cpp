/*
 * Sets up and takes down the record of window classes that the client unregisters at exit, and
 * registers these functions under the client addresses they stand for. The record's `size` doubles
 * as its state: `initModule` sets it to the full size, and termination requires that value and
 * leaves 0 behind.
 */
#include "client/startup/window_module.h"

#include "client/host/locks.h"
#include "client/platform/window/user32.h"
#include "client/runtime/atl.h"
#include "client/runtime/support_rows.h"

namespace vantorel {
namespace {

constexpr ClientFunction<0x67ded0, void*(void*, int32_t, uint32_t)> clientMemset;
constexpr ClientFunction<0x67d182, void(void*)> clientFree;
constexpr ClientFunction<0x417640, HRESULT(CRITICAL_SECTION&)> initLockHandle;
constexpr Import<0x6b6374, bool(const char* className, HINSTANCE instance)> unregisterClass;

/// Set when the lock could not be made; it always can.
constexpr Global<uint8_t> lockFailed{0x9e91ac};

HRESULT initLock(CRITICAL_SECTION& lock) {
    gameLockInit(&lock);
    return S_OK;
}

// Leaves `size` and `windowsBeingCreated` alone. The atom pointer is overwritten, not freed, so
// the module must not own an array yet.
WindowModule& clearAtlModule(WindowModule& module) {
    module.lock = {};
    module.classAtoms = {};
    return module;
}

void freeArray(WindowModule::Atoms& atoms) {
    if (atoms.data)
        clientFree(atoms.data);
    // Clearing the pointer makes a second call harmless, which `destroyAtlModule` relies on.
    atoms = {};
}

HRESULT terminateModule(WindowModule* module, HINSTANCE instance) {
    if (!module)
        return E_INVALIDARG;
    if (module->size == 0)
        return S_OK;
    if (module->size != sizeof *module)
        return E_INVALIDARG;
    // A class name below 0x10000 is an atom.
    for (const uint16_t atom : std::span(module->classAtoms.data.get(), module->classAtoms.count))
        unregisterClass(toPtr<const char>(atom), instance);
    freeArray(module->classAtoms);
    gameLockDelete(&module->lock);
    // Marks the module as done, so a repeated call returns S_OK above and does not delete the lock
    // twice.
    module->size = 0;
    return S_OK;
}

}  // namespace

WindowModule& initModule(WindowModule& module) {
    clientMemset(&module.lock, 0, sizeof module.lock);
    module.size = sizeof module;
    module.windowsBeingCreated = 0;
    module.classAtoms = {};
    // A negative result is a failure; it is noted in the flag only, and the caller gets the module
    // either way.
    if (initLockHandle(module.lock) < 0)
        *lockFailed = 1;
    return module;
}

void destroyAtlModule(WindowModule& module) {
    terminateModule(&module, theAtlModule->instance);
    // Does nothing after a full termination, but frees the array when `terminateModule` returned
    // early because of the size.
    freeArray(module.classAtoms);
}

namespace supportRows {

const Row initModuleRow = row(0x4175d0, "55 8b ec 83 ec 14", initModule, "init_module");
const Row init4176e0Row = row(0x4176e0, "55 8b ec 83 ec 0c", clearAtlModule, "init_4176e0");
// Takes its address from the handle that `initModule` calls, so the two cannot drift apart.
const Row initLockRow = row(initLockHandle, "55 8b ec 6a ff", initLock, "init_lock");
const Row moduleTermRow = row(0x4185b0, "55 8b ec 83 ec 14", terminateModule, "module_term");
const Row destroy418580Row = row(0x418580, "55 8b ec 83 ec 20", destroyAtlModule, "destroy_418580");
const Row freeArray418680Row = row(0x418680, "55 8b ec 83 ec 08", freeArray, "free_array_418680");

}  // namespace supportRows

}  // namespace vantorel
