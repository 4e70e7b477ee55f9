/*
 * Tracks two kinds of UDP path: `paths_` holds a client's path to the server, and `ends_` holds
 * two mirrored entries for each pair of peers. Datagrams are matched to a client by punch tag or
 * sender address, while control messages come in through `onMessage`, which tries the server path
 * first and then the peer paths. `sendByUdp` uses a server path once the client has confirmed it,
 * and a peer punch starts once both ends have reported ready. `pairUp` must come before peer
 * messages between two clients count.
 */
#include "local_servers/referee.h"

#include "larkmoor/netlib/base/random.h"

namespace vantorel::servers {

using wire::decode;
using namespace wire::TolvaC2S;
using namespace wire::TolvaS2C;

// `publicAddress` is declared before `port`, so the endpoint is read while `socket` still owns it;
// swapping the members would read a moved-from socket.
Referee::Referee(os::Socket socket, Messenger tell, Messenger hear)
    : publicAddress(AddrPort::FromNative(socket.localEndpoint())), port(std::move(socket)),
      tell_(std::move(tell)), hear_(std::move(hear)) {}

void Referee::receive(int32_t maxLength) {
    port.receive(maxLength,
                 [this](const AddrPort& sender, ByteSpan message) { onDatagramMessage(sender, message); });
}

void Referee::onDatagramMessage(const AddrPort& sender, ByteSpan message) {
    // Answered without a lookup: the sender is told its address as seen from here, and no client
    // is tied to the datagram.
    if (const auto punch = decode<wire::PeerUdp_ServerHolepunch>(message))
        return port.queue(noHost, sender,
                          wire::encode(wire::PeerUdp_ServerHolepunchAck{punch->tag, sender, punch->peer}));

    const auto punch = decode<wire::ServerHolepunch>(message);
    // A tagged punch names its client before any address is known; other messages are matched by
    // the address the last punch came from.
    const auto found = std::ranges::find_if(paths_, [&](const auto& entry) {
        return punch ? entry.second.tag == punch->tag : entry.second.address == sender;
    });
    if (found == paths_.end())
        return;
    auto& [client, path] = *found;
    if (punch) {
        path.address = sender;
        port.queue(client, sender, wire::encode(wire::ServerHolepunchAck{path.tag, sender}));
    } else if (wire::typeOf(message) == wire::MessageType::speedProbe) {
        port.queue(client, sender, wire::encode(wire::SpeedProbeAnswer{port.receiveSpeed(sender)}));
    } else {
        hear_(client, message);
    }
}

bool Referee::sendByUdp(HostId client, ByteSpan message) {
    const auto path = paths_.find(client);
    if (path == paths_.end() || !path->second.works)
        return false;
    port.queue(client, path->second.address, message);
    return true;
}

bool Referee::onMessage(HostId client, ByteSpan message) {
    return onServerPathMessage(client, message) || onPeerPathMessage(client, message);
}

bool Referee::onServerPathMessage(HostId client, ByteSpan message) {
    const auto path = paths_.find(client);
    if (decode<RequestUdpSocket>(message)) {
        offerUdp(client, true);
    } else if (path == paths_.end()) {
        return false;
    } else if (const auto success = decode<wire::ServerHolepunchSuccess>(message)) {
        // The client must name both the tag and the address seen last; confirming an address that
        // a later punch has replaced turns the path off again.
        path->second.works =
            success->tag == path->second.tag && AddrPort(success->hereAtServer) == path->second.address;
        if (path->second.works)
            tell(client, wire::ServerUdpConfirmed{success->tag});
    } else if (decode<NotifyServerUdpFallback>(message)) {
        path->second.works = false;
    } else if (decode<NotifyApplicationValue>(message)) {
        // With the pings gone over to UDP, nothing else would keep the TCP connection from timing out.
        tell(client, NotifyNoOperation{});
    } else {
        return false;
    }
    return true;
}

void Referee::offerUdp(HostId client, bool asked) {
    // An existing path keeps its tag, address and state, so a repeated request is answered again
    // but starts no second punch.
    const auto [path, isNew] = paths_.try_emplace(client, ServerPath{larkmoor::Tolva::RandomGuid()});
    const std::u16string host = toUtf16(publicAddress.IPToString());
    const wire::NamedAddress address{{host}, publicAddress.port};
    if (asked)
        tell(client, ReplyCreateUdpSocket{true, address});
    else if (isNew)
        tell(client, RequestCreateUdpSocket{address});
    if (isNew)
        tell(client, wire::ServerHolepunchStart{path->second.tag});
}

bool Referee::onPeerPathMessage(HostId client, ByteSpan message) {
    const auto tellBoth = [&]<class Notice>(HostId peer, Notice) {
        tell(client, Notice{peer});
        tell(peer, Notice{client});
    };
    // A request between hosts that are no pair matches no branch and ends in `return false`, which
    // hands the message back to the caller.
    if (const auto request = decode<RequestP2PHolepunch>(message);
        request && ends_.contains({client, request->peer})) {
        offerUdp(client, false);
        offerUdp(request->peer, false);
        tellBoth(request->peer, RequestP2PConnection{});
    } else if (const auto ready = decode<wire::PeerUdp_NotifyHolepunchSuccess>(message)) {
        startPunching(client, *ready);
    } else if (const auto path = decode<ReportP2PHolepunchSuccess>(message)) {
        establish(client, *path);
    } else if (const auto loss = decode<ReportP2PRelayFallback>(message);
               loss && restart(client, loss->peer)) {
        tell(loss->peer, NotifyP2PRelayFallback{client, loss->reason});
    } else if (const auto reset = decode<RequestP2PReset>(message); reset && restart(client, reset->peer)) {
        tellBoth(reset->peer, NotifyP2PReset{});
    } else {
        return false;
    }
    return true;
}

/// Once both ends know their public addresses, each is told the other's.
void Referee::startPunching(HostId client, const wire::PeerUdp_NotifyHolepunchSuccess& ready) {
    const auto far = ends_.find({ready.peer, client});
    if (far == ends_.end())
        return;
    // Copied by value, since `restart` below overwrites both entries and would clear it before it
    // is sent.
    const auto farReady = far->second.ready;
    // The first end to report is only stored: if client 5 reports for peer 6, the entry {5, 6}
    // waits; when 6 then reports for 5, it finds that entry and both are started.
    if (!farReady) {
        ends_[{client, ready.peer}].ready = ready;
        return;
    }
    restart(client, ready.peer);
    tell(client, NotifyPeerHolepunchStart{ready.peer, farReady->local, farReady->hereAtServer});
    tell(ready.peer, NotifyPeerHolepunchStart{client, ready.local, ready.hereAtServer});
}

/// Both ends may report a path; the first report counts.
void Referee::establish(HostId client, const ReportP2PHolepunchSuccess& path) {
    const auto end = ends_.find({client, path.b});
    if (end == ends_.end() || end->second.direct)
        return;
    // Marks both ends, so the second report of the same path meets `direct` and is ignored until a
    // restart clears it.
    restart(client, path.b, true);
    for (const HostId host : {client, path.b})
        tell(host, NotifyDirectP2PEstablished{client, path.b, path.abSent, path.abReceived, path.baSent,
                                              path.baReceived});
}

bool Referee::restart(HostId a, HostId b, bool direct) {
    // One lookup is enough, since `pairUp` and `part` add and remove both directions together.
    if (!ends_.contains({a, b}))
        return false;
    // Replaces both ends whole, which also discards a stored `ready`, so the next punch needs
    // fresh reports from both.
    ends_[{a, b}] = ends_[{b, a}] = {.direct = direct};
    return true;
}

// Calling this again for a known pair changes nothing and sends nothing.
void Referee::pairUp(HostId a, HostId b) {
    for (const auto& [client, peer] : {std::pair(a, b), std::pair(b, a)}) {
        // No earlier path is taken up again, which frees the client to ask for a new one.
        if (ends_.try_emplace({client, peer}).second)
            tell(client, NotifyDirectP2PResult{peer, false});
    }
}

void Referee::part(HostId a, HostId b) {
    ends_.erase({a, b});
    ends_.erase({b, a});
}

}  // namespace vantorel::servers
