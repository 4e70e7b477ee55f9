/*
 * Turns the event-driven session client into plain calls that wait. The client's handlers write
 * what they hear into one atomic state, while the loops in Logon turn its frames and poll that
 * state until it decides or the patience runs out. Join and login share the state, so it goes back
 * to idle between them.
 */
#include "larkmoor/patcher/logon.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/patcher/program_objects.h"
#include "os/clock.h"

#include <optional>
#include <utility>

namespace vantorel::larkmoor {
namespace {

using enum LoginResult;

/// What the session client's address field holds. A longer address is refused rather than cut, for cut it
/// would name another host.
constexpr size_t longestServerAddress = 29;

/// The server's numbers that end a login, and what each means.
constexpr std::pair<int16_t, LoginResult> verdicts[] = {
    {0, success}, {1, unregistered}, {2, duplicate},      {3, wrongName},     {4, wrongPassword},
    {8, banned},  {10, wrongName},   {11, wrongPassword}, {99, noConnection},
};

// Idle, 100, is not in the table and gives nothing, which keeps Login waiting; 10 and 3 both give
// wrongName.
std::optional<LoginResult> verdictOf(int16_t state) {
    for (const auto& [number, verdict] : verdicts)
        if (number == state)
            return verdict;
    return std::nullopt;
}

}  // namespace

const GameSettings& GetGameSettings() {
    return *Tolva::CGuardedSingleton<GameSettings, GameSettingsGuard>::GetInstance();
}

CSessionClient::CSessionClient() {
    if (LCSS::Proxy::generatorVersion != 1)
        Tolva::ShowUserMisuseError(
            u"TIDL compiler is incompatible to this version! Make sure that TIDL compiler is "
            "up to date, rebuild-all is sometimes recommended.");
    // All is attached before a connection can be started, so no event of one arrives without its
    // handler.
    stub_.Handle(SSLC::User_Logon_SS2LC, std::bind_front(&CSessionClient::User_Logon_SS2LC, this));
    client_->SetEventSink(this);
    client_->AttachProxy(&proxy_);
    client_->AttachStub(&stub_);
}

bool CSessionClient::Connect(const SessionAddress& server) try {
    if (server.host.size() > longestServerAddress)
        return false;
    // True says only that the attempt has begun; its outcome arrives in OnJoinServerComplete.
    return client_->Connect({.m_serverIP = server.host,
                             .m_serverPort = server.port,
                             .m_protocolVersion = GetGameSettings().GetProtocolGuid(ServerKind::session)});
} catch (const Tolva::Exception&) {
    return false;
}

bool CSessionClient::SendLogin(const Credentials& credentials) {
    proxy_.Call(LCSS::Logon_CheckUser_LC2SS, serverHost, Tolva::ReliableSend, credentials.user,
                credentials.password);
    return true;
}

void CSessionClient::OnJoinServerComplete(const Tolva::ErrorInfo& info, ByteSpan) {
    if (info.m_errorType != Tolva::ErrorType_Ok)
        return state.store(joinFailed);
    state = joined;
    connected = true;
}

void CSessionClient::OnLeaveServer(const Tolva::ErrorInfo&) {
    // The state stays as it is, so a loop that is waiting does not learn of the drop from it.
    connected = false;
}

void CSessionClient::User_Logon_SS2LC(Tolva::HostID remote, const Tolva::RmiContext& context,
                                      int16_t result) {
    // A message cut before its result would read as 0, a success; and only the server gives the verdict.
    if (remote != serverHost || context.m_truncated)
        return;
    // Stored as it came: verdictOf decides in the waiting loop whether the number ends the login.
    state = result;
}

bool Logon::Reconnect(const SessionAddress& server) {
    // Connect writes a result only when the join fails, so an earlier noConnection would otherwise
    // outlast a good join.
    result_ = pending;
    server_ = server;
    return Connect();
}

bool Logon::Connect() {
    connected_ = false;
    session_.connected = false;
    if (!session_.Connect(server_))
        return false;
    const int64_t deadline = os::steadyMilliseconds() + patience_;
    for (bool waiting = true; waiting;) {
        // The join is tested before the clock, so one that is seen just past the deadline still
        // counts.
        if (session_.state == CSessionClient::joined) {
            connected_ = true;
            waiting = false;
        } else if (session_.state == CSessionClient::joinFailed || os::steadyMilliseconds() > deadline) {
            result_ = noConnection;
            waiting = false;
        }
        pass();
    }
    // Left in place, joined would read as success in Login, for both are 0, and joinFailed as
    // noConnection, for both are 99.
    session_.state = CSessionClient::idle;
    return true;
}

void Logon::Login(const Credentials& credentials) {
    if (connected_) {
        // Clears the answer to the last login, which would otherwise end this one at once with the
        // old verdict.
        session_.state = CSessionClient::idle;
        session_.SendLogin(credentials);
    }
    const int64_t deadline = os::steadyMilliseconds() + patience_;
    for (std::optional<LoginResult> verdict; !verdict;) {
        // Here the clock comes first: with a patience of 20,000 ms, an answer first looked at
        // after 20,001 ms is reported as noConnection.
        verdict = os::steadyMilliseconds() > deadline ? noConnection : verdictOf(session_.state);
        pass();
        if (verdict)
            result_ = *verdict;
    }
}

void Logon::pass() {
    session_.FrameMove();
    // The rest keeps the waiting loops from occupying a processor.
    os::sleepMilliseconds(1);
}

}  // namespace vantorel::larkmoor
