#include "larkmoor/netlib/transport/fast_socket.h"

#include <algorithm>
#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

using os::SocketError;

/// Errors of a receive from that an earlier datagram left behind; the receive is issued again.
constexpr SocketError leftoverErrors[] = {SocketError::messageTooLong, SocketError(10052),
                                          SocketError::connectionReset};
constexpr int mostReissues = 8;

AddrPort KnownOrUnassigned(os::Endpoint endpoint) {
    return endpoint.port != 0 ? AddrPort::FromNative(endpoint) : AddrPort();
}

std::span<const std::span<const uint8_t>> PiecesOf(const GatherBufferList& pieces) {
    return pieces.GetPieces();
}

}  // namespace

int64_t GatherBufferList::GetTotalLength() const {
    int64_t total = 0;
    for (const ByteSpan piece : m_pieces)
        total += static_cast<int64_t>(piece.size());
    return total;
}

CFastSocket::~CFastSocket() {
    CloseSocket();
}

void CFastSocket::SetCompletionContext(ICompletionContext& context) {
    if (m_context)
        throw Exception("이미 completion context가 세팅되어 있음!");
    m_context = &context;
}

void CFastSocket::Open(os::Socket socket) {
    CloseSocket();
    m_socket.reset(std::move(socket));
}

bool CFastSocket::CreateStream() {
    Open(os::Socket::openTcp());
    return !IsClosed();
}

bool CFastSocket::Bind() {
    if (m_socket.socket().bindTo({}))
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Bind");
    return false;
}

SocketError CFastSocket::Connect(const AddrPort& remote) {
    if (IsClosed() && !CreateStream())
        return ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Connect");
    const SocketError result = m_socket.socket().connectTo(remote.ToNative());
    return result == SocketError::wouldBlock ? SocketError::none
                                             : ReportSocketError(result, "Tolva::CFastSocket::Connect");
}

SocketError CFastSocket::GetConnectResult() {
    switch (m_socket.socket().connectProgress()) {
    case os::Socket::Progress::pending: return SocketError::wouldBlock;
    case os::Socket::Progress::connected: return SocketError::none;
    default: return ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Connect");
    }
}

bool CFastSocket::Bind(const AddrPort& local) {
    Open(os::Socket::bindUdp(local.ToNative()));
    if (IsClosed())
        ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Bind");
    return !IsClosed();
}

bool CFastSocket::BindRaw(const AddrPort& local) {
    Open(os::Socket::bindRaw(local.ToNative()));
    if (IsClosed())
        ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Bind");
    return !IsClosed();
}

bool CFastSocket::Associate(CompletionPort& port) {
    port.AssociateSocket(*this);
    return m_socket.isAssociated();
}

void CFastSocket::CloseSocket() {
    if (m_port && m_port->IsPolling()) {
        // No system tells the port of the ends of these operations: the socket does.
        if (m_recvIssued)
            m_port->PostCompletion(*this, CompletionKind::receive);
        if (m_sendIssued)
            m_port->PostCompletion(*this, CompletionKind::send);
        m_port->Unlink(*this);
    } else if (m_port) {
        m_port->DissociateSocket(*this);
    }
    m_recvIssued = m_sendIssued = m_ttlChanged = false;
    m_socket.close();
}

bool CFastSocket::SetSendBufferSize(int bytes) {
    if (m_socket.socket().setSendBuffer(bytes))
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::SetSendBufferSize");
    return false;
}

bool CFastSocket::SetRecvBufferSize(int bytes) {
    if (m_socket.socket().setReceiveBuffer(bytes))
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::SetRecvBufferSize");
    return false;
}

bool CFastSocket::EnableBroadcastOption() {
    if (m_socket.socket().allowBroadcast())
        return true;
    ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::EnableBroadcastOption");
    return false;
}

AddrPort CFastSocket::GetSockName() const {
    return KnownOrUnassigned(m_socket.socket().localEndpoint());
}

AddrPort CFastSocket::GetPeerName() const {
    return KnownOrUnassigned(m_socket.socket().remoteEndpoint());
}

void CFastSocket::WarnIfIssued(bool issued, const char* warning) {
    if (issued)
        m_delegate.OnSocketWarning(warning);
}

