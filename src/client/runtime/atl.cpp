/*
 * Supplies the client's ATL support: the base module, the Win32 heap wrapper and the string
 * manager. A string request is turned into a block size by the manager, passed through the heap's
 * virtual table, and ends in the Win32 heap imports. addRuntimeAtlCrt lists the replacements and
 * installAtlCrt treats the clone method separately. describeAtl writes the tables and the
 * ready-made global heap and manager into the image.
 */
#include "client/runtime/atl.h"

#include "client/host/calls.h"
#include "client/host/heap.h"
#include "client/host/locks.h"
#include "client/host/patches.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/exceptions.h"
#include "client/runtime/memory.h"

#include <atomic>

namespace vantorel {
namespace {

// Slots are four bytes wide, so the clone method in slot 4 lies at 0x9bb7d8 + 16 = 0x9bb7e8, the
// address of cloneSlot.
constexpr VirtualTable stringManagerTable{0x9bb7d8};
constexpr Global<GUID> libraryVersion{0x9bb7b4};
constexpr uint32_t libraryBuild = 0x710;
constexpr Address cloneAddress = 0x67c27a;

// The slot numbers must agree with the order of the heap table in describeAtl. Calling through the
// slots lets a manager work with a heap that has another table.
constexpr VirtualMethod<0, void*(Win32Heap&, uint32_t size)> heapAllocate;
constexpr VirtualMethod<1, void(Win32Heap&, void* block)> heapFree;
constexpr VirtualMethod<2, void*(Win32Heap&, void* block, uint32_t size)> heapReallocate;

constexpr Import<0x6b624c, void*(uint32_t heap, uint32_t flags, size_t bytes)> HeapAlloc;
constexpr Import<0x6b6248, bool(uint32_t heap, uint32_t flags, void* block)> HeapFree;
constexpr Import<0x6b6264, void*(uint32_t heap, uint32_t flags, void* block, size_t bytes)> HeapReAlloc;
constexpr Import<0x6b60dc, size_t(uint32_t heap, uint32_t flags, const void* block)> HeapSize;
constexpr Import<0x6b62bc, bool(uint32_t heap)> HeapDestroy;
constexpr Import<0x6b6168, int32_t(OsVersionInfoA* info)> GetVersionExA;

constexpr ClientFunction<0x67ded0, void*(void*, int32_t, uint32_t)> clientMemset;
constexpr ClientFunction<0x67d182, void(void*)> clientFree;
/// Always answers 0; a negative answer would mark the lock as failed.
constexpr ClientFunction<0x417640, HRESULT(CRITICAL_SECTION&)> initLock;
constexpr Global<uint8_t> moduleLockFailed{0x9e91ac};
/// The clone slot of the string manager's table.
constexpr Global<Address> cloneSlot{0x9bb7e8};

// With no flags set, a failure comes back as null instead of being raised.
void* win32HeapAllocate(Win32Heap& heap, uint32_t size) {
    return HeapAlloc(heap.handle, 0, size);
}

void win32HeapFree(Win32Heap& heap, void* block) {
    if (block)
        HeapFree(heap.handle, 0, block);
}

// HeapReAlloc needs an existing block, so null becomes a fresh allocation, made through the
// virtual slot. When resizing fails the old block stays valid and still belongs to the caller.
void* win32HeapReallocate(Win32Heap& heap, void* block, uint32_t size) {
    return block ? HeapReAlloc(heap.handle, 0, block, size) : heapAllocate(heap, size);
}

uint32_t win32HeapSize(Win32Heap& heap, const void* block) {
    return static_cast<uint32_t>(HeapSize(heap.handle, 0, block));
}

Win32Heap* win32HeapDelete(Win32Heap* heap, uint32_t flags) {
    // Has to come before the release, because it still reads the handle and the ownership flag
    // from the object.
    win32HeapDestroy(*heap);
    return freeIfAsked(heap, flags);
}

/// Blocks hold a multiple of eight characters, terminator included.
int32_t roomFor(int32_t length) {
    // Setting the low three bits gives the capacity without the terminator: 5 becomes 7, 7 stays 7
    // and 8 becomes 15. It cannot overflow, even for the largest length.
    return length | 7;
}

/// 0 for a size that 32 bits cannot hold: cut to 32 bits, it would give a block too small for the text.
uint32_t blockSize(int32_t length, int32_t unit) {
    // Calculated in 64 bits so that the limit can be tested afterwards. Length 10 with two-byte
    // characters needs (15 + 1) * 2 = 32 bytes plus the header; length 0x7fffffff would need 2^32
    // and is refused.
    const int64_t size = (int64_t{roomFor(length)} + 1) * unit + int64_t{sizeof(StringData)};
    return length >= 0 && unit > 0 && size <= UINT32_MAX ? static_cast<uint32_t>(size) : 0;
}

// Null when the size is refused or the heap has no room. A new block holds one reference and a
// length of 0; the characters behind the header are not written here, so the caller must terminate
// the text.
StringData* stringManagerAllocate(StringManager& manager, int32_t length, int32_t unit) {
    const uint32_t size = blockSize(length, unit);
    auto* data = static_cast<StringData*>(size ? heapAllocate(*manager.memory, size) : nullptr);
    if (data)
        *data = {.manager = &manager, .length = 0, .allocated = roomFor(length), .references = 1};
    return data;
}

// Only the capacity is updated, since the heap carries the rest of the header over with the block.
// A refused size returns null without touching the old block.
StringData* stringManagerReallocate(StringManager& manager, StringData* old, int32_t length, int32_t unit) {
    const uint32_t size = blockSize(length, unit);
    auto* data = static_cast<StringData*>(size ? heapReallocate(*manager.memory, old, size) : nullptr);
    if (data)
        data->allocated = roomFor(length);
    return data;
}

void stringManagerFree(StringManager& manager, StringData* data) {
    heapFree(*manager.memory, data);
}

StringData* string_manager_nil(StringManager& manager) {
    // The empty string is one block inside the manager, shared by its users, so the count has to
    // change atomically.
    ++std::atomic_ref(manager.nil.references);
    return &manager.nil;
}

StringManager& string_manager_clone(StringManager& manager) {
    return manager;
}

// self is the address where the manager will finally live. It is passed in because the value is
// built elsewhere and then copied, while the empty string must point to its real manager. That
// string starts with two references, so balanced use never brings it to zero and it is never
// handed to the heap.
StringManager freshManager(Ptr32<StringManager> self, Ptr32<Win32Heap> memory) {
    return {.table = stringManagerTable,
            .memory = memory,
            .nil = {.manager = self, .length = 0, .allocated = 0, .references = 2},
            .nilText = 0};
}

StringManager* stringManagerDelete(StringManager* manager, uint32_t flags) {
    string_manager_destroy(*manager);
    return freeIfAsked(manager, flags);
}

/// Windows 98 and later, Windows 2000 and later.
bool isNewPlatform() {
    OsVersionInfoA version{};
    // GetVersionExA requires the structure's size to be filled in beforehand.
    version.size = sizeof version;
    GetVersionExA(&version);
    constexpr uint32_t windows9x = 1, windowsNt = 2;
    // Version 4.0 is refused and 4.10 accepted on this branch; the NT branch needs at least 5.
    if (version.platform == windows9x)
        return version.major > 4 || (version.major == 4 && version.minor != 0);
    return version.platform == windowsNt && version.major > 4;
}

}  // namespace

AtlBaseModule& atlBaseModule(AtlBaseModule& module) {
    clientMemset(&module.resourceLock, 0, sizeof module.resourceLock);
    module.extraResourceInstances = {};
    module.size = sizeof module;
    module.instance = module.resourceInstance = layout::imageStart;
    module.buildVersion = libraryBuild;
    // Holds the address of the GUID, not a copy of it.
    module.versionIdentifier = libraryVersion.address;
    module.newPlatform = isNewPlatform();
    // A failed lock is only noted in the global flag; construction still completes.
    if (initLock(module.resourceLock) < 0)
        *moduleLockFailed = 1;
    return module;
}

void atlBaseModuleDestroy(AtlBaseModule& module) {
    gameLockDelete(&module.resourceLock);
    freeSimpleArray(module.extraResourceInstances);
}

void freeSimpleArray(SimpleArray& array) {
    if (array.data)
        clientFree(array.data.get());
    // Emptying the array makes a second call harmless.
    array = {};
}

// The extra modules come first and the module's own resources last: with two extras, 0 and 1 are
// extras, 2 is the own instance and 3 gives null. A caller can count up until null. The lock keeps
// the count and the array consistent with each other during the lookup.
const uint8_t* resourceInstanceAt(AtlBaseModule& module, int32_t index) {
    const GameLock lock(module.resourceLock);
    const SimpleArray& extra = module.extraResourceInstances;
    if (index < 0 || index > extra.count)
        return nullptr;
    return toPtr<const uint8_t>(index == extra.count ? module.resourceInstance : extra.data.get()[index]);
}

// Puts the base table back first, as a C++ destructor does. A borrowed heap handle is left open;
// only an owned one is destroyed.
void win32HeapDestroy(Win32Heap& heap) {
    heap.table = Win32Heap{}.table;
    if (heap.ownsHeap && heap.handle != 0)
        HeapDestroy(heap.handle);
}

// Keeps a pointer to the heap without owning it, so the heap must outlive the manager and its
// strings.
StringManager& stringManagerConstruct(StringManager& manager, Win32Heap& memory) {
    return manager = freshManager(&manager, &memory);
}

// There is nothing to release: the empty string is part of the object, and the heap belongs to
// someone else.
void string_manager_destroy(StringManager& manager) {
    manager.table = stringManagerTable;
}

// string_manager_clone has no row here, because installAtlCrt puts it in through the virtual
// table.
void addRuntimeAtlCrt(Rows& rows) {
    addCallNewHandlerRow(rows);
    addBadAllocRows(rows);
    addOperatorNewRows(rows);
    addCompilerSupportRows(rows);
    addRows(rows, {
                      row(0x67c076, "55 8d 6c 24 88", atlBaseModule, "atl_base_module"),
                      row(0x67bdb7, "56 8b f1 8b 06", freeSimpleArray, "free_simple_array"),
                      row(0x67bf59, "56 8b f1 8d 46 18", atlBaseModuleDestroy, "atl_base_module_destroy"),
                      row(0x67bfc8, "55 8b ec 51 51", resourceInstanceAt, "resource_instance_at"),
                      row(0x67c172, "80 79 08 00 c7 01 c4 b7 9b 00", win32HeapDestroy, "win32_heap_destroy"),
                      row(0x67c18d, "ff 74 24 04 6a 00", win32HeapAllocate, "win32_heap_allocate"),
                      row(0x67c19f, "83 7c 24 04 00", win32HeapFree, "win32_heap_free"),
                      row(0x67c1b8, "83 7c 24 04 00", win32HeapReallocate, "win32_heap_reallocate"),
                      row(0x67c1db, "ff 74 24 04 6a 00", win32HeapSize, "win32_heap_size"),
                      row(0x67c1ed, "56 8b f1 e8 7d ff ff ff", win32HeapDelete, "win32_heap_delete"),
                      row(0x67c22e, "8b c1 8b 4c 24 04", stringManagerConstruct, "string_manager_construct"),
                      row(0x67c25d, "c7 01 d8 b7 9b 00", string_manager_destroy, "string_manager_destroy"),
                      row(0x67c264, "8b 49 04 8b 01", stringManagerFree, "string_manager_free"),
                      row(0x67c26c, "33 d2 8d 41 14", string_manager_nil, "string_manager_nil"),
                      row(0x67c27d, "f6 44 24 04 01", stringManagerDelete, "string_manager_delete"),
                      row(0x67c29a, "56 8b 74 24 08", stringManagerAllocate, "string_manager_allocate"),
                      row(0x67c2d4, "8b 49 04 8b 01", stringManagerReallocate, "string_manager_reallocate"),
                  });
    addPathRows(rows);
    addComErrorRows(rows);
    addExceptionMemberRows(rows);
}

void installAtlCrt() {
    if (rowSwitchedOff("re_misc", "string_manager_clone"))
        return;
    auto* const clone = reinterpret_cast<void*>(string_manager_clone);
    registerFunction(cloneAddress, clone);
    // The slot is changed only while it still holds the client's function, so another replacement
    // is not overwritten.
    if (*cloneSlot == cloneAddress)
        write(cloneSlot.address, u32(arenaAddress(clone)));
}

void describeAtl(ImageBuilder& image) {
    image.set(libraryVersion, {0x5d1c7a30, 0x41b2, 0x4e07, {0x9a, 0x63, 0x2f, 0xd8, 0x10, 0x74, 0xc5, 0xbe}});
    image.virtualTable(Win32Heap{}.table, {0x67c18d, 0x67c19f, 0x67c1b8, 0x67c1db, 0x67c1ed});
    // The order is the slot order: allocate, free, reallocate, nil, clone, delete.
    image.virtualTable(stringManagerTable, {0x67c29a, 0x67c264, 0x67c2d4, 0x67c26c, cloneAddress, 0x67c27d});
    // Ready from the start, so that strings work in static constructors that run before theirs.
    image.set(Global<VirtualTable>{theStringHeap.address}, Win32Heap{}.table);
    image.set(theStringManager, freshManager(theStringManager.get(), theStringHeap.get()));
    describeCompilerSupport(image);
}

}  // namespace vantorel
