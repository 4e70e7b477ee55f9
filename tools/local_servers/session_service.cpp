#include "local_servers/session_service.h"

#include "client/net/rmi/session_server.h"

namespace vantorel::servers {
namespace {

constexpr const char16_t* gameAddress = u"127.0.0.1";

}  // namespace

SessionService::SessionService(World& world, const Server& gameServer) : Service(ServerKind::session) {
    on(CLSS::Logon_CLSS, [&](HostId client, const cstring& name, const cstring& password) {
        if (const RmiResult refusal = world.authenticate(name, password))
            return send(client, SSCL::User_Logon_SSCL, nowhere, {}, 0, refusal);
        send(client, SSCL::User_Logon_SSCL, world.accounts.at(name).place.nation, gameAddress, gameServer.port(),
             result::ok);
    });
    on(CLSS::Change_Nation, [&](HostId client, uint8_t nation) {
        send(client, SSCL::Change_Nation, nation, gameAddress, gameServer.port(),
             nation < servedNationCount ? result::ok : result::refused);
    });
    on(CLSS::Logout_CLSS, [this](HostId client) { server().disconnect(client); });
}

}  // namespace vantorel::servers
