#include "client/startup/exports.h"

#include "client/host/registry.h"

#include <algorithm>
#include <set>

namespace vantorel {
namespace {

std::set<Address> unexported;

}  // namespace

void withoutExports(void (*installer)()) {
    const std::vector<Address> before = registeredAddresses();
    installer();
    std::ranges::set_difference(registeredAddresses(), before, std::inserter(unexported, unexported.end()));
}

std::vector<Address> exportedAddresses() {
    std::vector<Address> addresses = registeredAddresses();
    std::erase_if(addresses, [](Address address) { return unexported.contains(address); });
    return addresses;
}

void bindExports(std::span<ExportSlot> slots) {
    for (ExportSlot& slot : slots)
        slot.target = codeAddress(slot.address);
}

}  // namespace vantorel
