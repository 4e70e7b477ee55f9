// The check of name and password with the session server.
#pragma once

#include "larkmoor/netlib/net_client.h"
#include "larkmoor/patcher/leap.h"
#include "larkmoor/patcher/settings.h"
#include "wire/server_kinds.h"

#include <atomic>

namespace vantorel::larkmoor {

namespace LCSS {
inline constexpr Tolva::Rmi<Tolva::String, Tolva::String> Logon_CheckUser_LC2SS{3201,
                                                                                "Logon_CheckUser_LC2SS"};
inline constexpr Tolva::Rmi<> Logout_CheckUser_LC2SS{3202, "Logout_CheckUser_LC2SS"};

struct Proxy : Tolva::IRmiProxy {
    Proxy() : IRmiProxy(3200, 3203) {}

    /// Of the RMI declarations that it follows.
    static constexpr int generatorVersion = 1;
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

/// The connection. What it hears arrives inside `FrameMove`, on whichever thread calls it.
class CSessionClient : Tolva::INetClientEvent {
public:
    /// The values of `state` that are no login result.
    static constexpr int16_t idle = 100, joined = 0, joinFailed = 99;

    CSessionClient();

    /// False for an address that cannot be a server's or does not fit the address field.
    bool Connect(const SessionAddress& server);
    bool SendLogin(const Credentials& credentials);
    void FrameMove() { client_->FrameMove(); }

    /// `idle`, `joined`, `joinFailed`, or else the number of the last login answer. Written by the handlers
    /// and polled by the waiting loops.
    std::atomic<int16_t> state = idle;
    /// Cleared when the connection drops.
    std::atomic<bool> connected = false;

private:
    void OnJoinServerComplete(const Tolva::ErrorInfo& info, ByteSpan reply) override;
    void OnLeaveServer(const Tolva::ErrorInfo& info) override;
    void User_Logon_SS2LC(Tolva::HostID remote, const Tolva::RmiContext& context, int16_t result);

    LCSS::Proxy proxy_;
    SSLC::Stub stub_;
    /// Last, so that it goes before what is attached to it.
    std::unique_ptr<Tolva::CNetClient> client_ = Tolva::CNetClient::Create();
};

/// Connects and logs in, each time waiting for the server. The waits turn the session client's frames.
class Logon {
public:
    /// How long the server may take over the connection, and again over each login.
    explicit Logon(int patienceMilliseconds = 20'000) : patience_(patienceMilliseconds) {}

    /// Sets the result to `pending` and connects. False for an address that cannot be a server's.
    bool Reconnect(const SessionAddress& server);
    /// Waits for the join. True also when the join fails or takes longer than the patience: the result is
    /// then `noConnection`.
    bool Connect();
    /// Waits until the server's answer is a result, or for the patience; then `GetResult` tells. Sends
    /// nothing when the last connect failed. A logon that was connected counts as connected for good: a
    /// login after the connection dropped goes nowhere and waits out the patience.
    void Login(const Credentials& credentials);
    void FrameMove() { session_.FrameMove(); }
    LoginResult GetResult() const { return result_; }

private:
    /// One frame of the session client, then a millisecond's rest.
    void pass();

    int patience_;
    SessionAddress server_;
    bool connected_ = false;
    std::atomic<LoginResult> result_ = LoginResult::pending;
    CSessionClient session_;
};

}  // namespace vantorel::larkmoor
