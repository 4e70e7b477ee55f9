/*
 * Turns a few templates into the many small functions that build and destroy the image's statics.
 * A template takes the object's address, and for a lock also a flag and the exit function, as
 * template arguments, so that each instance is a plain function without parameters, fit for an
 * initializer list or for crt::atexit. The constants below give these instances their names. An
 * exit function has to be named before the initializer that takes it as an argument. Statics that
 * need more than a template offers are declared here and defined in the source file.
 */
#pragma once

// The static constructors of objects that lie in the image itself: the runtime's modules, locks, strings,
// start ticks and send contexts, and the statics of the networking library, which run only with
// skip_tolvanet_inits off. Each registers the exit function of its object, if it has one, once it is built.

#include "client/host/image.h"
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
void initializer6b2dd0();
void initializer6b3a20();
void initializer6b3c20();
void initializer6b3ef0();
void initializer6b4250();
void initializer6b43d0();

// Declared here because their initializers register them ahead of their definitions in the source
// file.
void destructor6b52c0();
void destroyPointerToVtableTolvaISendDestC();
void destroyPointerToVtableTolvaISendDestS();
void destroySlotVariantClear();

namespace statics {

inline constexpr ClientFunction<0x5d1f20, uint32_t()> spinCountZero;
// From here on, the plain name inside statics means this client function and hides the one in the
// enclosing namespace, from which decltype takes the signature. The templates below therefore call
// into the client at this address.
inline constexpr ClientFunction<0x5d1d70, decltype(constructLock)> constructLock;
inline constexpr ClientFunction<0x5d1f50, decltype(destroyLock)> destroyLock;

// An exit function receives no argument, so the lock's address is part of the function itself:
// each address gives a function of its own.
template <Address At>
void destroyLockAt() {
    destroyLock(*Global<Tolva::CriticalSection>{At});
}

template <Address At, uint32_t Flag, void (*Exit)()>
void initializeLock() {
    // The spin count is asked of the client for each lock, not fixed here, while the flag is
    // passed on unchanged from the template argument.
    const uint32_t spinCount = spinCountZero();
    constructLock(*Global<Tolva::CriticalSection>{At}, spinCount, Flag);
    // Registered last, so that the exit list never holds a lock that has not been constructed.
    crt::atexit(Exit);
}

/// Copies a pointer to a wide text of the image, most of them names of RMIs.
template <Address To, Address From>
void copyPointer() {
    Global<Ptr32<const char16_t>>{To}.slot() = Global<Ptr32<const char16_t>>{From}.slot();
}

// These three start as 0.1, INT32_MAX and 4, set by describeRuntimeStatics. A context copies them
// when its initializer runs, so a later change does not reach it.
inline constexpr Global<double> defaultForceRelayRatio{0x9e6a80};
inline constexpr Global<uint32_t> defaultMaxDirectBroadcast{0x9e6a90};
inline constexpr Global<uint32_t> defaultUnreliableRouting{0x9e6a78};

/// A send context takes its defaults from the library's settings.
template <Address Context>
void initializeContext() {
    // Only this field and the next one are written; the rest of the context keeps what the image
    // already holds.
    Global<Tolva::RmiContext> {
        Context
        } -> forceRelayRatio = *defaultForceRelayRatio;
    Global<Tolva::RmiContext> {
        Context
        } -> maxDirectBroadcast = *defaultMaxDirectBroadcast;
}

/// Calls a constructor of the library's client side on its static. Our own client has taken that side's
/// place, so nothing is registered for these and the call traps.
template <Address Constructor, Address Object, int32_t Argument>
void constructLibraryObject() {
    ClientFunction<Constructor, void(void*, int32_t)>{}(toPtr(Object), Argument);
}

// The counterpart of constructLibraryObject, without the extra argument. The initializers that
// register one of these are written out in the source file, since the construct template registers
// no exit function.
template <Address Destructor, Address Object>
void destroyLibraryObject() {
    ClientFunction<Destructor, void(void*)>{}(toPtr(Object));
}

}  // namespace statics

// The locks of the runtime and of the game.
inline constexpr auto destructor6b43f0 = statics::destroyLockAt<0x9e9338>;
// The arguments are the lock's address, its flag and its exit function. The address has to be the
// same as in the destroyLockAt line above it, or the exit would destroy a different lock from the
// one built here.
inline constexpr auto initializer6b1420 = statics::initializeLock<0x9e9338, 0, destructor6b43f0>;
/// The lock of the connection parameters.
inline constexpr auto destroyConnectionParamLock = statics::destroyLockAt<0x9e9e50>;
inline constexpr auto initializeConnectionParamLock =
    statics::initializeLock<0x9e9e50, 0, destroyConnectionParamLock>;
