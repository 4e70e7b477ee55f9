#pragma once

// The handles through which a call goes by client address. Each states its signature once.

#include "client/host/arena.h"
#include "client/host/ptr32.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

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
    using Signature = Result(Args...);

    Result operator()(Args... args) const {
        return (*toPtr<const CodePointer<Result(Args...)>>(Slot))(static_cast<Args&&>(args)...);
    }
};

/// A call of a client import through its slot: what the slot holds when the call is made is called.
template <Address Slot, class Result, class... Args, class... Given>
Result winCall(Import<Slot, Result(Args...)> import, Given&&... args) {
    return import(static_cast<Given&&>(args)...);
}

/// The host slot of a call's out-argument whose slot is a field of game memory. The value that the call
/// leaves there goes back into the field, encoded, when the guard ends, also on unwinding. The host slot
/// starts with the field's value, so a call that stores nothing leaves the field as it was.
template <class T>
class GameSlotOut {
public:
    explicit GameSlotOut(Ptr32<T>& slot) : slot_(slot), host_(slot.get()) {}
    GameSlotOut(const GameSlotOut&) = delete;
    GameSlotOut& operator=(const GameSlotOut&) = delete;
    ~GameSlotOut() { slot_ = host_; }

    T*& host() { return host_; }

private:
    Ptr32<T>& slot_;
    T* host_;
};

/// A pointer-to-pointer argument passed to a call as a 32-bit slot. The slot starts with the value of the
/// caller's pointer, and what the call leaves in it goes back when the guard ends, also on unwinding:
/// decoded into a host out-pointer, or as it stands into a 32-bit slot of game memory. No out-pointer
/// reaches the call as none. As a parameter, the guard ends after the call has returned.
template <class T>
class HostSlot {
public:
    HostSlot(T*& out) : host_(&out), slot_(out) {}
    HostSlot(Ptr32<T>& out) : game_(&out), slot_(out) {}
    HostSlot(std::nullptr_t) {}
    HostSlot(HostSlot&& other) noexcept
        : host_(std::exchange(other.host_, nullptr)), game_(std::exchange(other.game_, nullptr)),
          slot_(other.slot_) {}
    HostSlot(const HostSlot&) = delete;
    HostSlot& operator=(const HostSlot&) = delete;
    ~HostSlot() {
        if (host_)
            *host_ = slot_.get();
        else if (game_)
            *game_ = slot_;
    }

    explicit operator bool() const { return host_ || game_; }
    /// Whether the caller's slot is a host pointer, which takes the object itself.
    bool decodes() const { return host_ != nullptr; }

    /// The slot that the call fills; null when there is no out-pointer.
    Ptr32<T>* get() { return *this ? &slot_ : nullptr; }
    operator Ptr32<T>&() { return slot_; }
    Ptr32<T>& operator*() { return slot_; }

private:
    T** host_ = nullptr;
    Ptr32<T>* game_ = nullptr;
    Ptr32<T> slot_{};
};

/// One argument of a typed call of a host function taking a `Parameter`: by default it goes as it is.
template <class Parameter, class Argument>
class TypedArgument {
public:
    explicit TypedArgument(Argument value) : value_(value) {}
    Parameter get() { return value_; }

private:
    Argument value_;
};

/// A 32-bit game pointer becomes the host pointer it names.
template <class Parameter, class T>
requires std::is_pointer_v<Parameter>
class TypedArgument<Parameter, Ptr32<T>> {
public:
    explicit TypedArgument(Ptr32<T> value) : value_(value) {}
    Parameter get() { return value_.get(); }

private:
    Ptr32<T> value_;
};

/// So does a plain 32-bit game value where the function takes a pointer.
template <class Parameter>
requires std::is_pointer_v<Parameter>
class TypedArgument<Parameter, uint32_t> {
public:
    explicit TypedArgument(uint32_t value) : value_(value) {}
    Parameter get() { return toPtr<std::remove_pointer_t<Parameter>>(value_); }

private:
    uint32_t value_;
};

/// A slot that receives an object: one in the arena gets a host slot of its own, written back by a
/// `GameSlotOut` after the call; one outside it is passed on unchanged.
template <class Parameter, class T>
requires(!std::is_pointer_v<Parameter>) class TypedArgument<Parameter, Ptr32<T>*> {
public:
    explicit TypedArgument(Ptr32<T>* slot) : slot_(slot) {
        if (slot_ && inArena(slot_))
            local_.emplace(*slot_);
    }
    Parameter get() {
        if (local_)
            return Parameter(local_->host());
        if (slot_)
            return Parameter(*slot_);
        return Parameter(nullptr);
    }

private:
    Ptr32<T>* slot_;
    std::optional<GameSlotOut<T>> local_;
};

/// A slot that receives an object where the function takes the address of a host pointer: the function
/// stores into a host slot of its own, which a `GameSlotOut` writes back into the 32-bit slot after the
/// call, wherever that slot lies. No slot reaches the function as none.
template <class T>
class TypedArgument<T**, Ptr32<T>*> {
public:
    explicit TypedArgument(Ptr32<T>* slot) {
        if (slot)
            local_.emplace(*slot);
    }
    T** get() { return local_ ? &local_->host() : nullptr; }

private:
    std::optional<GameSlotOut<T>> local_;
};

template <class Signature>
struct TypedInvoker;

template <class Result, class... Parameters>
struct TypedInvoker<Result(Parameters...)> {
    template <class Function, class... Args>
    static Result invoke(const Function& function, Args... args) {
        static_assert(sizeof...(Args) == sizeof...(Parameters), "one argument for each parameter");
        std::tuple<TypedArgument<Parameters, Args>...> typed(args...);
        return std::apply([&](auto&... argument) { return function(argument.get()...); }, typed);
    }
};

/// Calls a host function through its handle with game-side arguments: each 32-bit game pointer is decoded
/// and each out-slot in the arena is served by a `GameSlotOut`, whose value is in the game slot once this
/// returns.
template <class Function, class... Args>
auto invokeTyped(const Function& function, Args... args) {
    return TypedInvoker<typename Function::Signature>::invoke(function, args...);
}

/// A typed call of the host function behind the handle `Function`, answering a `Result` (void drops it).
template <class Result, auto Function>
struct TypedCall {
    template <class... Args>
    static Result call(Args... args) {
        if constexpr (std::is_void_v<Result>)
            invokeTyped(Function, args...);
        else
            return static_cast<Result>(invokeTyped(Function, args...));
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
