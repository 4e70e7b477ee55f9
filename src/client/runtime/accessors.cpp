/*
 * Replaces the client's smallest functions, those that read, write or clear one field or answer a
 * constant, with host functions made from a few templates. The table pairs each client address
 * with its opening bytes and the host function, and installReAccessors goes through it once,
 * counting the replacements. The functions work directly on client objects by byte offset, so they
 * keep no state of their own; the login step too lives in client memory.
 */
#include "client/runtime/constant_functions.h"

#include <type_traits>

#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/record.h"
#include "client/host/settings.h"
#include "client/host/win_types.h"

namespace vantorel {
namespace {

// The value is a template argument because a row has room only for a function pointer: each
// constant needs a function of its own. It takes no parameters, even in rows for methods, since
// the answer does not depend on the object.
template <int32_t Value>
int32_t constant() {
    return Value;
}

// For notifications without a result. The rows that use it spell out a longer run of opening
// bytes, since they differ only near the end.
void ignore() {}

// Answers the address of the field, not its content, and is also the base of get and set. The
// offset counts bytes, because object is a byte pointer. A null object is not caught: it would
// give the bare offset as an address.
template <size_t Offset>
void* member(uint8_t* object) {
    return object + Offset;
}

/// A byte or u16 field answers as a whole 32-bit result, zero-extended as the client's register held it:
/// a host function that returned the narrow type would leave the upper bits to the compiler.
template <class T>
using Widened = std::conditional_t<std::is_integral_v<T>, uint32_t, T>;

// Reads exactly the width of T and then widens it: get<uint16_t, 542> reads bytes 542 and 543, and
// a stored 0xffff comes back as 65535. A float is returned as a float. The type in a row must
// therefore match the field's real width, or neighbouring bytes would enter the result.
template <class T, size_t Offset>
Widened<T> get(uint8_t* object) {
    return *static_cast<T*>(member<Offset>(object));
}

/// Takes the whole 32-bit argument and stores as much of it as the field holds.
template <class T, size_t Offset>
void* set(uint8_t* object, Widened<T> value) {
    *static_cast<T*>(member<Offset>(object)) = static_cast<T>(value);
    // The result is the object, not the stored value. Only the field's own bytes change:
    // set<uint8_t, 548> with 0x101 stores 1 and leaves byte 549 alone.
    return object;
}

// Always zeroes four bytes, so clear<60> covers bytes 60 to 63, and returns the object as set
// does.
template <size_t Offset>
void* clear(uint8_t* object) {
    return set<uint32_t, Offset>(object, 0);
}

// Refers to the client's own variable at a fixed address. Client code that has not been replaced
// sees the same value, and there is no second copy to keep in step.
constexpr Global<uint32_t> loginStep{0x9e5944};

uint32_t getLoginProgress() {
    return *loginStep;
}

// The object is accepted but unused, because there is one step for the whole program. Unlike set,
// this answers with the new value.
uint32_t setLoginProgress(void*, uint32_t step) {
    return *loginStep = step;
}

// The names of these strings describe the opening bytes, not what the function does: most constant
// rows begin with memberPrologue. Choose the string by the bytes at the address, not by the
// template in the row.
constexpr const char* constantPrologue = "55 8b ec b8 03 00 00 00";
// Shared by getters, setters, address rows and constants alike, so a match does not prove that an
// address belongs to the intended function.
constexpr const char* memberPrologue = "55 8b ec 51 89 4d fc";
// In the table this goes only with getters, of one, two and four bytes.
constexpr const char* localPrologue = "55 8b ec 83 ec 08";
constexpr const char* okPrologue = "55 8b ec 33 c0";
constexpr const char* refusalPrologue = "55 8b ec b8 01 40 00 80";

/// The rows have no name.
template <class Result, class... Args>
Row accessor(Address address, const char* prologue, Result (*host)(Args...)) {
    // The cast to void* drops the signature, which lets functions of every shape share one table.
    // It also means that nothing checks the parameters and result against the client function;
    // each row has to get them right by itself.
    return {address, prologue, reinterpret_cast<void*>(host), nullptr};
}

// Slots 0 and 1 of each proxy and stub class answer the ids just below its first RMI and just above its last;
// the browser site's notifications are accepted or declined without further ado.
// clang-format off
const Row accessors[] = {
    accessor(0x4010f0, constantPrologue, constant<3>),
    accessor(0x4a2770, memberPrologue, set<uint32_t, 0>),
    accessor(0x4f4310, memberPrologue, get<uint32_t, 0>),
    accessor(0x4f43e0, memberPrologue, get<uint32_t, 0>),
    accessor(0x4f4410, memberPrologue, set<uint8_t, 694120>),
    accessor(0x4f4430, memberPrologue, get<uint32_t, 4>),
    accessor(0x4f4450, memberPrologue, get<uint32_t, 4>),
    accessor(0x4f4470, memberPrologue, get<uint32_t, 8>),
    accessor(0x508500, localPrologue, get<uint16_t, 542>),
    accessor(0x508520, memberPrologue, set<uint8_t, 548>),
    accessor(0x508540, localPrologue, get<uint8_t, 548>),
    accessor(0x5114b0, memberPrologue, constant<1400>),  // GSCL::Stub
    accessor(0x5114c0, memberPrologue, constant<1462>),
    accessor(0x5114d0, memberPrologue, constant<1000>),  // CLGS::Proxy
    accessor(0x5114e0, memberPrologue, constant<1062>),
    accessor(0x511540, memberPrologue, constant<2900>),  // CLPE::Proxy
    accessor(0x511550, memberPrologue, constant<2906>),
    accessor(0x511600, memberPrologue, constant<2900>),  // CLPE::Stub
    accessor(0x511610, memberPrologue, constant<2906>),
    accessor(0x523210, localPrologue, get<uint8_t, 2168>),
    accessor(0x525e60, memberPrologue, set<uint8_t, 390>),
    accessor(0x526540, memberPrologue, get<uint8_t, 616>),
    accessor(0x5283a0, localPrologue, get<uint32_t, 536>),
    accessor(0x52a700, localPrologue, get<uint32_t, 3560>),
    accessor(0x52f650, localPrologue, get<uint32_t, 3660>),
    accessor(0x5416d0, memberPrologue, constant<2700>),  // MSCL::Stub
    accessor(0x5416e0, memberPrologue, constant<2764>),
    accessor(0x5416f0, memberPrologue, constant<2600>),  // CLMS::Proxy
    accessor(0x541700, memberPrologue, constant<2651>),
    accessor(0x541760, memberPrologue, constant<3400>),  // CLPE2::Proxy
    accessor(0x541770, memberPrologue, constant<3402>),
    accessor(0x5417e0, memberPrologue, constant<3400>),  // CLPE2::Stub
    accessor(0x5417f0, memberPrologue, constant<3402>),
    accessor(0x54e6f0, localPrologue, get<uint32_t, 548>),
    accessor(0x54e710, localPrologue, get<uint32_t, 552>),
    accessor(0x54f3f0, memberPrologue, getLoginProgress),
    accessor(0x54f400, memberPrologue, setLoginProgress),
    accessor(0x55dcb0, memberPrologue, get<uint32_t, 28>),
    accessor(0x55dcd0, memberPrologue, get<uint8_t, 44>),
    accessor(0x59cc50, memberPrologue, constant<2300>),  // SSCL::Stub
    accessor(0x59cc60, memberPrologue, constant<2304>),
    accessor(0x59cc70, memberPrologue, constant<1200>),  // CLSS::Proxy
    accessor(0x59cc80, memberPrologue, constant<1204>),
    accessor(0x59cf40, memberPrologue, get<float, 20>),
    accessor(0x59fa50, memberPrologue, member<36>),
    accessor(0x5a1570, memberPrologue, get<uint32_t, 144>),
    accessor(0x5a1940, memberPrologue, get<float, 20>),
    accessor(0x5a1b80, memberPrologue, get<uint32_t, 16>),
    accessor(0x5a1bc0, memberPrologue, get<uint32_t, 20>),
    accessor(0x5a27b0, memberPrologue, clear<60>),
    accessor(0x5a3500, memberPrologue, clear<60>),
    accessor(0x5a3ff0, memberPrologue, member<172>),
    accessor(0x5a41c0, memberPrologue, get<float, 8>),
    accessor(0x5a41e0, memberPrologue, get<float, 12>),
    accessor(0x5a4200, memberPrologue, get<float, 16>),
    accessor(0x5a45d0, memberPrologue, get<uint8_t, 510>),
    accessor(0x5a4a30, memberPrologue, set<uint8_t, 508>),
    accessor(0x5a4a70, memberPrologue, set<uint8_t, 510>),
    accessor(0x5a4b00, memberPrologue, set<uint8_t, 509>),
    accessor(0x5b5fa0, memberPrologue, member<232>),
    accessor(0x5b6170, memberPrologue, get<float, 24>),
    accessor(0x5b6190, memberPrologue, get<float, 28>),
    accessor(0x5b61b0, memberPrologue, get<float, 32>),
    accessor(0x5b6280, memberPrologue, get<uint8_t, 502>),
    accessor(0x5b66e0, memberPrologue, set<uint8_t, 500>),
    accessor(0x5b6720, memberPrologue, set<uint8_t, 502>),
    accessor(0x5b67b0, memberPrologue, set<uint8_t, 501>),
    accessor(0x5b6a80, memberPrologue, member<360>),
    accessor(0x5b70c0, memberPrologue, set<uint8_t, 540>),
    accessor(0x5b70e0, memberPrologue, get<uint8_t, 540>),
    accessor(0x5b75a0, memberPrologue, get<uint32_t, 4>),
    accessor(0x5b75c0, memberPrologue, get<uint32_t, 12>),
    accessor(0x5b75e0, memberPrologue, get<uint32_t, 8>),
    accessor(0x5b7920, memberPrologue, clear<196>),
    accessor(0x5b8fd0, memberPrologue, constant<1>),
    accessor(0x5c7c90, okPrologue, constant<S_OK>),  // SaveObject
    accessor(0x5c7ce0, okPrologue, constant<S_OK>),  // ShowObject
    accessor(0x5c7d20, okPrologue, constant<S_OK>),  // RequestNewObjectLayout
    accessor(0x5c7d30, "55 8b ec 5d c2 0c 00", ignore),  // OnViewChange
    accessor(0x5c7d40, "55 8b ec 5d c2 08 00", ignore),  // OnRename
    accessor(0x5c7d50, "55 8b ec 5d c2 04 00", ignore),  // OnSave
    accessor(0x5c7d60, "55 8b ec 5d c2 04 00", ignore),  // OnClose
    accessor(0x5c7d90, refusalPrologue, constant<E_NOTIMPL>),  // ContextSensitiveHelp
    accessor(0x5c7dd0, okPrologue, constant<S_OK>),  // OnInPlaceActivate
    accessor(0x5c7de0, okPrologue, constant<S_OK>),  // OnUIActivate
    accessor(0x5c7e90, refusalPrologue, constant<E_NOTIMPL>),  // Scroll
    accessor(0x5c7ea0, okPrologue, constant<S_OK>),  // OnUIDeactivate
    accessor(0x5c7eb0, okPrologue, constant<S_OK>),  // OnInPlaceDeactivate
    accessor(0x5c7ec0, okPrologue, constant<S_OK>),  // DiscardUndoState
    accessor(0x5c7ed0, okPrologue, constant<S_OK>),  // DeactivateAndUndo
    accessor(0x5c7ee0, okPrologue, constant<S_OK>),  // OnPosRectChange
    accessor(0x5c7f10, refusalPrologue, constant<E_NOTIMPL>),  // RequestBorderSpace
    accessor(0x5c7f20, okPrologue, constant<S_OK>),  // SetBorderSpace
    accessor(0x5c7f50, refusalPrologue, constant<E_NOTIMPL>),  // SetStatusText
    accessor(0x5c7f60, refusalPrologue, constant<E_NOTIMPL>),  // EnableModeless
    accessor(0x5c7f70, refusalPrologue, constant<E_NOTIMPL>),  // TranslateAccelerator
    accessor(0x5c7f80, refusalPrologue, constant<E_NOTIMPL>),  // GetTypeInfoCount
    accessor(0x5c7f90, refusalPrologue, constant<E_NOTIMPL>),  // GetTypeInfo
    accessor(0x5c7fa0, refusalPrologue, constant<E_NOTIMPL>),  // GetIDsOfNames
    accessor(0x5c8380, refusalPrologue, constant<E_NOTIMPL>),  // InsertMenus
    accessor(0x5c8470, refusalPrologue, constant<E_NOTIMPL>),  // Invoke
    accessor(0x5c8480, "55 8b ec 5d c2 0c 00", ignore),  // OnDataChange
};
// clang-format on

}  // namespace

void installReAccessors() {
    constexpr const char* group = "re_accessors";
    // The group is on unless the setting is exactly 0. It is one switch for the whole table, as
    // rows without a name cannot be told apart in the settings.
    if (settingInt("Patches", group, 1) == 0) {
        log("%-14s off", group);
        return;
    }
    int32_t replaced = 0;
    // A null answer means that the row was not replaced. The loop carries on regardless, so one
    // mismatch costs only that accessor and shows up as a lower number in the log.
    for (const Row& row : accessors)
        replaced += replaceQuiet(row) != nullptr;
    log("%-14s %d of %d accessors replaced", group, replaced, int32_t(std::size(accessors)));
}

}  // namespace vantorel
