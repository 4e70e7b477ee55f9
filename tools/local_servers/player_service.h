#pragma once

#include "local_servers/service.h"
#include "local_servers/world.h"

namespace vantorel::servers {

/// A server that players log on to. An account is on one connection at a time.
class PlayerService : public Service {
public:
    /// `host` is where an account keeps its connection to this server.
    PlayerService(ServerKind kind, World& world, HostId Account::*host)
        : Service(kind), world_(world), host_(host) {}

    void onLeft(HostId client) override;

protected:
    /// As `on`, for a member that takes the sender's account. Who has not logged on is not heard.
    template <class Interface, uint16_t Id, class... Args, class Derived, class... Params>
    void serve(const Rmi<Interface, Id, void(Args...)>& rmi, void (Derived::*member)(Account&, Params...)) {
        serve(rmi, [this, member](Account& player, const Args&... args) {
            (static_cast<Derived*>(this)->*member)(player, args...);
        });
    }
    template <class Interface, uint16_t Id, class... Args, class Function>
    void serve(const Rmi<Interface, Id, void(Args...)>& rmi, Function function) {
        on(rmi, [this, function](HostId client, const Args&... args) {
            if (Account* player = playerOf(client))
                function(*player, args...);
        });
    }
    void serveExtension(uint16_t id, std::function<void(Account&, ByteReader&)> handler);

    /// Sends to a player, if he is logged on to this server.
    template <class Interface, uint16_t Id, class... Args>
    void tell(const Account& player, const Rmi<Interface, Id, void(Args...)>& rmi, RmiParam<Args>... args) {
        if (player.*host_ != noHost)
            send(player.*host_, rmi, args...);
    }

    /// Logs on an account that has been authenticated, in place of any earlier logon of either side.
    Account& admit(HostId client, const cstring& name);
    void logOff(Account& player);
    /// The player is no longer among `players`, but still has his host id.
    virtual void onLoggingOff(Account& player) = 0;
    /// Tells a connection that its account has logged on elsewhere.
    virtual void onReplaced(Account& player) = 0;

    auto players() const { return players_ | std::views::values; }

    World& world_;

private:
    Account* playerOf(HostId client) const;

    HostId Account::*host_;
    std::map<HostId, Account*> players_;
};

}  // namespace vantorel::servers
