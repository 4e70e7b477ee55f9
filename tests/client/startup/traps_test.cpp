// No player may meet a trap: every way of calling by client address leads to a function of ours.

#include "client/host/image.h"
#include "client/host/imports.h"
#include "client/host/registry.h"
#include "client/net/net_object.h"
#include "support/client.h"
#include "support/folders.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <set>

namespace vantorel {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

/// The addresses that follow `opening` anywhere in the client's source, or with `second` the addresses
/// that follow the next ", " after it.
std::set<Address> addressesAfter(std::string_view opening, bool second = false) {
    std::set<Address> addresses;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(test::sourceFolder() + "/src/client")) {
        const std::string text = test::textOf(file.path());
        for (size_t at = 0; (at = text.find(opening, at)) != text.npos;) {
            at += opening.size();
            const char* const from = &text[second ? text.find(", ", at) + 2 : at];
            char* end = nullptr;
            const auto address = static_cast<Address>(std::strtoul(from, &end, 16));
            if (end != from)  // Not a constant's name.
                addresses.insert(address);
        }
    }
    return addresses;
}

bool leadsToAFunction(uint32_t code) {
    const void* host = codeAddress(code);
    return host && !isTrap(host);
}

TEST(Traps, EveryHandleLeadsToAFunction) {
    // Constructors of the networking library's own objects, which the library rows of the static
    // constructors name. Only those rows call them, and they are skipped unless [Patches]
    // skip_tolvanet_inits is 0, which ends the start-up in the trap report.
    const std::set<Address> libraryOnly{0x5fdc00, 0x5fdc70, 0x5fe740, 0x61b480};
    std::set<Address> handles;
    for (const char* opening : {"ClientFunction<0x", "JoinEvent<0x", "LeaveEvent<0x", "forwardTo<0x",
                                "deletingDestructor<0x", "deleting<0x"})
        handles.merge(addressesAfter(opening));
    handles.merge(addressesAfter("setFirstThen<0x", true));
    EXPECT_GT(handles.size(), 80u);
    for (const Address address : handles)
        EXPECT_TRUE(leadsToAFunction(address) || libraryOnly.contains(address)) << std::hex << address;
}

TEST(Traps, EveryRegisteredAddressLeadsToAFunction) {
    const std::vector<Address> registered = registeredAddresses();
    EXPECT_GT(registered.size(), 3000u);
    for (const Address address : registered)
        EXPECT_TRUE(leadsToAFunction(address)) << std::hex << address;
}

TEST(Traps, EveryCodePointerInTheImageLeadsToAFunction) {
    // Virtual tables and the function pointers of the client's records. The static constructors' list
    // is the exception: its initializers are never called, the walk runs their ports instead.
    // The stack cookie's set-up, first in the list, is a replacement of its own.
    constexpr Address initializerList = 0x9e5004, afterInitializerList = 0x9e5448,
                      stackCookieSetUp = 0x68c3f0;
    ASSERT_GT(codePointers().size(), 800u);
    for (const auto [slot, code] : codePointers()) {
        // A virtual slot without a function, such as those of the RMI base classes, traps.
        if (code == unservedSlot) {
            EXPECT_FALSE(leadsToAFunction(code));
            continue;
        }
        const bool initializer =
            slot >= initializerList && slot < afterInitializerList && code != stackCookieSetUp;
        EXPECT_NE(isRegistered(code), initializer) << std::hex << code << " in slot " << slot;
        EXPECT_NE(leadsToAFunction(*toPtr<const uint32_t>(slot)), initializer) << std::hex << "slot " << slot;
    }
}

TEST(Traps, EveryImportThatTheGameCallsIsServed) {
    const std::set<Address> slots = addressesAfter("Import<0x");
    EXPECT_GE(slots.size(), 3u);
    for (const Address slot : slots)
        EXPECT_TRUE(isServedImport(slot)) << std::hex << slot;
}

template <class Side>
std::vector<uint32_t> notImplementedSlotsOf(Side& side) {
    std::vector<uint32_t> slots;
    for (uint32_t slot = 0; slot < net::slotCount<Side>; ++slot) {
        EXPECT_TRUE(leadsToAFunction(toPtr<const uint32_t>(side.table.address)[slot])) << slot;
        if (net::isNotImplemented<Side>(slot))
            slots.push_back(slot);
    }
    return slots;
}

std::vector<uint32_t> slotsIn(std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
    std::vector<uint32_t> slots;
    for (const auto& [first, last] : ranges)
        for (uint32_t slot = first; slot <= last; ++slot)
            slots.push_back(slot);
    return slots;
}

TEST(Traps, TheNetworkObjectLeavesOutOnlyTheSlotsThatTheGameNeverUses) {
    test::prepareClientOnce();
    Ptr32<Tolva::CNetClient> client = net::create();
    net::NetObject& object = net::NetObject::of(*client);

    const auto hostSide = slotsIn({{6, 7}, {10, 10}, {12, 12}, {15, 25}});
    const auto clientSide =
        slotsIn({{6, 7}, {10, 10}, {12, 12}, {18, 18}, {20, 31}, {34, 34}, {36, 36}, {38, 56}});
    EXPECT_THAT(notImplementedSlotsOf(object.hostSide), ElementsAreArray(hostSide));
    EXPECT_THAT(notImplementedSlotsOf(object.clientSide), ElementsAreArray(clientSide));

    // Each answers 0 every time and says so once, with its side and its byte offset in that table.
    const auto callTwice = [](auto& side, const char* name, const std::vector<uint32_t>& slots) {
        for (const uint32_t slot : slots) {
            const auto call = reinterpret_cast<uint32_t (*)(decltype(side))>(
                codeAddress(toPtr<const uint32_t>(side.table.address)[slot]));
            EXPECT_EQ(call(side), 0u) << name << ' ' << slot;
            EXPECT_EQ(call(side), 0u) << name << ' ' << slot;
            const std::string line =
                format("own_net: %s slot 0x%x called (not implemented, 0 returned)", name, slot * 4);
            const std::string log = test::logText();
            EXPECT_NE(log.find(line), std::string::npos) << line;
            EXPECT_EQ(log.find(line), log.rfind(line)) << line;
        }
    };
    callTwice(object.hostSide, "IRmiHost", hostSide);
    callTwice(object.clientSide, "CNetClient", clientSide);
    releaseNetClient(client);
}

TEST(StartUp, EveryGroupIsInstalledWhole) {
    EXPECT_EQ(arena.size, uint64_t{2048} << 20);
    for (const char* line : {"222 of 222 constant functions replaced", "102 of 102 accessors replaced",
                             "1023 of 1023 STL functions replaced", "110 ours, 37 skipped"})
        EXPECT_THAT(test::logText(), HasSubstr(line));
    EXPECT_THAT(test::logText(), testing::Not(HasSubstr("group skipped")));
}

}  // namespace
}  // namespace vantorel
