#include "os/heaps.h"

#include "os/windows/system.h"

namespace vantorel::os {
namespace {

HANDLE handleOf(Heap* heap) {
    return static_cast<HANDLE>(static_cast<void*>(heap));
}
Heap* heapOf(HANDLE handle) {
    return static_cast<Heap*>(static_cast<void*>(handle));
}

}  // namespace

Heap* processHeap() {
    return heapOf(GetProcessHeap());
}

Heap* createHeap() {
    return heapOf(HeapCreate(HEAP_GENERATE_EXCEPTIONS, 0, 0));
}

void destroyHeap(Heap* heap) {
    if (heap && handleOf(heap) != GetProcessHeap())
        HeapDestroy(handleOf(heap));
}

bool useLowFragmentation(Heap* heap) {
    // Looked up by name: the function is missing from the oldest systems the players may have.
    using SetInformation = BOOL(WINAPI*)(HANDLE, HEAP_INFORMATION_CLASS, PVOID, SIZE_T);
    static const auto setInformation = reinterpret_cast<SetInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "HeapSetInformation")));
    ULONG lowFragmentation = 2;
    return setInformation && setInformation(handleOf(heap), HeapCompatibilityInformation, &lowFragmentation,
                                            sizeof lowFragmentation);
}

void* heapAllocate(Heap* heap, size_t size) {
    return HeapAlloc(handleOf(heap), 0, size);
}

void* heapReallocate(Heap* heap, void* block, size_t size) {
    return HeapReAlloc(handleOf(heap), 0, block, size);
}

bool heapFree(Heap* heap, void* block) {
    return HeapFree(handleOf(heap), 0, block);
}

bool heapValidate(Heap* heap) {
    return HeapValidate(handleOf(heap), 0, nullptr);
}

}  // namespace vantorel::os
