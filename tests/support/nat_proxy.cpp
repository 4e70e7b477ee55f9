/*
 * Passes UDP datagrams between clients and a server and imitates a router in front of each client
 * socket. Clients reach the server through one common front, while peers write to each other's
 * outside address. Traffic with the server is passed on at once; peer traffic waits in a queue,
 * sorted by due time, which pump empties.
 */
#include "support/nat_proxy.h"

#include "os/clock.h"

#include <algorithm>

namespace vantorel::test {
namespace {

constexpr int bufferBytes = 1 << 22;
// Held back this much longer, a datagram falls behind those sent in the next 40 milliseconds that
// are not.
constexpr int64_t overtakingMilliseconds = 40;

void drain(os::Socket& socket, const auto& take) {
    uint8_t buffer[2048];
    os::Endpoint sender;
    while (const auto length = socket.receiveFrom(buffer, sender))
        take(sender, ByteSpan(buffer, *length));
}

}  // namespace

NatProxy::NatProxy(os::Endpoint server)
    : server_(server), front_(os::Socket::bindUdp({os::loopbackAddress, 0})) {}

NatProxy::Router& NatProxy::routerOf(os::Endpoint inside) {
    if (const auto known = std::ranges::find(routers_, inside, &Router::inside); known != routers_.end())
        return *known;
    const auto address = static_cast<uint32_t>(os::loopbackAddress + 1 + routers_.size());
    // A list keeps its elements in place: queued datagrams point to these sockets, and pump may
    // add a router while it walks the list.
    routers_.push_back({inside, os::Socket::bindUdp({address, 0})});
    routers_.back().outside.setReceiveBuffer(bufferBytes);
    routers_.back().outside.setSendBuffer(bufferBytes);
    return routers_.back();
}

void NatProxy::pump() {
    drain(front_, [&](os::Endpoint sender, ByteSpan datagram) {
        if (!cut)
            routerOf(sender).outside.sendTo(datagram, server_);
    });
    for (Router& router : routers_) {
        drain(router.outside, [&](os::Endpoint sender, ByteSpan datagram) {
            if (cut)
                return;
            if (sender == server_)
                front_.sendTo(datagram, router.inside);
            else
                passBetweenPeers(routerOf(sender), router, datagram);
        });
    }
    const auto due = delayed_.upper_bound(os::steadyMilliseconds());
    for (auto next = delayed_.begin(); next != due; next = delayed_.erase(next))
        next->second.from->sendTo(next->second.bytes, next->second.to);
}

void NatProxy::passBetweenPeers(Router& from, Router& to, ByteSpan datagram) {
    // The hole is opened even if the datagram is then dropped: A's first to B is refused, B's
    // first to A gets in, and from then on both directions pass.
    if (std::ranges::count(from.holes, to.address) == 0)
        from.holes.push_back(to.address);
    if (std::ranges::count(to.holes, from.address) == 0 || happens(weather.loss))
        return;
    for (int copies = happens(weather.duplicates) ? 2 : 1; copies > 0; --copies) {
        const int64_t delay =
            weather.delayMilliseconds + (happens(weather.reordering) ? overtakingMilliseconds : 0);
        delayed_.emplace(os::steadyMilliseconds() + delay,
                         Delayed{&from.outside, to.inside, {datagram.begin(), datagram.end()}});
    }
}

}  // namespace vantorel::test