inline constexpr auto destructor6b5240 = statics::destroyLockAt<0x9ea4b4>;
inline constexpr auto initializer6b39c0 = statics::initializeLock<0x9ea4b4, 0, destructor6b5240>;
// This lock and those at 0x9ea52c, 0x9ea54c and 0x9ea56c lie 0x20 bytes apart, so a lock has no
// more than 32 bytes of room here.
inline constexpr auto destructor6b5280 = statics::destroyLockAt<0x9ea50c>;
inline constexpr auto initializer6b39e0 = statics::initializeLock<0x9ea50c, 0, destructor6b5280>;
inline constexpr auto destructor6b5290 = statics::destroyLockAt<0x9ea56c>;
// This lock is built with flag 1 where its neighbours have 0; the flag belongs to the single lock
// and cannot be taken from the line before.
inline constexpr auto initializer6b3a00 = statics::initializeLock<0x9ea56c, 1, destructor6b5290>;
inline constexpr auto destructor6b52b0 = statics::destroyLockAt<0x9ea52c>;
inline constexpr auto initializer6b3a30 = statics::initializeLock<0x9ea52c, 0, destructor6b52b0>;
inline constexpr auto destructor6b5330 = statics::destroyLockAt<0x9ea5e0>;
inline constexpr auto initializer6b3af0 = statics::initializeLock<0x9ea5e0, 0, destructor6b5330>;
inline constexpr auto destructor6b53f0 = statics::destroyLockAt<0x9eb124>;
inline constexpr auto initializer6b3c00 = statics::initializeLock<0x9eb124, 1, destructor6b53f0>;
inline constexpr auto destructor6b5540 = statics::destroyLockAt<0x9ebd50>;
inline constexpr auto initializer6b3f80 = statics::initializeLock<0x9ebd50, 1, destructor6b5540>;
inline constexpr auto destructor6b5620 = statics::destroyLockAt<0x9f10bc>;
inline constexpr auto initializer6b41f0 = statics::initializeLock<0x9f10bc, 1, destructor6b5620>;

// The pointers to the names of the RMIs.
inline constexpr auto initializePointer9e5948 = statics::copyPointer<0x9ea154, 0x9e5948>;
// The destination comes first and the source second, and the name carries the source address. The
// ten copies from 0x9e5948 to 0x9e5d38 fill ten adjoining slots, 0x9ea140 to 0x9ea164, though not
// in the order of the sources.
inline constexpr auto initializePointer9e5a3c = statics::copyPointer<0x9ea14c, 0x9e5a3c>;
inline constexpr auto initializePointer9e5a50 = statics::copyPointer<0x9ea150, 0x9e5a50>;
inline constexpr auto initializePointer9e5b4c = statics::copyPointer<0x9ea144, 0x9e5b4c>;
inline constexpr auto initializePointer9e5b58 = statics::copyPointer<0x9ea164, 0x9e5b58>;
inline constexpr auto initializePointer9e5b5c = statics::copyPointer<0x9ea140, 0x9e5b5c>;
inline constexpr auto initializePointer9e5c50 = statics::copyPointer<0x9ea148, 0x9e5c50>;
inline constexpr auto initializePointer9e5c64 = statics::copyPointer<0x9ea15c, 0x9e5c64>;
inline constexpr auto initializePointer9e5d2c = statics::copyPointer<0x9ea160, 0x9e5d2c>;
inline constexpr auto initializePointer9e5d38 = statics::copyPointer<0x9ea158, 0x9e5d38>;
inline constexpr auto initializePointer9e7000 = statics::copyPointer<0x9ebc08, 0x9e7000>;

// The seven send contexts; the names give the address of each one's ratio.
inline constexpr auto initializeDouble0x9e5ff0 = statics::initializeContext<0x9e5fe0>;
// The contexts lie 0x58 bytes apart and the ratio is 0x10 into each: the context at 0x9e6038 has
// its ratio at 0x9e6048.
inline constexpr auto initializeDouble0x9e6048 = statics::initializeContext<0x9e6038>;
inline constexpr auto initializeDouble0x9e60a0 = statics::initializeContext<0x9e6090>;
inline constexpr auto initializeDouble0x9e60f8 = statics::initializeContext<0x9e60e8>;
inline constexpr auto initializeDouble0x9e6150 = statics::initializeContext<0x9e6140>;
inline constexpr auto initializeDouble0x9e61a8 = statics::initializeContext<0x9e6198>;
// A function of its own, because the context at 0x9e61f0 takes one more default than
// initializeContext copies.
void initializeDouble0x9e6200();

// The networking library's own.
inline constexpr auto initializer6b3890 = statics::constructLibraryObject<0x5d4dd0, 0x9ea2c8, 0>;
// Two constructors alternate over four objects that lie 0x58 bytes apart; the first two objects
// get the argument 0 and the last two get 1.
inline constexpr auto initializer6b38a0 = statics::constructLibraryObject<0x5d4e60, 0x9ea320, 0>;
inline constexpr auto initializer6b38b0 = statics::constructLibraryObject<0x5d4dd0, 0x9ea378, 1>;
inline constexpr auto initializer6b38c0 = statics::constructLibraryObject<0x5d4e60, 0x9ea3d0, 1>;
// Registered by initializer6b3b30 once its construction call has returned; the two destructors
// below are paired with their initializers in the same way.
inline constexpr auto destructor6b53a0 = statics::destroyLibraryObject<0x5de4e0, 0x9eb08c>;
void initializer6b3b30();
inline constexpr auto destructor6b5490 = statics::destroyLibraryObject<0x61f6e0, 0x9ebc58>;
void initializer6b3e30();
inline constexpr auto destructor6b5600 = statics::destroyLibraryObject<0x642530, 0x9f10a4>;
void initializer6b4140();

