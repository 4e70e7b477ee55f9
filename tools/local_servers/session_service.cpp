/*
 * Answers logons over two message sets, the game's own and the patcher's, with handlers registered
 * once in the constructor. Both go through World::authenticate, which may create the account on
 * the spot. The game's client then learns its nation and the game server's address, while the
 * patcher gets only a verdict.
 */
#include "local_servers/session_service.h"

#include "client/net/rmi/session_server.h"

namespace vantorel::servers {
namespace {

constexpr const char16_t* gameAddress = u"127.0.0.1";

/// Larkmoor's own check of an account.
namespace patcher {

struct Interface : RmiRange<3200, 3302> {};
constexpr Rmi<Interface, 3201, void(cstring account, cstring password)> logon{"Logon_CheckUser_LC2SS"};
constexpr Rmi<Interface, 3202, void()> logout{"Logout_CheckUser_LC2SS"};
constexpr Rmi<Interface, 3301, void(int16_t verdict)> answer{"User_Logon_SS2LC"};

enum Verdict : int16_t { accepted = 0, unregistered = 1, wrongPassword = 4 };

// Folds the results into the three codes of the answer: badName becomes 1 and whatever else is not
// ok becomes 4, so an empty password for a new name also reads as wrongPassword.
Verdict verdictOf(RmiResult outcome) {
    return outcome == result::ok ? accepted : outcome == result::badName ? unregistered : wrongPassword;
}

}  // namespace patcher

}  // namespace

SessionService::SessionService(World& world, const Server& gameServer) : Service(ServerKind::session) {
    // The handlers hold world and gameServer by reference, so both must outlive this service.
    on(CLSS::Logon_CLSS, [&](HostId client, const cstring& name, const cstring& password) {
        if (const RmiResult refusal = world.authenticate(name, password))
            return send(client, SSCL::User_Logon_SSCL, nowhere, {}, 0, refusal);
        // A successful authenticate has found or made the account, so at() finds it.
        send(client, SSCL::User_Logon_SSCL, world.accounts.at(name).place.nation, gameAddress,
             gameServer.port(), result::ok);
    });
    on(CLSS::Change_Nation, [&](HostId client, uint8_t nation) {
        send(client, SSCL::Change_Nation, nation, gameAddress, gameServer.port(),
             nation < servedNationCount ? result::ok : result::refused);
    });
    on(CLSS::Logout_CLSS, [this](HostId client) { server().disconnect(client); });

    on(patcher::logon, [&](HostId client, const cstring& name, const cstring& password) {
        send(client, patcher::answer, patcher::verdictOf(world.authenticate(name, password)));
    });
    on(patcher::logout, [this](HostId client) { server().disconnect(client); });
}

}  // namespace vantorel::servers
