// Makes an ordinary function the handler of an incoming RMI:
//
//     void changeMap(CGameClient& game, uint8_t map);
//     void udpChat(CGameClient& game, HostId sender, const cstring& text, uint32_t colour);
//     rows.push_back(handlerRow<GSCL::Change_Map, changeMap>());
//
// A handler takes its connection, the sender if it cares, and exactly the RMI's arguments: numbers by
// value, all else by const reference. It answers nothing, or false for "not handled". The values come
// from the network: check every one before using it. A message that lacks one never reaches the handler.
#pragma once

#include "client/host/registry.h"
#include "client/net/rmi.h"

namespace vantorel {

/// The row that puts `host` into the stub's slot for an RMI.
Row rowOfHandler(uint16_t id, void* host, const char* name);

template <class Declaration>
struct RmiHandler;

template <class Interface, uint16_t Id, class... Args>
struct RmiHandler<const Rmi<Interface, Id, void(Args...)>> {
    using Receiver = typename Interface::Receiver;
    using Slot = VirtualMethod<rmiSlot::firstHandler + Id - Interface::firstId,
                               bool(Tolva::IRmiStub&, HostId, const Tolva::RmiContext&, const Args&...)>;

    template <class Function, class... Leading>
    static constexpr bool takes = std::is_same_v<Function, void (*)(Leading..., RmiParam<Args>...)> ||
                                  std::is_same_v<Function, bool (*)(Leading..., RmiParam<Args>...)>;

    template <class Function>
    static constexpr bool fits = takes<Function, Receiver&> || takes<Function, Receiver&, HostId>;

    template <auto handler>
    static bool call(Tolva::IRmiStub& stub, HostId sender, const Tolva::RmiContext&, const Args&... args) {
        auto& receiver =
            *reinterpret_cast<Receiver*>(reinterpret_cast<uint8_t*>(&stub) - Interface::stubOffset);
        if constexpr (takes<decltype(handler), Receiver&>)
            return answerOf(handler, receiver, args...);
        else
            return answerOf(handler, receiver, sender, args...);
    }

private:
    static bool answerOf(auto handler, auto&... values) {
        if constexpr (std::is_void_v<decltype(handler(values...))>)
            return handler(values...), true;
        else
            return handler(values...);
    }
};

template <const auto& rmi>
using HandlerOf = RmiHandler<std::remove_reference_t<decltype(rmi)>>;

/// Does not compile unless the handler's parameters are those of the RMI.
template <const auto& rmi, auto handler>
requires(HandlerOf<rmi>::template fits<decltype(handler)>) Row handlerRow(const char* name = rmi.name) {
    return rowOfHandler(rmi.id, reinterpret_cast<void*>(HandlerOf<rmi>::template call<handler>), name);
}

/// For a handler that takes the stub part, the sender and the context as the slot has them, and the first of
/// the RMI's arguments. The stub's dispatch passes the others after it and clears them itself.
template <class Declaration>
struct LeadingHandler;

template <class Interface, uint16_t Id, class First, class... Rest>
struct LeadingHandler<const Rmi<Interface, Id, void(First, Rest...)>> {
    using type = bool (*)(Tolva::IRmiStub& stub, HostId sender, const Tolva::RmiContext& context,
                          const First& first);
};

template <const auto& rmi>
Row leadingRow(typename LeadingHandler<std::remove_reference_t<decltype(rmi)>>::type handler,
               const char* name = rmi.name) {
    return rowOfHandler(rmi.id, reinterpret_cast<void*>(handler), name);
}

/// A handler that reads nothing of its message. The stub's dispatch passes the RMI's arguments after the
/// context and clears them itself, so one such function serves RMIs of any arguments.
using IgnoringHandler = bool (*)(Tolva::IRmiStub& stub, HostId sender, const Tolva::RmiContext& context);

/// For an RMI that is read and dropped.
template <const auto& rmi>
Row ignoredRow(IgnoringHandler handler) {
    return rowOfHandler(rmi.id, reinterpret_cast<void*>(handler), rmi.name);
}

}  // namespace vantorel
