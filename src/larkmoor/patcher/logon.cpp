#include "larkmoor/patcher/logon.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "os/clock.h"

#include <utility>

namespace vantorel::larkmoor {
namespace {

using enum LoginResult;

/// What the session client's address field holds; a longer address is refused rather than cut into another.
constexpr size_t longestServerAddress = 29;

/// The server's numbers that end a login.
constexpr std::pair<int16_t, LoginResult> verdicts[] = {
    {0, success}, {1, unregistered}, {2, duplicate},      {3, wrongName},     {4, wrongPassword},
    {8, banned},  {10, wrongName},   {11, wrongPassword}, {99, noConnection},
};

}  // namespace

const GameSettings& GetGameSettings() {
    static const GameSettings settings;
    return settings;
}

CSessionClient::CSessionClient() {
    stub_.Handle(SSLC::User_Logon_SS2LC, std::bind_front(&CSessionClient::User_Logon_SS2LC, this));
    client_->SetEventSink(this);
    client_->AttachProxy(&proxy_);
    client_->AttachStub(&stub_);
}

bool CSessionClient::Connect(const SessionAddress& server) try {
    if (server.host.size() > longestServerAddress) {
        link_ = Link::failed;
        return false;
    }
    link_ = Link::connecting;
    connected_ = false;
    return client_->Connect({.m_serverIP = server.host,
                             .m_serverPort = server.port,
                             .m_protocolVersion = GetGameSettings().GetProtocolGuid(ServerKind::session)});
} catch (const Tolva::Exception&) {
    link_ = Link::failed;
    return false;
}

void CSessionClient::SendLogin(const Credentials& credentials) {
    verdict_ = pending;
    proxy_.Call(LCSS::Logon_CheckUser_LC2SS, serverHost, Tolva::ReliableSend, credentials.user,
                credentials.password);
}

void CSessionClient::OnJoinServerComplete(const Tolva::ErrorInfo& info, ByteSpan) {
    link_ = info.m_errorType == Tolva::ErrorType_Ok ? Link::joined : Link::failed;
    connected_ = link_ == Link::joined;
}

void CSessionClient::OnLeaveServer(const Tolva::ErrorInfo&) {
    connected_ = false;
}

void CSessionClient::User_Logon_SS2LC(Tolva::HostID remote, const Tolva::RmiContext& context,
                                      int16_t result) {
    // A missing result reads as 0, which would be a success; and only the server may give the verdict.
    if (remote != serverHost || context.m_truncated)
        return;
    for (const auto& [number, verdict] : verdicts)
        if (number == result)
            verdict_ = verdict;
}

bool Logon::Reconnect(const SessionAddress& server) {
    result_ = pending;
    connected_ = false;
    await(Wait::join);
    return session_.Connect(server);
}

void Logon::Login(const Credentials& credentials) {
    result_ = pending;
    unsent_ = credentials;
    await(Wait::join);
}

void Logon::FrameMove() {
    using Link = CSessionClient::Link;
    session_.FrameMove();
    if (session_.link() == Link::joined)
        connected_ = true;
    if (wait_ == Wait::join && connected_) {
        await(unsent_ ? Wait::verdict : Wait::nothing);
        if (const auto credentials = std::exchange(unsent_, std::nullopt))
            session_.SendLogin(*credentials);
    }
    if (wait_ == Wait::verdict && session_.verdict() != pending)
        finish(session_.verdict());
    else if (wait_ != Wait::nothing && ((wait_ == Wait::join && session_.link() == Link::failed) ||
                                        os::steadyMilliseconds() > deadline_))
        finish(noConnection);
}

void Logon::await(Wait wait) {
    wait_ = wait;
    deadline_ = os::steadyMilliseconds() + patience_;
}

void Logon::finish(LoginResult result) {
    wait_ = Wait::nothing;
    result_ = result;
}

}  // namespace vantorel::larkmoor
