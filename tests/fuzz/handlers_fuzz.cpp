// The first byte chooses one of the servers' RMIs; the rest are its arguments, for the game's real handler.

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

    ByteReader input({data, size});
    const auto choice = input.read<uint8_t>();
    const bool toGame = choice % 2 == 0;
    const net::StubClass& stubClass = toGame ? net::gameStub : net::messengerStub;
    const auto id = uint16_t(stubClass.firstId + stubClass.rmis[choice / 2 % stubClass.rmis.size()].index);
    Tolva::CReceivedMessage received{.message =
                                         Tolva::CMessage(ByteWriter().write(id).append(input.rest()).bytes()),
                                     .sender = serverHost};
    Tolva::IRmiStub& stub = toGame ? static_cast<Tolva::IRmiStub&>(client.game.stub) : client.messenger.stub;
    processReceivedMessage(stub, received, 0);
    return 0;
}