inline constexpr auto destructor6b5250 = statics::destroyLockAt<0x9ea494>;
inline constexpr auto initializer6b39a0 = statics::initializeLock<0x9ea494, 0, destructor6b5250>;
inline constexpr auto destructor6b52a0 = statics::destroyLockAt<0x9ea54c>;
inline constexpr auto initializer6b3a50 = statics::initializeLock<0x9ea54c, 0, destructor6b52a0>;
inline constexpr auto destructor6b5300 = statics::destroyLockAt<0x9ea5a0>;
inline constexpr auto initializer6b3a70 = statics::initializeLock<0x9ea5a0, 1, destructor6b5300>;
inline constexpr auto destructor6b5340 = statics::destroyLockAt<0x9eaff4>;
inline constexpr auto initializer6b3b10 = statics::initializeLock<0x9eaff4, 0, destructor6b5340>;
inline constexpr auto destructor6b5380 = statics::destroyLockAt<0x9eb04c>;
inline constexpr auto initializer6b3b60 = statics::initializeLock<0x9eb04c, 0, destructor6b5380>;
// The numbers in the names do not follow the order of the locks: 6b5370 goes with 0x9eb06c and
// 6b5380 with 0x9eb04c. Pair an initializer with its exit function by the address in the template
// arguments.
inline constexpr auto destructor6b5370 = statics::destroyLockAt<0x9eb06c>;
inline constexpr auto initializer6b3b80 = statics::initializeLock<0x9eb06c, 0, destructor6b5370>;
inline constexpr auto destructor6b53d0 = statics::destroyLockAt<0x9eb0fc>;
inline constexpr auto initializer6b3be0 = statics::initializeLock<0x9eb0fc, 0, destructor6b53d0>;
inline constexpr auto destructor6b5440 = statics::destroyLockAt<0x9ebbe4>;
inline constexpr auto initializer6b3dd0 = statics::initializeLock<0x9ebbe4, 0, destructor6b5440>;
inline constexpr auto destructor6b54c0 = statics::destroyLockAt<0x9ebc7c>;
inline constexpr auto initializer6b3eb0 = statics::initializeLock<0x9ebc7c, 1, destructor6b54c0>;
inline constexpr auto destructor6b5520 = statics::destroyLockAt<0x9ebd04>;
inline constexpr auto initializer6b3f40 = statics::initializeLock<0x9ebd04, 0, destructor6b5520>;
inline constexpr auto destructor6b5550 = statics::destroyLockAt<0x9ebd30>;
inline constexpr auto initializer6b3fa0 = statics::initializeLock<0x9ebd30, 0, destructor6b5550>;

// Copies of the pointers to empty texts and to the names of the login RMIs.
inline constexpr auto initializePointerToEmptyText2 = statics::copyPointer<0x9ea448, 0x9e624c>;
// The slots 0x9ea448 to 0x9ea454 adjoin one another and each gets a pointer from a source of its
// own. The pointer is copied, not the text, so both slots then refer to the same characters.
inline constexpr auto initializePointerToEmptyText22 = statics::copyPointer<0x9ea44c, 0x9e6298>;
inline constexpr auto initializePointerToEmptyText23 = statics::copyPointer<0x9ea450, 0x9e62a0>;
inline constexpr auto initializePointerToEmptyText24 = statics::copyPointer<0x9ea454, 0x9e62ec>;
// With the two copies below and the earlier one into 0x9ebc08, this fills the four adjoining slots
// 0x9ebc04 to 0x9ebc10.
inline constexpr auto initializePointer9e6fdc = statics::copyPointer<0x9ebc04, 0x9e6fdc>;
inline constexpr auto initializePointer9e7008 = statics::copyPointer<0x9ebc0c, 0x9e7008>;
inline constexpr auto initializePointer9e702c = statics::copyPointer<0x9ebc10, 0x9e702c>;
inline constexpr auto initializePointerToEmptyText25 = statics::copyPointer<0x9f1090, 0x9e73f8>;
inline constexpr auto initializePointerToEmptyText26 = statics::copyPointer<0x9f1094, 0x9e7444>;

void initializer6b3970();
void destructor6b5230();
// Has to run before initializeDouble0x9ea5d0, which adds to its result; initializeDouble0x9ea5c8
// depends on the settings alone.
void initializeDouble0x9ea5c0();
void initializeDouble0x9ea5c8();
void initializeDouble0x9ea5d0();
void initializeEmptyTolvaString();
void destructor6b5420();
void initializeEmptyTolvaStringcd0();
void initializeEmptyCString();
// Has to run before the next two, which both compute from the fragment length it stores.
void initializer6b4160();
void initializer6b4180();
void initializer6b41b0();

// Belongs to the making of the image, ahead of every initializer above that reads a setting or a
// text.
void describeRuntimeStatics(ImageBuilder& image);

}  // namespace vantorel
