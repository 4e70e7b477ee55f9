/*
 * Turns raw RMIs from the server into calls of the handlers registered by id, and sends outgoing
 * ones through the same server. An id without a handler is reported and dropped. `ServiceLoop`
 * drives the services in one thread: each turn gathers their sockets, waits, then ticks and serves
 * them one after another.
 */
#include "local_servers/service.h"

#include <cstdio>

namespace vantorel::servers {

Service::Service(ServerKind kind) : kind_(kind), server_(protocolIdOf(kind), *this) {}

const char* Service::name() const {
    return kind_ == ServerKind::session ? "session" : kind_ == ServerKind::game ? "game" : "messenger";
}

void Service::onExtension(uint16_t id, std::function<void(HostId, ByteSpan)> handler) {
    handlers_[id] = [handler = std::move(handler)](HostId client, Tolva::CMessage& message) {
        // Only the bytes after the id are passed on: of a 10-byte RMI whose 2-byte id has been
        // read, the last 8.
        handler(client, message.bytes().last(message.remaining()));
    };
}

void Service::sendExtension(HostId receiver, uint16_t id, ByteSpan body) {
    sendBytes(receiver, ByteWriter().write(id).append(body).bytes());
}

void Service::onJoined(HostId client) {
    report(format("client %u joined", client));
}

void Service::onLeft(HostId client) {
    report(format("client %u left", client));
}

void Service::report(const std::string& text) const {
    std::fprintf(stderr, "%s: %s\n", name(), text.c_str());
}

void Service::onRmi(HostId client, ByteSpan rmi) {
    Tolva::CMessage message(rmi);
    uint32_t id = 0;
    direct::readRmiId(message, id);
    if (const auto handler = handlers_.find(id); handler != handlers_.end())
        handler->second(client, message);
    else
        report(format("RMI %u from %u not handled", id, client));
}

void Service::sendBytes(HostId receiver, ByteSpan rmi) {
    if (!server_.sendRmi(receiver, rmi))
        report(
            format("RMI %u is too long to send (%zu bytes)", ByteReader(rmi).read<uint16_t>(), rmi.size()));
}

void ServiceLoop::turn(int milliseconds) {
    // Rebuilt each turn, since the entries point at sockets of clients that `serve` may have
    // dropped.
    waits_.clear();
    for (Service* service : services_)
        service->server().addWaits(waits_);
    os::waitForSockets(waits_, milliseconds);
    for (Service* service : services_) {
        // The tick comes before `serve`, so that what it queues is flushed in the same turn.
        service->onTick(serverClock());
        service->server().serve();
    }
}

}  // namespace vantorel::servers
