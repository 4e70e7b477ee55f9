/*
 * Chooses which registered client addresses get an exported name, and at start-up writes the jumps
 * behind those names. Installers run under withoutExports add to the shared set unexported, which
 * exportedAddresses reads, so the list is right only once they have run.
 */
#include "client/startup/exports.h"

#include "client/host/registry.h"
#include "os/memory.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

namespace vantorel {
namespace {

std::set<Address> unexported;

/// The client's last function. The addresses past it that the program registers are those of functions of
/// its own, which the client's tables reach but which stand for no client function.
constexpr Address lastClientFunction = 0x68c3f0;

}  // namespace

void withoutExports(void (*installer)()) {
    const std::vector<Address> before = registeredAddresses();
    installer();
    // Both lists must be sorted, or the difference is wrong.
    std::ranges::set_difference(registeredAddresses(), before, std::inserter(unexported, unexported.end()));
}

std::vector<Address> exportedAddresses() {
    std::vector<Address> addresses = registeredAddresses();
    std::erase_if(addresses, [](Address address) {
        return unexported.contains(address) || address > lastClientFunction;
    });
    return addresses;
}

bool bindExports(ExportThunks thunks) {
    const size_t size = thunks.addresses.size() * thunkSize;
    if (size == 0)
        return true;
    if (!os::setCodeWritable(thunks.code, size, true))
        return false;
    bool reached = true;
    for (size_t i = 0; i < thunks.addresses.size(); ++i) {
        uint8_t* thunk = thunks.code + i * thunkSize;
        // A jump counts from its own end: from 0x1000 to a function at 0x3000 the distance is
        // 0x3000 - 0x1005 = 0x1ffb.
        const int64_t distance = reinterpret_cast<intptr_t>(codeAddress(thunks.addresses[i])) -
                                 reinterpret_cast<intptr_t>(thunk + thunkSize);
        if (distance < std::numeric_limits<int32_t>::min() ||
            distance > std::numeric_limits<int32_t>::max()) {
            reached = false;
            continue;
        }
        const auto relative = static_cast<int32_t>(distance);
        thunk[0] = 0xe9;
        std::memcpy(thunk + 1, &relative, sizeof relative);
    }
    // The call stands first, so that it runs even when a jump was out of reach.
    return os::setCodeWritable(thunks.code, size, false) && reached;
}

}  // namespace vantorel
