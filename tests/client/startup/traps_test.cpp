// No player may meet a trap.

#include "client/host/image.h"
#include "client/host/registry.h"
#include "support/client.h"
#include "support/folders.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <set>

namespace vantorel {
namespace {

using testing::HasSubstr;

/// The addresses that follow `opening` anywhere in the client's source.
std::set<Address> addressesAfter(std::string_view opening) {
    std::set<Address> addresses;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(test::sourceFolder() + "/src/client")) {
        const std::string text = test::textOf(file.path());
        for (size_t at = 0; (at = text.find(opening, at)) != text.npos;)
            addresses.insert(static_cast<Address>(std::strtoul(&text[at += opening.size()], nullptr, 16)));
    }
    return addresses;
}

TEST(Traps, EveryHandleLeadsToAFunction) {
    // Only the networking library's static constructors, which are skipped, call these.
    const std::set<Address> skipped{0x5fdc00, 0x5fdc70};
    const std::set<Address> handles = addressesAfter("ClientFunction<0x");
    EXPECT_GT(handles.size(), 10u);
    for (const Address address : handles)
        EXPECT_TRUE(isRegistered(address) || skipped.contains(address)) << std::hex << address;
}

TEST(Traps, EveryCodePointerLeadsToAFunction) {
    constexpr Address initializerList = 0x9e5004, initializerListEnd = 0x9e5448;
    for (const auto [slot, code] : codePointers()) {
        const bool neverCalled =
            code == unservedSlot || (slot >= initializerList && slot < initializerListEnd);
        EXPECT_TRUE(isRegistered(code) || neverCalled) << std::hex << code << " in slot " << slot;
    }
}

TEST(StartUp, EveryGroupIsInstalledWhole) {
    for (const char* line :
         {"arena: 2048 MB at", "222 of 222 constant functions replaced", "102 of 102 accessors replaced",
          "1023 of 1023 STL functions replaced", "110 ours, 37 skipped"})
        EXPECT_THAT(test::logText(), HasSubstr(line));
    EXPECT_THAT(test::logText(), testing::Not(HasSubstr("group skipped")));
}

}  // namespace
}  // namespace vantorel
