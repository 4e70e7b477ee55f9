// An RMI is declared once, with its id, name and typed arguments. The game's senders and handlers and the
// local servers all work from that declaration:
//
//     CLGS::Enter_Room.send(game.proxy, number, password);
//     rows.push_back(handlerRow<GSCL::Change_Map, changeMap>());
#pragma once

#include "client/containers/client_vector.h"
#include "client/containers/records/records.h"
#include "client/host/calls.h"
#include "client/host/image.h"
#include "client/state/rmi_parts.h"
#include "wire/protocol.h"

namespace vantorel {
namespace Tolva {

/// How a message is to travel, or how a received one came.
struct RmiContext {
    bool relayed = false;
    CLIENT_GAP(1, 4){};
    HostId sender = noHost;
    uint32_t unreliableRouting = 0;
    CLIENT_GAP(12, 16){};
    double forceRelayRatio = 0;
    uint32_t maxDirectBroadcast = 0;
    CLIENT_GAP(28, 40){};
    uint8_t priority = 3;
    CLIENT_GAP(41, 44){};
    uint32_t reliable = 1;
    CLIENT_GAP(48, 52){};
    uint32_t hostTag = 0;
    bool loopback = true;
    CLIENT_GAP(57, 76){};
    uint32_t encryption = 0;
    CLIENT_GAP(80, 88){};
};
CLIENT_OFFSET(RmiContext, encryption, 76);
CLIENT_SIZE(RmiContext, 88);

}  // namespace Tolva

inline constexpr Global<Tolva::RmiContext> reliableContext{0x9e5fe0};
inline constexpr Global<Tolva::RmiContext> unreliableContext{0x9e6038};

/// How an argument is passed: numbers and host ids by value, everything else by reference.
template <class T>
using RmiParam = std::conditional_t<std::is_same_v<T, RmiHost>, HostId,
                                    std::conditional_t<std::is_scalar_v<T>, T, const T&>>;

/// One direction of talk, with the ids between its two bounds.
template <uint16_t LowerBound, uint16_t UpperBound>
struct RmiRange {
    static constexpr uint16_t firstId = LowerBound + 1;
    static constexpr uint16_t count = UpperBound - firstId;

    static constexpr bool holds(uint32_t id) { return id > LowerBound && id < UpperBound; }
};

/// The layout of the virtual tables of proxies and stubs.
namespace rmiSlot {
inline constexpr uint32_t firstSender = 5;  ///< Two for each RMI: to many hosts, then to one.
inline constexpr uint32_t firstHandler = 7;
/// The slots of ids that have no RMI of ours, and the bounds and the dispatch of the base classes, have
/// no function: a call traps.
inline constexpr SlotTarget withoutRmi = unservedSlot;
}  // namespace rmiSlot

/// `Interface` is an `RmiRange`. One that the game sends names its `Proxy`; one that the game receives
/// names the `Receiver` object and the `stubOffset` at which its stub lies in it.
template <class Interface, uint16_t Id, class Signature>
struct Rmi;

/// The client's stubs read an RMI's arguments into this many slots; a stub leaves a longer RMI undispatched.
inline constexpr size_t maxRmiArguments = 24;

template <class Interface, uint16_t Id, class... Args>
struct Rmi<Interface, Id, void(Args...)> {
    static_assert(Interface::holds(Id));
    static constexpr uint16_t id = Id;
    static constexpr size_t parameterCount = sizeof...(Args);
    static constexpr uint32_t index = Id - Interface::firstId;

    const char* name;

    /// Sends to the server, reliably. False when nothing was sent, as without a connection.
    template <std::same_as<Interface> I = Interface>
    bool send(typename I::Proxy& proxy, RmiParam<Args>... args) const {
        return sendTo(proxy, serverHost, *reliableContext, args...);
    }

    /// Sends to a host or to a group of hosts.
    template <std::same_as<Interface> I = Interface>
    bool sendTo(typename I::Proxy& proxy, HostId remote, const Tolva::RmiContext& context,
                RmiParam<Args>... args) const {
        using Method = bool(Tolva::IRmiProxy&, HostId, const Tolva::RmiContext&, const Args&...);
        return VirtualMethod<rmiSlot::firstSender + 2 * index + 1, Method>()(proxy, remote, context, args...);
    }
};

/// What a reply says of its request; 0 is success.
using RmiResult = uint16_t;

}  // namespace vantorel
