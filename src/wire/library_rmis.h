// The RMIs that the networking layers exchange among themselves, by family.
#pragma once

#include "wire/messages.h"

namespace vantorel::wire {

/// An RMI with one parameter.
template <LibraryRmi Kind, class T>
struct ValueRmi {
    // encode and decode take the id from here. The type of this constant, const LibraryRmi, is
    // what isRmi tests, and it makes them put or expect the rmi message type ahead of the id.
    static constexpr auto kind = Kind;
    T value{};
    // The auto& lets one list serve both directions: encode passes a const message and reads
    // through the references, decode passes a mutable one and fills it through them. Where T is
    // itself a struct with fields, such as NamedAddress, put and get go on into those.
    static auto fields(auto& m) { return std::tie(m.value); }
};

/// An RMI about a peer.
template <LibraryRmi Kind>
struct PeerRmi {
    static constexpr auto kind = Kind;
    HostId peer = noHost;
    static auto fields(auto& m) { return std::tie(m.peer); }
};

// One layout for the client's report and the server's notice. Kind makes them distinct types, and
// decode refuses the one where the other is expected.
template <LibraryRmi Kind>
struct RelayFallback {
    static constexpr auto kind = Kind;
    HostId peer = noHost;
    // Travels as a plain int32_t; only a Compact field takes the compact form.
    int32_t reason = 0;  ///< An error type.
    static auto fields(auto& m) { return std::tie(m.peer, m.reason); }
};

/// Both directions of a punched path. Host A probed and host B answered.
template <LibraryRmi Kind>
struct DirectPath {
    static constexpr auto kind = Kind;
    HostId a = noHost;
    HostId b = noHost;
    // An unassigned address is sent as all ones rather than left out, so the layout keeps its
    // length.
    AddrPort abSent, abReceived, baSent, baReceived;
    // The wire order comes from this list, not from the declarations. Swapping two fields of one
    // type here would still decode, but with their values exchanged.
    static auto fields(auto& m) { return std::tie(m.a, m.b, m.abSent, m.abReceived, m.baSent, m.baReceived); }
};

// Category sets the width of the first field: one byte in ReportLog, four in ReportHolepunchLog.
template <LibraryRmi Kind, class Category>
struct LogLine {
    static constexpr auto kind = Kind;
    Category category = 0;
    // A view: the characters must outlive encoding, and after decoding they lie in the received
    // bytes, which must be kept as long.
    Text text;
    static auto fields(auto& m) { return std::tie(m.category, m.text); }
};

// Has no kind, so it cannot be sent by itself. It travels as a field of another RMI, its own
// fields written in place with no length around them.
struct NamedAddress {
    Text host;
    // Starts at 0, unlike the port of an unassigned AddrPort, which is 0xffff.
    uint16_t port = 0;
    static auto fields(auto& m) { return std::tie(m.host, m.port); }
};

namespace TolvaC2S {

using NotifyApplicationValue = ValueRmi<LibraryRmi::notifyApplicationValue, float>;
using ReportP2PRelayFallback = RelayFallback<LibraryRmi::reportP2PRelayFallback>;
using NotifyServerUdpFallback = Signal<LibraryRmi::notifyServerUdpFallback>;
using P2PGroup_MemberJoin_Ack = MemberJoinAck;
using ReportP2PHolepunchSuccess = DirectPath<LibraryRmi::reportP2PHolepunchSuccess>;
using RequestGracefulDisconnect = ValueRmi<LibraryRmi::requestGracefulDisconnect, ByteSpan>;
using ConfirmGracefulDisconnect = Signal<LibraryRmi::confirmGracefulDisconnect>;
using ReportLog = LogLine<LibraryRmi::reportLog, uint8_t>;
using ReportHolepunchLog = LogLine<LibraryRmi::reportHolepunchLog, int32_t>;
using ReportText = ValueRmi<LibraryRmi::reportText, Text>;
using RequestP2PReset = PeerRmi<LibraryRmi::requestP2PReset>;
using RequestP2PHolepunch = PeerRmi<LibraryRmi::requestP2PHolepunch>;
using ReportNatDeviceName = ValueRmi<LibraryRmi::reportNatDeviceName, Text>;
using ReportSendSpeed = ValueRmi<LibraryRmi::reportSendSpeed, double>;
using RequestUdpSocket = Signal<LibraryRmi::requestUdpSocket>;
using NotifyUdpSocketCreated = UdpSocketCreated;
using ReportServerUdpSendCount = ValueRmi<LibraryRmi::reportServerUdpSendCount, int32_t>;

// The same layout as RelayFallback, a peer and an int32_t; on the wire only the id keeps them
// apart.
struct ReportP2PPeerPing {
    static constexpr auto kind = LibraryRmi::reportP2PPeerPing;
    HostId peer = noHost;
    int32_t milliseconds = 0;
    static auto fields(auto& m) { return std::tie(m.peer, m.milliseconds); }
};

struct ReportP2PMessageCounts {
    static constexpr auto kind = LibraryRmi::reportP2PMessageCounts;
    HostId peer = noHost;
    int32_t sent = 0;
    int32_t arrived = 0;
    // Both counts have one type, so their order here is all that distinguishes them to the
    // receiver.
    static auto fields(auto& m) { return std::tie(m.peer, m.sent, m.arrived); }
};

}  // namespace TolvaC2S

namespace TolvaS2C {

using P2PGroup_MemberJoin = MemberJoin;
using P2PGroup_MemberJoin_Unencrypted = MemberJoinUnencrypted;
using NotifyP2PRelayFallback = RelayFallback<LibraryRmi::notifyP2PRelayFallback>;
using P2PGroup_MemberLeave = MemberLeave;
using NotifyDirectP2PEstablished = DirectPath<LibraryRmi::notifyDirectP2PEstablished>;
using NotifyNoOperation = Signal<LibraryRmi::notifyNoOperation>;
using EnableLog = Signal<LibraryRmi::enableLog>;
using DisableLog = Signal<LibraryRmi::disableLog>;
using CheckServerUdpLiveness = Signal<LibraryRmi::checkServerUdpLiveness>;
using EnablePeriodicProbe = ValueRmi<LibraryRmi::enablePeriodicProbe, bool>;
using NotifyGracefulDisconnectAck = Signal<LibraryRmi::gracefulDisconnectAck>;
using NotifyAutoPrune = Signal<LibraryRmi::autoPrune>;
using NotifyP2PReset = PeerRmi<LibraryRmi::notifyP2PReset>;
using RequestP2PConnection = PeerRmi<LibraryRmi::requestP2PConnection>;
using EnableSendSpeedMeasurement = ValueRmi<LibraryRmi::enableSendSpeedMeasurement, bool>;
using RequestCreateUdpSocket = ValueRmi<LibraryRmi::requestCreateUdpSocket, NamedAddress>;

struct NotifyDirectP2PResult {
    static constexpr auto kind = LibraryRmi::notifyDirectP2PResult;
    HostId peer = noHost;
    // Read through the get for flags, which takes any byte but 0 as true.
    bool success = false;
    // Sent whatever success says: decode refuses a message with too few bytes, so a failure
    // carries four addresses too.
    AddrPort internal, external, direct, spare;
    static auto fields(auto& m) {
        // Every field counts towards the length, spare included. Dropping it on one side alone
        // would make decode on the other refuse the message.
        return std::tie(m.peer, m.success, m.internal, m.external, m.direct, m.spare);
    }
};

struct NotifyPeerHolepunchStart {
    static constexpr auto kind = LibraryRmi::notifyPeerHolepunchStart;
    HostId peer = noHost;
    AddrPort internal, external;
    static auto fields(auto& m) { return std::tie(m.peer, m.internal, m.external); }
};

struct ReplyCreateUdpSocket {
    static constexpr auto kind = LibraryRmi::replyCreateUdpSocket;
    bool success = false;
    // Present after a failure as well. Left at its defaults it takes 5 bytes: the kind byte 2, the
    // count 01 00 and two bytes of port.
    NamedAddress server;
    static auto fields(auto& m) { return std::tie(m.success, m.server); }
};

}  // namespace TolvaS2C

namespace TolvaC2C {

using NotifyHolepunchTrialEnd = Signal<LibraryRmi::notifyHolepunchTrialEnd>;
using NotifyPeerReceivedCount = ValueRmi<LibraryRmi::notifyPeerReceivedCount, int32_t>;

}  // namespace TolvaC2C

}  // namespace vantorel::wire
