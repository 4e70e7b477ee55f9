#pragma once

// The replacement registry: which host function stands at which client address.

#include "client/host/calls.h"

#include <span>
#include <type_traits>
#include <vector>

namespace vantorel {

namespace misc {
/// One row of a replacement table.
struct function {
    uint64_t address;
    const char* prologue;  ///< First code bytes as hex text; a row with fewer than five is refused.
    void* host;
    const char* name;  ///< In logs, and in a group's list of rows to leave out.
};
}  // namespace misc

using Row = misc::function;
using Rows = std::vector<Row>;

inline constexpr const char* usualPrologue = "55 8b ec 90 90";

/// Does not compile unless the function has the handle's signature.
template <Address At, class Signature>
Row row(ClientFunction<At, Signature>, const char* prologue, std::type_identity_t<Signature>* host,
        const char* name) {
    return {At, prologue, reinterpret_cast<void*>(host), name};
}

/// For a function that is called by name only, and so has no handle.
template <class Result, class... Args>
Row row(Address address, const char* prologue, Result (*host)(Args...), const char* name) {
    return {address, prologue, reinterpret_cast<void*>(host), name};
}

template <Address At, class Signature>
Row row(ClientFunction<At, Signature> handle, std::type_identity_t<Signature>* host, const char* name) {
    return row(handle, usualPrologue, host, name);
}

template <class Result, class... Args>
Row row(Address address, Result (*host)(Args...), const char* name) {
    return row(address, usualPrologue, host, name);
}

/// Picks the overload of `function` that takes an `Object&`, for a row.
template <class Object, class Result>
constexpr auto taking(Result (*function)(Object&)) {
    return function;
}

inline void addRows(Rows& rows, std::initializer_list<Row> more) {
    rows.insert(rows.end(), more);
}

/// The first registration of an address wins. Start-up only.
void registerFunction(Address address, void* host);
bool isRegistered(Address address);
/// In ascending order.
std::vector<Address> registeredAddresses();

/// A stub that reports the address and ends the program when it is called.
void* trapFor(Address address);
/// Whether a host function is one of those traps.
bool isTrap(const void* host);
/// The client's own code at an address. None is carried, so this is its trap.
void* originalOf(Address address);

}  // namespace vantorel
