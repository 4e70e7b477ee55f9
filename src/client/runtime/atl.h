#pragma once

// The base module, and the heap and string manager that the narrow reference-counted strings live in.

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/host/win_types.h"

namespace vantorel {

struct SimpleArray {
    Ptr32<uint32_t> data;
    int32_t count;
    int32_t allocated;
};

struct AtlBaseModule {
    uint32_t size;
    Address instance;
    Address resourceInstance;
    bool newPlatform;
    uint32_t buildVersion;
    Address versionIdentifier;
    CRITICAL_SECTION resourceLock;
    SimpleArray extraResourceInstances;
};
CLIENT_SIZE(AtlBaseModule, 60);

/// A memory manager. Every heap handle stands for the game heap.
struct Win32Heap {
    VirtualTable table{0x9bb7c4};
    uint32_t handle = 0;
    bool ownsHeap = false;
};
CLIENT_SIZE(Win32Heap, 12);

struct StringManager;

/// Lies just before the characters of a `cstringa`.
struct StringData {
    Ptr32<StringManager> manager;
    int32_t length;
    int32_t allocated;
    int32_t references;  ///< Negative while the buffer is locked.

    char* text() { return reinterpret_cast<char*>(this + 1); }
};

struct StringManager {
    VirtualTable table;
    Ptr32<Win32Heap> memory;
    StringData nil;  ///< The empty string; its count never reaches 0.
    uint32_t nilText;

    static constexpr VirtualMethod<0, StringData*(StringManager&, int32_t length, int32_t unit)> allocate{};
    static constexpr VirtualMethod<1, void(StringManager&, StringData*)> free{};
    static constexpr VirtualMethod<2, StringData*(StringManager&, StringData*, int32_t length, int32_t unit)>
        reallocate{};
    static constexpr VirtualMethod<3, StringData*(StringManager&)> nilString{};
    static constexpr VirtualMethod<4, StringManager&(StringManager&)> clone{};
};
CLIENT_SIZE(StringManager, 28);

/// The static constructors build these three.
inline constexpr Global<AtlBaseModule> theAtlModule{0x9f10f0};
inline constexpr Global<Win32Heap> theStringHeap{0x9f112c};
inline constexpr Global<StringManager> theStringManager{0x9f1138};

AtlBaseModule& atlBaseModule(AtlBaseModule& module);
void atlBaseModuleDestroy(AtlBaseModule& module);
void freeSimpleArray(SimpleArray& array);
/// The extra resource instances, then the module's own, then null.
const uint8_t* resourceInstanceAt(AtlBaseModule& module, int32_t index);

void win32HeapDestroy(Win32Heap& heap);
StringManager& stringManagerConstruct(StringManager& manager, Win32Heap& memory);
void string_manager_destroy(StringManager& manager);

/// The rows of the group atl_crt: those of this file, of compiler_support.h, of memory.h and of exceptions.h.
void addRuntimeAtlCrt(Rows& rows);
/// Registers the string manager's clone method, which is too short for a row.
void installAtlCrt();
void describeAtl(ImageBuilder& image);

}  // namespace vantorel
