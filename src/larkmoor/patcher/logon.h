// The check of name and password with the session server.
#pragma once

#include "larkmoor/netlib/net_client.h"
#include "larkmoor/patcher/leap.h"
#include "larkmoor/patcher/settings.h"
#include "wire/server_kinds.h"

namespace vantorel::larkmoor {

namespace LCSS {
inline constexpr Tolva::Rmi<Tolva::String, Tolva::String> Logon_CheckUser_LC2SS{3201,
                                                                                "Logon_CheckUser_LC2SS"};
inline constexpr Tolva::Rmi<> Logout_CheckUser_LC2SS{3202, "Logout_CheckUser_LC2SS"};

struct Proxy : Tolva::IRmiProxy {
    Proxy() : IRmiProxy(3200, 3203) {}
};
}  // namespace LCSS

namespace SSLC {
inline constexpr Tolva::Rmi<int16_t> User_Logon_SS2LC{3301, "User_Logon_SS2LC"};

struct Stub : Tolva::IRmiStub {
    Stub() : IRmiStub(3300, 3302) {}
};
}  // namespace SSLC

/// What the game's programs agree on with its servers. Larkmoor needs only the session server's protocol.
struct GameSettings {
    Tolva::Guid protocolGuid = gameProtocolId;

    Tolva::Guid GetProtocolGuid(ServerKind server) const { return protocolIdOf(server, protocolGuid); }
};

const GameSettings& GetGameSettings();

enum class LoginResult : int16_t {
    success = 0,
    unregistered = 1,
    duplicate = 2,
    wrongName = 3,
    wrongPassword = 4,
    pending = 5,
    banned = 8,
    noConnection = 99,
};

/// The connection. What it hears arrives inside `FrameMove`.
class CSessionClient : Tolva::INetClientEvent {
public:
    /// How the last connect went. A connection that drops after the join leaves it joined: only
    /// `connected` tells.
    enum class Link { connecting, joined, failed };

    CSessionClient();

    /// False for an address that cannot be a server's or is longer than 29 characters.
    bool Connect(const SessionAddress& server);
    void SendLogin(const Credentials& credentials);
    void FrameMove() { client_->FrameMove(); }

    Link link() const { return link_; }
    bool connected() const { return connected_; }
    /// The answer to the last login.
    LoginResult verdict() const { return verdict_; }

private:
    void OnJoinServerComplete(const Tolva::ErrorInfo& info, ByteSpan reply) override;
    void OnLeaveServer(const Tolva::ErrorInfo& info) override;
    void User_Logon_SS2LC(Tolva::HostID remote, const Tolva::RmiContext& context, int16_t result);

    Link link_ = Link::failed;
    bool connected_ = false;
    LoginResult verdict_ = LoginResult::pending;
    LCSS::Proxy proxy_;
    SSLC::Stub stub_;
    /// Last, so that it goes before what is attached to it.
    std::unique_ptr<Tolva::CNetClient> client_ = Tolva::CNetClient::Create();
};

/// Connects and logs in without blocking: call `FrameMove` until `GetResult` is no longer pending.
class Logon {
public:
    /// How long the server may take over the connection, and again over each login.
    explicit Logon(int patienceMilliseconds = 20'000) : patience_(patienceMilliseconds) {}

    /// False for an address that cannot be a server's. A join that fails, or takes longer than the
    /// patience, is the result `noConnection`.
    bool Reconnect(const SessionAddress& server);
    /// Is sent as soon as the join has succeeded. The logon then counts as connected for good: a login
    /// after the connection dropped goes nowhere and waits out the patience.
    void Login(const Credentials& credentials);
    void FrameMove();
    LoginResult GetResult() const { return result_; }

private:
    enum class Wait { nothing, join, verdict };

    void await(Wait wait);
    void finish(LoginResult result);

    int patience_;
    CSessionClient session_;
    bool connected_ = false;
    std::optional<Credentials> unsent_;
    Wait wait_ = Wait::nothing;
    int64_t deadline_ = 0;
    LoginResult result_ = LoginResult::pending;
};

}  // namespace vantorel::larkmoor
