#pragma once

#include "client/net/connections.h"
#include "client/net/proxies.h"
#include "client/runtime/memory.h"
#include "support/network.h"

namespace vantorel::test {

/// Gives an event sink or a stub a table of its own in which one slot leads to `host`.
template <uint32_t Slot, class Signature>
void divert(Address& table, VirtualMethod<Slot, Signature>, std::type_identity_t<Signature>* host) {
    constexpr size_t longestTable = 70;
    if (table < layout::heapStart) {
        uint32_t* copy = gameNewArray<uint32_t>(longestTable);
        std::copy_n(toPtr<uint32_t>(table), longestTable, copy);
        table = arenaAddress(copy);
    }
    toPtr<uint32_t>(table)[Slot] = CodePointer<Signature>(host).value;
}

/// The three connection objects with their network clients, deaf to their events but for a record of them.
struct ConnectionRig {
    GameClient& all = *gameNew<GameClient>();
    ScriptedServer server{[this] { pump(); }};
    static inline std::vector<std::string> events;

    ConnectionRig() {
        events.clear();
        open(all.session);
        open(all.game);
        open(all.messenger);
    }

    ~ConnectionRig() {
        closeNetClient(all.messenger);
        closeNetClient(all.game);
        closeNetClient(all.session);
        gameDelete(&all);
    }

    void pump() {
        hideMember(all.session);
        hideMember(all.game);
        hideMember(all.messenger);
    }

    void awaitEvents(size_t count) {
        repeatUntil([&] { return pump(), events.size() >= count; });
    }

    /// Joins `server` with one of the three.
    void join(Tolva::CNetClient* client) {
        connectTo(client, ServerKind::game, u"127.0.0.1", server.port());
        server.greet();
        server.welcome();
        awaitEvents(events.size() + 1);
    }

private:
    static void build(auto& connection) { openNetClient(connection); }

    /// As the messenger's constructor wires it.
    static void build(CMessengerClient& messenger) {
        beginMessengerParts(messenger);
        constructProxy(messenger.proxy);
        constructProxy(messenger.clanChatProxy);
        attachMessengerNetClient(messenger);
    }

    static void open(auto& connection) {
        build(connection);
        Address& table = connection.events.table;
        divert(table, EventSlots::joinComplete, [](auto&, auto& result, auto&) {
            events.push_back(format("joined %u", static_cast<uint32_t>(result.code)));
        });
        divert(table, EventSlots::serverLeft, [](auto&, auto& result) {
            events.push_back(format("left %u", static_cast<uint32_t>(result.code)));
        });
        divert(table, EventSlots::memberJoined,
               [](auto&, HostId member, HostId group, uint32_t count, auto&) {
                   events.push_back(format("%u joined %u, now %u", member, group, count));
               });
    }
};

}  // namespace vantorel::test