SocketError CFastSocket::IssueRecv(int32_t length) {
    WarnIfIssued(m_recvIssued, "WARNING: IssueRecv is duplicated!");
    if (length <= 0)
        return SocketError::invalidArgument;
    m_recvIssued = true;
    const SocketError error = m_socket.issueReceive(static_cast<size_t>(length));
    m_recvIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueRecv");
}

SocketError CFastSocket::IssueRecvFrom(int32_t length) {
    WarnIfIssued(m_recvIssued, "WARNING: IssueRecvFrom is duplicated!");
    if (length <= 0)
        return SocketError::invalidArgument;
    SocketError error = SocketError::none;
    for (int tries = 0; tries < mostReissues; ++tries) {
        error = m_socket.issueReceiveFrom(static_cast<size_t>(length));
        if (std::ranges::find(leftoverErrors, error) == std::end(leftoverErrors))
            break;
    }
    m_recvIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueRecvFrom");
}

SocketError CFastSocket::IssueSend(ByteSpan bytes) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSend is duplicated!");
    if (bytes.empty())
        return SocketError::invalidArgument;
    const ByteSpan pieces[] = {bytes};
    const SocketError error = m_socket.issueSend(pieces);
    m_sendIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSend");
}

SocketError CFastSocket::IssueSend_NoCopy(const GatherBufferList& pieces) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSend is duplicated!");
    if (pieces.GetTotalLength() <= 0)
        return SocketError::invalidArgument;
    const SocketError error = m_socket.issueSend(PiecesOf(pieces));
    m_sendIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSend_NoCopy");
}

SocketError CFastSocket::IssueSendTo(ByteSpan bytes, const AddrPort& receiver) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSendTo is duplicated!");
    if (bytes.empty())
        return SocketError::invalidArgument;
    if (!IsValidSendDestination(receiver))
        return SocketError::accessDenied;
    const ByteSpan pieces[] = {bytes};
    const SocketError error = m_socket.issueSendTo(pieces, receiver.ToNative());
    m_sendIssued = error == SocketError::none;
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSendTo");
}

SocketError CFastSocket::IssueSendTo_NoCopy_TempTtl(const GatherBufferList& pieces, const AddrPort& receiver,
                                                    int32_t ttl) {
    WarnIfIssued(m_sendIssued, "WARNING: IssueSendTo is duplicated!");
    if (pieces.GetTotalLength() <= 0)
        return SocketError::invalidArgument;
    if (!IsValidSendDestination(receiver))
        return SocketError::accessDenied;
    if (ttl >= 0) {
        m_ttlChanged = m_socket.socket().setTtl(ttl);
        if (!m_ttlChanged)
            m_delegate.OnSocketWarning("Cannot change TTL!");
    }
    const SocketError error = m_socket.issueSendTo(PiecesOf(pieces), receiver.ToNative());
    m_sendIssued = error == SocketError::none;
    if (!m_sendIssued)
        RestoreTtl();
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSendTo_NoCopy_TempTtl");
}

void CFastSocket::RestoreTtl() {
    if (std::exchange(m_ttlChanged, false))
        m_socket.socket().setTtl(-1);
}

void CFastSocket::EndOperation(CompletionKind kind) {
    if (kind == CompletionKind::receive)
        m_recvIssued = false;
    else if (kind == CompletionKind::send)
        m_sendIssued = false;
}

bool CFastSocket::IsValidSendDestination(const AddrPort& receiver) {
    const uint32_t address = receiver.ToNative().address;
    if (address == UINT32_MAX)
        m_delegate.OnSocketWarning("Sending to 255.255.255.255 is not permitted!");
    else if (!receiver.HasUsablePort())
        m_delegate.OnSocketWarning("Sending to prohibited port is not permitted!");
    else if (address == 0)
        m_delegate.OnSocketWarning("Sending to 0.0.0.0 is not permitted!");
    else
        return true;
    return false;
}

SocketError CFastSocket::ReportSocketError(SocketError error, const char* where) {
    if (error != SocketError::none && error != SocketError::wouldBlock)
        m_delegate.OnSocketWarning(format("%s에서 실패: %d", where, static_cast<int>(error)));
    return error;
}

}  // namespace vantorel::larkmoor::Tolva
