#include "client/host/registry.h"

#include "client/host/fatal.h"
#include "client/host/log.h"
#include "os/bytes.h"
#include "os/fixed_text.h"
#include "os/memory.h"

#include <algorithm>
#include <unordered_map>

namespace vantorel {
namespace {

using FunctionMap = std::unordered_map<Address, void*>;

/// Never destroyed, nor is the trap cache: the client's exit functions run inside the system runtime's exit,
/// whose order our own statics' destructors do not share, and the quit watch's exit runs while the main
/// thread still calls through them. A map destroyed at exit would be read after its destruction.
FunctionMap& functions() {
    static auto& registered = *new FunctionMap;
    return registered;
}

[[noreturn]] void reportNoReplacement(Address address, const void* caller) {
    log("standalone: client function 0x%x has no replacement (called from 0x%llx)", address,
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(caller)));
    FixedText<160> text{};
    text.format("Vantorel Kesra: client function 0x%x has no replacement (see vantorel_kesra.log).", address);
    fatalError(std::string(text.view()));
}

/// Stubs jump here, so the return address is that of the stub's caller. It takes the address in ecx on
/// every system, as the stubs load it.
[[noreturn, gnu::noinline, gnu::ms_abi]] void trapEntry(Address address) {
    reportNoReplacement(address, __builtin_return_address(0));
}

#pragma pack(push, 1)
struct trapStub {
    uint8_t loadFirstArgument = 0xb9;  // mov ecx
    Address address;
    uint8_t loadAccumulator[2] = {0x48, 0xb8};  // mov rax
    const void* target = reinterpret_cast<const void*>(trapEntry);
    uint8_t jumpToAccumulator[2] = {0xff, 0xe0};
};
#pragma pack(pop)
static_assert(sizeof(trapStub) == 17);

constexpr size_t trapPageSize = 0x40000;
constexpr size_t trapStubCount = trapPageSize / sizeof(trapStub);

trapStub* madePage = nullptr;

/// Made on the first trap; null, and asked for again the next time, when it cannot be made.
trapStub* trapPage() {
    if (!madePage) {
        void* memory = os::reserveMemory(trapPageSize);
        if (memory && os::commitMemory(memory, trapPageSize, os::Access::readWriteExecute))
            madePage = static_cast<trapStub*>(memory);
    }
    return madePage;
}

/// Null when the trap page cannot be made or is full.
void* writeThunk(Address address) {
    static size_t used = 0;
    trapStub* const page = trapPage();
    if (!page || used == trapStubCount)
        return nullptr;
    return new (page + used++) trapStub{.address = address};
}

}  // namespace

void registerFunction(Address address, void* host) {
    functions().emplace(address, host);
}

bool isRegistered(Address address) {
    return functions().contains(address);
}

std::vector<Address> registeredAddresses() {
    std::vector<Address> addresses;
    for (const auto& [address, host] : functions())
        addresses.push_back(address);
    std::ranges::sort(addresses);
    return addresses;
}

void* trapFor(Address address) {
    static auto& made = *new FunctionMap;
    if (const auto known = made.find(address); known != made.end())
        return known->second;
    void* stub = writeThunk(address);
    if (!stub)
        return reinterpret_cast<void*>(trapEntry);
    made.emplace(address, stub);
    return stub;
}

bool isTrap(const void* host) {
    const auto at = reinterpret_cast<uintptr_t>(host);
    const auto page = reinterpret_cast<uintptr_t>(madePage);
    return host == reinterpret_cast<const void*>(trapEntry) ||
           (page && at >= page && at < page + trapPageSize);
}

void* originalOf(Address address) {
    return trapFor(address);
}

void* codeAddress(uint64_t value) {
    if (value >= layout::firstHandle && value < layout::firstNegative)
        return handlePointer(static_cast<uint32_t>(value));
    if (!isClientCode(value))
        return reinterpret_cast<void*>(value);
    const auto found = functions().find(static_cast<Address>(value));
    return found != functions().end() ? found->second : trapFor(static_cast<Address>(value));
}

}  // namespace vantorel
