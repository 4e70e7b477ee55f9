#pragma once

// The handles through which a call goes by client address. Each states its signature once.

#include "client/host/arena.h"
#include "client/host/ptr32.h"

#include <cstring>

namespace vantorel {

constexpr bool isClientCode(uint64_t address) {
    return address >= layout::codeStart && address < layout::codeEnd;
}

/// The host function that a code value names: the one behind a handle, the one registered for a client
/// address, or else that address's trap. Any other value comes back as it is.
void* codeAddress(uint64_t value);

/// A client function, for callers that may not include its folder.
template <Address At, class Signature>
struct ClientFunction;

template <Address At, class Result, class... Args>
struct ClientFunction<At, Result(Args...)> {
    static_assert(isClientCode(At));
    static constexpr Address address = At;

    Result operator()(Args... args) const {
        static const auto host = reinterpret_cast<Result (*)(Args...)>(codeAddress(At));
        return host(static_cast<Args&&>(args)...);
    }
};

/// A client function that takes further arguments after its named ones, as printf does.
template <Address At, class Result, class... Args>
struct ClientFunction<At, Result(Args..., ...)> {
    static_assert(isClientCode(At));
    static constexpr Address address = At;

    template <class... More>
    Result operator()(Args... args, More... more) const {
        static const auto host = reinterpret_cast<Result (*)(Args..., ...)>(codeAddress(At));
        return host(static_cast<Args&&>(args)..., more...);
    }
};

/// A function pointer in game memory: a client address, or the handle of a host function.
template <class Signature>
struct CodePointer;

template <class Result, class... Args>
struct CodePointer<Result(Args...)> {
    uint32_t value;

    CodePointer() = default;
    CodePointer(Result (*host)(Args...)) : value(arenaAddress(reinterpret_cast<const void*>(host))) {}
    template <Address At>
    constexpr CodePointer(ClientFunction<At, Result(Args...)>) : value(At) {}

    explicit operator bool() const { return value != 0; }
    Result operator()(Args... args) const {
        return reinterpret_cast<Result (*)(Args...)>(codeAddress(value))(static_cast<Args&&>(args)...);
    }
};

/// A virtual table by its address. As the first field of a record, it is that record's table pointer.
struct VirtualTable {
    Address address;

    void* slot(uint32_t index) const { return codeAddress(toPtr<const uint32_t>(address)[index]); }
    bool operator==(const VirtualTable&) const = default;
};

/// A slot of a virtual table. The object comes first and begins with its `VirtualTable`.
template <uint32_t Slot, class Signature>
struct VirtualMethod;

template <uint32_t Slot, class Result, class Object, class... Args>
struct VirtualMethod<Slot, Result(Object&, Args...)> {
    static constexpr uint32_t slot = Slot;

    Result operator()(Object& object, Args... args) const {
        VirtualTable table;
        std::memcpy(&table, static_cast<const void*>(&object), sizeof table);
        return reinterpret_cast<Result (*)(Object&, Args...)>(table.slot(Slot))(object,
                                                                                static_cast<Args&&>(args)...);
    }
};

/// An import of the client, called through its slot so that a hook there is seen.
template <Address Slot, class Signature>
struct Import;

template <Address Slot, class Result, class... Args>
struct Import<Slot, Result(Args...)> {
    static constexpr Address slot = Slot;

    Result operator()(Args... args) const {
        return (*toPtr<const CodePointer<Result(Args...)>>(Slot))(static_cast<Args&&>(args)...);
    }
};

/// What a printf- or scanf-kind client function takes for one argument: a 32-bit game value becomes the
/// host pointer it names, every other argument goes as it is.
template <class T>
T* formattedArgument(Ptr32<T> value) {
    return value.get();
}
template <class T>
T formattedArgument(T value) {
    return value;
}

/// A call of a client cdecl function whose pointer arguments come as 32-bit game values: each becomes the
/// host pointer it names, and the function's answer comes back.
template <class Function, class... Args>
auto cCall(const Function& function, Args... args) {
    return function(formattedArgument(args)...);
}

/// A printf- or scanf-kind call of the client (sprintf, sscanf, fprintf and the like) whose text and
/// pointer arguments come as 32-bit game values.
template <class Function, class... Args>
auto formattedCall(const Function& function, Args... args) {
    return cCall(function, args...);
}

}  // namespace vantorel
