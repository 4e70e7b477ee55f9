#pragma once

// What the tables of this folder share.

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/logic_error.h"
#include "client/runtime/string_functions.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace vantorel {

void addTreeRows(Rows& rows);
void addVectorRows(Rows& rows);
void addListRows(Rows& rows);
void addDequeRows(Rows& rows);
void addPoolRows(Rows& rows);
void addStringRows(Rows& rows);
void addShellRows(Rows& rows);
void addMemberRows(Rows& rows);
void addRecordRows(Rows& rows);

/// The texts that the text forms of message arguments use.
void describeArgumentTexts(ImageBuilder& image);

void addVectorSupport(Rows& rows);
void addListSupport(Rows& rows);
void addRecordSupport(Rows& rows);

/// A call of a client member function at its address. The node and element pointers that it takes are
/// client pointers as they stand (their low 32 bits are the client address); a result that the caller
/// keeps as a host pointer goes in as a `HostSlot`, the 32-bit slot that the function fills.
template <Address At, class Signature>
using thisCall = ClientFunction<At, Signature>;

/// How one operation of a container type calls another. Address 0, an operation the type lacks, traps.
template <Address At, class Signature>
using Partner = thisCall<At != 0 ? At : unservedSlot, Signature>;

/// Registers one function at each of its addresses, passing over those that are 0.
template <class Result, class... Args>
void addAt(Rows& rows, const char* name, Result (*host)(Args...), std::initializer_list<Address> addresses) {
    for (const Address address : addresses)
        if (address != 0)
            rows.push_back(row(address, host, name));
}

/// Registers one function at each of its addresses that is not 0, all beginning with `prologue`.
template <class Result, class... Args>
void addAt(Rows& rows, const char* name, const char* prologue, Result (*host)(Args...),
           std::initializer_list<Address> addresses) {
    for (const Address address : addresses)
        if (address != 0)
            rows.push_back(row(address, prologue, host, name));
}

/// A row name and the first code bytes of the client's functions of that name.
using NamedPrologue = std::pair<std::string_view, const char*>;

/// The prologue listed for the row name, or the placeholder for a name without one.
inline const char* prologueNamed(std::span<const NamedPrologue> prologues, std::string_view name) {
    const auto found = std::ranges::find(prologues, name, &NamedPrologue::first);
    return found != prologues.end() ? found->second : usualPrologue;
}

/// Registers one function at each of its addresses that is not 0, with the first bytes that `prologueAt`
/// gives for the row name there.
template <class Result, class... Args>
void addAt(Rows& rows, const char* name, Result (*host)(Args...), std::initializer_list<Address> addresses,
           const char* (*prologueAt)(std::string_view, Address)) {
    for (const Address address : addresses)
        if (address != 0)
            rows.push_back(row(address, prologueAt(name, address), host, name));
}

constexpr ClientFunction<0x4167d0, decltype(cstringAssign)> assignString;
constexpr ClientFunction<0x416930, decltype(cstringRelease)> releaseString;
/// Makes the client's string manager and its shared empty text ready. The manager's type lies in the
/// network library, above this folder; nothing here reads the answer.
constexpr ClientFunction<0x5d1cf0, void*()> stringManagerReady;
/// The shared empty text, as a string slot that holds it without a reference.
constexpr Global<cstring> sharedEmptyString{0x9e5f94};

/// Readies the string manager and puts the shared empty text into a slot that holds nothing yet.
inline cstring& holdSharedEmpty(cstring& slot) {
    stringManagerReady();
    std::memcpy(static_cast<void*>(&slot), sharedEmptyString.get(), sizeof slot);
    return slot;
}

namespace data {
// The messages of the containers' standard exceptions.
inline constexpr ImageText mapTooLong{0x6c1b58, "map/set<T> too long"};
inline constexpr ImageText invalidMapIterator{0x6c1b3c, "invalid map/set<T> iterator"};
inline constexpr ImageText vectorTooLong{0x6c1b6c, "vector<T> too long"};
inline constexpr ImageText dequeTooLong{0x6c1b80, "deque<T> too long"};
inline constexpr ImageText listTooLong{0x6bc6c8, "list<T> too long"};
inline constexpr ImageText invalidStringPosition{0x9bb760, "invalid string position"};
inline constexpr ImageText stringTooLong{0x9bb778, "string too long"};
}  // namespace data

/// Builds the client's logic error from one of those messages through the client's string and exception
/// functions, gives it the class's table and throws it, which ends the program.
[[noreturn]] void throwContainerError(const ImageText& message, VirtualTable table, ThrowInfo type);

template <const ImageText& Message>
void throwTooLong() {
    throwContainerError(Message, VirtualTable{0x6bc6c0}, ThrowInfo::length_error);
}

template <const ImageText& Message>
void throwInvalidPosition() {
    throwContainerError(Message, VirtualTable{0x6c1b34}, ThrowInfo::out_of_range);
}

/// Only for owners whose type lies in a higher folder and whose offsets stand in a table here.
template <class T>
T& fieldAt(void* object, uint32_t offset) {
    return *reinterpret_cast<T*>(static_cast<uint8_t*>(object) + offset);
}

/// Any object whose first virtual slot is its deleting destructor.
struct DeletableObject {
    VirtualTable table;
};

inline void deleteObject(DeletableObject* object) {
    constexpr VirtualMethod<0, void*(DeletableObject&, uint32_t flags)> deletingDestructor;
    if (object)
        deletingDestructor(*object, alsoFree);
}

/// Passes on the target's answer, whatever its type.
template <Address Target>
uintptr_t forwardTo(void* object) {
    return ClientFunction<Target, uintptr_t(void*)>()(object);
}

template <Address Destructor>
void* deletingDestructor(void* object, uint32_t flags) {
    ClientFunction<Destructor, void(void*)>()(object);
    if (flags & alsoFree)
        clientDelete(object);
    return object;
}

template <class T>
T& constructInPlace(T& object) {
    return *std::construct_at(&object);
}

template <class T>
T& copyInPlace(T& object, const T& source) {
    return *std::construct_at(&object, source);
}

template <class T>
T* destroyInPlace(T* object) {
    std::destroy_at(object);
    return object;
}

}  // namespace vantorel
