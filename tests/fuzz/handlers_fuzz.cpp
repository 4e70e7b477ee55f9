// The first byte chooses an RMI: an even one one of the game server's, an odd one one of the messenger
// server's or, from a peer, one of the peers'. The rest are its arguments, for the game's real handler.

#include "client/game/online/connection.h"
#include "client/game/online/handlers/room_state.h"
#include "client/game/shell/app_settings.h"
#include "client/net/stub_table.h"
#include "client/net/stubs.h"
#include "client/state/app.h"
#include "support/client.h"
#include "support/scene.h"

using namespace vantorel;

namespace {

/// A racer of the room, other than this client.
constexpr HostId peer = 5;

struct Road {
    const net::StubClass& stubClass;
    Tolva::IRmiStub& stub;
    HostId sender;

    size_t rmis() const { return stubClass.rmis.size(); }
};

GameClient& makeClient() {
    test::prepareClientOnce();
    test::startScene();
    appSettings(app());
    auto& client = *reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient)));
    theGameClient.slot() = &constructMessengerClient(client);
    initMessenger(client, {});
    return client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameClient& client = makeClient();
    if (!client.game.inRoom)
        holdRoom(client.game, {.number = 1, .laps = 1}, 0);
    client.messenger.hasClan = ClanStanding::Member;
    // Or a logon answer would go looking for a messenger server.
    *messengerConnected = true;

    const Road roads[] = {
        {net::gameStub, client.game.stub, serverHost},
        {net::messengerStub, client.messenger.stub, serverHost},
        {net::peerStub, client.game.peerStub, peer},
        {net::clanChatStub, client.messenger.clanChatStub, peer},
    };
    ByteReader input({data, size});
    const auto choice = input.read<uint8_t>();
    const Road* road = &roads[0];
    size_t rmi = choice / 2;
    if (choice % 2 == 0) {
        rmi %= road->rmis();
    } else {
        rmi %= roads[1].rmis() + roads[2].rmis() + roads[3].rmis();
        for (++road; rmi >= road->rmis(); ++road)
            rmi -= road->rmis();
    }

    const auto id = uint16_t(road->stubClass.firstId + road->stubClass.rmis[rmi].index);
    Tolva::CReceivedMessage received{.message =
                                         Tolva::CMessage(ByteWriter().write(id).append(input.rest()).bytes()),
                                     .sender = road->sender};
    processReceivedMessage(road->stub, received, 0);
    return 0;
}
