/*
 * Wires the game server's requests to their handlers and sees a player in and out. The constructor
 * binds the logon and a few small requests here, then calls one serve function per area for the
 * rest. A logon passes through authentication and admission before the session's fields are
 * filled, and the reply goes out ahead of belongings, bots and name colours. Logging off goes
 * through leaving the channel.
 */
#include "local_servers/game/game_service.h"

#include "os/clock.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

constexpr uint8_t fewestRoomRows = 8;
constexpr uint8_t mostRoomRows = 24;

}  // namespace

GameService::GameService(World& world) : PlayerService(ServerKind::game, world, &Account::gameHost) {
    on(CLGS::CL2GS_Test, [this](HostId client) { send(client, GSCL::GS2CL_Test, {}); });
    on(CLGS::Logon_CLGS, &GameService::logon);
    serve(CLGS::Logout_Notify, [this](Account& player) {
        tell(player, GSCL::LogOut_OK);
        logOff(player);
    });
    serve(CLGS::Change_Comment, &GameService::changeComment);

    // Later page sizes in listRooms rest on this range: a reported 5 becomes 8 and a reported 30
    // becomes 24.
    serveExtension(extension::roomRows, [](Account& player, ByteReader& body) {
        if (const auto rows = body.read<uint8_t>(); body.ok())
            player.roomRows = std::clamp(rows, fewestRoomRows, mostRoomRows);
    });
    // A reported 0 becomes 1, so that map 0 still passes the shared map check in startRace.
    serveExtension(extension::mapCount, [](Account& player, ByteReader& body) {
        if (const auto maps = body.read<uint8_t>(); body.ok())
            player.mapCount = std::max<uint8_t>(maps, 1);
    });
    // Reports for a server's operators, which this one does not have.
    for (const uint16_t id : {extension::chatCopy, extension::clientBuild, extension::faultLog})
        onExtension(id, [](HostId, ByteSpan) {});

    serveChannels();
    serveRooms();
    serveWaitingRoom();
    serveRaces();
    serveBots();
    serveWatchers();
    serveShop();
}

void GameService::logon(HostId client, const cstring& name, const cstring& password, uint32_t version) {
    // A client of another version learns that first, whatever its name and password.
    const RmiResult outcome =
        version == gameClientVersion ? world_.authenticate(name, password) : RmiResult{result::wrongVersion};
    if (outcome != result::ok)
        return send(client, GSCL::Logon_GSCL, client, {}, 0, 0, outcome, 0, 0, {});

    Account& player = admit(client, name);
    player.roomRows = fewestRoomRows;
    // The host id and clan fields must be set before the reply below, which carries the profile.
    player.profile.hostId = player.avatar.hostId = client;
    player.profile.clanIndex = player.clan ? player.clan->info.clanIndex : 0;
    player.profile.clanName = player.clanName();
    player.profile.character = uint16_t(player.avatar.character.item);
    tell(player, GSCL::Logon_GSCL, client, player.profile, 0, 0, result::ok, uint32_t(player.profile.qiv),
         uint32_t(os::unixTime()), u"Local");
    sendBelongings(player);
    sendBots(client, nullptr);
    sendNameColour(player);
    shareNameColours(player);
}

void GameService::onLoggingOff(Account& player) {
    leaveChannel(player);
}

void GameService::onReplaced(Account& player) {
    tell(player, GSCL::Forced_Close, result::duplicateLogon);
}

void GameService::changeComment(Account& player, const cstring& comment) {
    player.profile.comment = shortened(comment);
    // Outside a room the comment is only stored; seatPlayer passes it on when the player next sits
    // down.
    if (Room* room = roomOf(player))
        tellRoom(*room, GSCL::Room_Change_Comment, player.profile.comment,
                 uint32_t(room->seatOf(player)->member.slot));
}

}  // namespace vantorel::servers
