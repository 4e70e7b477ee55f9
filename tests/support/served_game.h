// The real client's connections and handlers, without a window, against the real local servers.
#pragma once

#include "client/net/tolva_client.h"
#include "client/state/game_client.h"
#include "local_servers/local_servers.h"
#include "support/network.h"

#include <deque>
#include <list>

namespace vantorel::test {

class ServedGame;

/// Another player, whose every request the test writes itself.
class Visitor {
public:
    /// Logs on to the game and messenger servers; the answers wait for `await`.
    Visitor(ServedGame& game, const cstring& name, const cstring& password);

    template <class Interface, uint16_t Id, class... Args>
    void send(const Rmi<Interface, Id, void(Args...)>& rmi, RmiParam<Args>... args) {
        Tolva::CMessage message{ByteSpan()};
        writeRmi(message, rmi, args...);
        sendRmi(CLMS::Interface::holds(Id) ? messenger_ : gameServer_, message.bytes());
    }
    void sendExtension(uint16_t id, ByteSpan body);

    /// The arguments of the oldest such message that has not been taken yet.
    template <class Interface, uint16_t Id, class... Args>
    std::tuple<Args...> await(const Rmi<Interface, Id, void(Args...)>& rmi) {
        const Bytes body = awaitBody(Id);
        Tolva::CMessage message{ByteSpan(body)};
        return readArguments(message, rmi).value();
    }
    Bytes awaitBody(uint16_t id);

    /// The last argument of that message, which is the result of most answers.
    RmiResult outcomeOf(const auto& rmi) {
        const auto arguments = await(rmi);
        return std::get<std::tuple_size_v<decltype(arguments)> - 1>(arguments);
    }

    /// Waits until both servers have dealt with all that was sent, and forgets what they have said.
    void catchUp();
    void dropConnections();
    void pump();

private:
    void sendRmi(net::TolvaClient& connection, ByteSpan rmi);

    ServedGame& game_;
    net::TolvaClient gameServer_;
    net::TolvaClient messenger_;
    std::map<uint16_t, std::deque<Bytes>> received_;
};

class ServedGame {
public:
    explicit ServedGame(servers::Options options = {});

    void runUntil(const std::function<bool()>& done);
    /// Runs until the client has the answers to all it has sent, and to what those made it send.
    void settle();

    void logIn(std::string_view name = "ann");
    void logInToChannel(uint8_t channel = 1);
    /// One who has entered the channel.
    Visitor& visitor(const cstring& name, uint8_t channel = 1);
    Visitor& rawVisitor(const cstring& name, const cstring& password);

    /// Sends the client what no honest server would.
    template <class Interface, uint16_t Id, class... Args>
    void forge(const Rmi<Interface, Id, void(Args...)>& rmi, RmiParam<Args>... args) {
        local.game.send(client.game.hostId, rmi, args...);
    }

    /// The texts of the notices that have opened since the last call, which closes all popups.
    static std::vector<std::string> notices();
    static bool chatShows(std::string_view text);
    /// The lines the chat shows or is about to show, oldest first.
    static std::vector<std::string> chatTexts();

    servers::LocalServers local;
    GameClient& client;

private:
    std::list<Visitor> visitors_;
};

}  // namespace vantorel::test
