#include "client/host/imports.h"

#include "client/host/image.h"
#include "client/host/log.h"
#include "client/host/registry.h"
#include "client/host/served_heap.h"
#include "client/host/system.h"
#include "os/faults.h"
#include "os/system_library.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace vantorel {
namespace {

bool bound = false;

uint32_t& slotOf(const importRow& row) {
    return *toPtr<uint32_t>(row.slot);
}

void reportMissingImport() {
    static std::once_flag told;
    std::call_once(
        told, [] { log("standalone: a missing import was called (it fails; see the 'not found' lines)"); });
}

/// Each answers what its function answers when it fails: one answer for all, 1, would tell most of the
/// callers that the missing call succeeded.
template <intptr_t FailureValue>
intptr_t missingImport() {
    reportMissingImport();
    return FailureValue;
}

void* failingStub(importRow::Failure failure) {
    using enum importRow::Failure;
    return reinterpret_cast<void*>(failure == minusOne ? missingImport<-1>
                                   : failure == result ? missingImport<E_FAIL>
                                                       : missingImport<0>);
}

bool isFailingStub(const void* function) {
    using enum importRow::Failure;
    return std::ranges::any_of(std::array{zero, minusOne, result},
                               [&](importRow::Failure failure) { return function == failingStub(failure); });
}

/// The system's own library of that name, loaded once; none where it cannot be loaded.
const os::SystemLibrary* systemLibrary(const std::string& dll) {
    static std::map<std::string, std::optional<os::SystemLibrary>> loaded;
    const auto [place, fresh] = loaded.try_emplace(lowerCase(dll));
    if (fresh)
        place->second = os::SystemLibrary::load(dll.c_str());
    return place->second ? &*place->second : nullptr;
}

/// Where the system keeps no libraries, the platform layer serves some of them in their stead.
void* fromSystem(const importRow& row) {
    const os::SystemLibrary* library = systemLibrary(row.dll);
    if (!library)
        return nullptr;
    return row.ordinal != 0 ? library->function(row.ordinal) : library->function(row.name.c_str());
}

/// The platform layer first, then the system's own libraries; the arena's heap and interlocked calls win over
/// the system's.
void* findImport(const importRow& row, void* (*served)(std::string_view)) {
    void* function = isServedDll(row.dll) ? served(row.name) : nullptr;
    if (!function)
        function = fromSystem(row);
    const bool kernelByName = row.ordinal == 0 && equalsIgnoringCase(row.dll, "KERNEL32.dll");
    if (void* arena = kernelByName ? arenaImport(row.name) : nullptr)
        function = arena;
    // The system's critical section is 40 bytes, the client's 24: the system's functions would write over
    // what follows each of the client's. The system's path functions take a slash for a part of a name,
    // where the game's paths separate folders with either: they would join "Media/Sound" and "../horn.wav"
    // into a file that is not there.
    if (void* own = row.ordinal == 0 ? ownImport(row.name) : nullptr)
        function = own;
    return function;
}

/// Sends a jump to a raw client code address on to where `codeAddress` would have sent it.
bool clientCallNet(os::Fault& fault) {
    if (!isStrayCall(fault))
        return false;
    const auto address = static_cast<Address>(fault.address);
    const uint64_t caller = *reinterpret_cast<const uint64_t*>(fault.context.rsp);
    static std::set<uint64_t> told;
    if (told.insert(onceKey(address, reinterpret_cast<const void*>(caller))).second)
        log("standalone: call of client address 0x%x (returns to 0x%llx) -> %s", address,
            static_cast<unsigned long long>(caller), isRegistered(address) ? "ours" : "no replacement");
    fault.context.rip = reinterpret_cast<uint64_t>(codeAddress(address));
    return true;
}

}  // namespace

bool isStrayCall(const os::Fault& fault) {
    return fault.code == os::FaultCode::accessViolation && fault.context.rip == fault.address &&
           isClientCode(fault.address);
}

bool isServedDll(std::string_view dll) {
    constexpr std::string_view served[] = {"d3d9.dll",       "d3dx9_40.dll", "ddraw.dll", "sndx_core.dll",
                                           "sndx_event.dll", "user32.dll",   "gdi32.dll", "ole32.dll"};
    return std::ranges::count(served, lowerCase(dll)) > 0;
}

bool importsBound() {
    return bound;
}

void prepareImage(void* (*served)(std::string_view name)) {
    os::addFaultHandler(clientCallNet);
    uint32_t missing = 0;
    for (const importRow& row : importRows()) {
        void* function = findImport(row, served);
        if (!function) {
            log("standalone: import %s!%s not found", row.dll.c_str(), row.name.c_str());
            function = failingStub(row.failure);
            ++missing;
        }
        slotOf(row) = arenaAddress(function);
    }
    bound = true;
    // A fixed figure of the line, not a count: readers of old logs compare it.
    constexpr uint32_t clientPointerCount = 5860;
    log("standalone: client data at %p / %p, %u pointers, %u imports (%u missing)", toPtr(layout::dataStart),
        toPtr(layout::initialisedDataStart), clientPointerCount, static_cast<uint32_t>(importRows().size()),
        missing);
}

bool isServedImport(Address slot) {
    const uint32_t value = *toPtr<const uint32_t>(slot);
    return value != 0 && !isFailingStub(codeAddress(value));
}

void* importHook(std::string_view dll, std::string_view name, void* hook) {
    for (const importRow& row : importRows())
        if (row.ordinal == 0 && row.name == name && equalsIgnoringCase(row.dll, dll))
            return codeAddress(std::exchange(slotOf(row), arenaAddress(hook)));
    return nullptr;
}

}  // namespace vantorel
