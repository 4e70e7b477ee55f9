/*
 * Keeps a two-way link between accounts and connections: `players_` leads from a connection to its
 * account, and the account's own `host_` member leads back. `admit` sets both and `logOff` clears
 * both. Extension messages are looked up by connection first, and those without an account are
 * dropped.
 */
#include "local_servers/player_service.h"

namespace vantorel::servers {

void PlayerService::onLeft(HostId client) {
    if (Account* player = playerOf(client))
        logOff(*player);
    Service::onLeft(client);
}

void PlayerService::serveExtension(uint16_t id, std::function<void(Account&, ByteReader&)> handler) {
    onExtension(id, [this, handler = std::move(handler)](HostId client, ByteSpan body) {
        ByteReader reader(body);
        if (Account* player = playerOf(client))
            handler(*player, reader);
    });
}

Account& PlayerService::admit(HostId client, const cstring& name) {
    if (Account* earlier = playerOf(client))
        logOff(*earlier);
    Account& player = world_.accounts.at(name);
    // If this connection already held the same account, the log-off above has reset its host, so
    // `onReplaced` is not called.
    if (player.*host_ != noHost) {
        onReplaced(player);
        logOff(player);
    }
    player.*host_ = client;
    players_[client] = &player;
    report(format("%s logged on", name.utf8().c_str()));
    return player;
}

void PlayerService::logOff(Account& player) {
    // The entry is found by the host id, so this must come before the id is reset.
    players_.erase(player.*host_);
    onLoggingOff(player);
    player.*host_ = noHost;
}

Account* PlayerService::playerOf(HostId client) const {
    const auto found = players_.find(client);
    return found == players_.end() ? nullptr : found->second;
}

}  // namespace vantorel::servers
