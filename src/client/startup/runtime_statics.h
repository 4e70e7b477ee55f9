#pragma once

// The static constructors of objects that lie in the image itself.

#include "client/net/rmi.h"
#include "client/net/tolva_support.h"
#include "client/runtime/c_runtime.h"

namespace vantorel {

void initializeAtlBaseModule();
void initializeSlotGetProcessHeap();
void initializeAtlStringManager();
void initializeAtlModule();
void initializeEmptyText();
void initializeSlotGetTickCount();
void initializeLastIdleHousekeepingTime();
void initializeTolvaKernelFunctions();
void initializeRandomGenerator();
void initializeSendContext(Tolva::RmiContext& context);
void initializeLastSendContext();

void destroyBlockList();
void destroyNothing();
void destroyPointerToVtableTolvaISendDestC();
void destroyPointerToVtableTolvaISendDestS();
void destroySlotVariantClear();

/// For an object whose image bytes are all the construction it needs.
template <void (*Destroy)()>
void destroyAtExit() {
    crt::atexit(Destroy);
}

template <Address At>
void destroyLockAt() {
    destroyLock(*Global<Tolva::CriticalSection>{At});
}

template <Address At, void (*Destroy)() = destroyLockAt<At>>
void initializeLock() {
    constructLock(*Global<Tolva::CriticalSection>{At});
    crt::atexit(Destroy);
}

/// The lock of the connection parameters.
inline constexpr auto destroyConnectionParamLock = destroyLockAt<0x9e9e50>;
inline constexpr auto initializeConnectionParamLock = initializeLock<0x9e9e50, destroyConnectionParamLock>;

/// Copies the pointer to an RMI's name.
template <Address To, Address From>
void initializePointer() {
    Global<Ptr32<const char16_t>>{To}.slot() = Global<Ptr32<const char16_t>>{From}.slot();
}

template <Address At>
void initializeContext() {
    initializeSendContext(*Global<Tolva::RmiContext>{At});
}

// The networking library's own. They run only with skip_tolvanet_inits off.

/// Calls a constructor of the library's client side. Our own client has taken that side's place, so nothing
/// is registered for these and the call traps.
template <Address Constructor, Address Object, int32_t Argument = 0>
void constructLibraryObject() {
    ClientFunction<Constructor, void(void*, int32_t)>{}(toPtr(Object), Argument);
}

template <Address Constructor, Address Destructor, Address Object>
void constructAndDestroyLibraryObject() {
    constructLibraryObject<Constructor, Object>();
    crt::atexit([] { ClientFunction<Destructor, void(void*)>{}(toPtr(Object)); });
}

void initializeSharedSlot();
void initializeOfflineTimeout();
void initializePingTimeout();
void initializeDropTimeout();
void initializeFragmentLength();
void initializeAcksPerFrame();
void initializeMaxFragments();
void initializeEmptyTolvaString();
void initializeDiscoveryAddress();
void initializeEmptyCString();

void describeRuntimeStatics(ImageBuilder& image);

}  // namespace vantorel
