/*
 * Checks how a client code address leads to a host function: a registered address calls its
 * replacement, and an unregistered one gets a trap stub that ends the program with exit code 3
 * when called. The tests share one registry, so those that register or call use addresses of their
 * own.
 */
#include "client/host/imports.h"
#include "client/host/registry.h"
#include "os/system_library.h"
#include "support/client.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

using testing::HasSubstr;

int twice(int value) {
    return 2 * value;
}
int thrice(int value) {
    return 3 * value;
}

TEST(Registry, FirstRegistrationWins) {
    constexpr ClientFunction<0x6aef00, int(int)> scale;
    registerFunction(scale.address, row(scale, twice, "twice").host);
    registerFunction(scale.address, row(scale, thrice, "thrice").host);
    EXPECT_EQ(scale(7), 14);
    EXPECT_EQ(CodePointer<int(int)>(scale)(7), 14);
    // A host function is called directly, whatever is registered for scale.
    EXPECT_EQ(CodePointer<int(int)>(thrice)(7), 21);
}

TEST(Registry, OnlyCodeAddressesAreLookedUp) {
    for (const uint64_t value : {0u, 0x400fffu, 0x6b5740u, 0xfffffff0u})
        EXPECT_EQ(codeAddress(value), reinterpret_cast<void*>(value));
    // 0x6b573f is the last code address, one below the 0x6b5740 that came back unchanged. Nothing
    // is registered for it, so the lookup yields its trap.
    EXPECT_EQ(codeAddress(0x6b573f), trapFor(0x6b573f));
}

TEST(Registry, ATrapStubLoadsItsAddressAndJumpsToTheCommonEntry) {
    const auto* stub = static_cast<const uint8_t*>(trapFor(0x5d4d10));
    const auto* other = static_cast<const uint8_t*>(trapFor(0x5d4d20));
    EXPECT_EQ(trapFor(0x5d4d10), stub);
    // The stub carries 0x5d4d10 lowest byte first. The eight bytes from offset 7 are the common
    // target, hence equal in both stubs.
    EXPECT_EQ(std::vector(stub, stub + 7), (std::vector<uint8_t>{0xb9, 0x10, 0x4d, 0x5d, 0x00, 0x48, 0xb8}));
    EXPECT_EQ(std::vector(stub + 7, stub + 15), std::vector(other + 7, other + 15));
    EXPECT_EQ(std::vector(stub + 15, stub + 17), (std::vector<uint8_t>{0xff, 0xe0}));
}

TEST(Imports, WhatNothingOfOursServesComesFromTheSystemWhereItHasLibraries) {
    // VERSION.dll!GetFileVersionInfoSizeA by name, WS2_32.dll!htonl by ordinal.
    for (const Address slot : {0x6b645cu, 0x6b6484u})
        EXPECT_EQ(isServedImport(slot), os::SystemLibrary::systemHasLibraries()) << std::hex << slot;
}

TEST(Registry, AnUnregisteredAddressTraps) {
    constexpr ClientFunction<0x6aef10, void(double, int)> missing;
    EXPECT_EXIT(missing(1.0, 2), testing::ExitedWithCode(3), "client function 0x6aef10 has no replacement");
    EXPECT_THAT(test::logText(),
                HasSubstr("standalone: client function 0x6aef10 has no replacement (called from 0x"));
}

}  // namespace
}  // namespace vantorel
