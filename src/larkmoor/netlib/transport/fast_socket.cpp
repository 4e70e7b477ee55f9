#include "larkmoor/netlib/transport/fast_socket.h"

namespace vantorel::larkmoor::Tolva {
namespace {

using os::SocketError;

constexpr int leastReceiveBuffer = 10240;
constexpr int leastSendBuffer = 8192;

AddrPort KnownOrUnassigned(os::Endpoint endpoint) {
    return endpoint.port != 0 ? AddrPort::FromNative(endpoint) : AddrPort();
}

}  // namespace

SocketError CFastSocket::Connect(const AddrPort& remote) {
    CloseSocket();
    m_socket = os::Socket::connectTcp(remote.ToNative());
    return IsClosed() ? ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Connect")
                      : SocketError::none;
}

SocketError CFastSocket::GetConnectResult() {
    switch (m_socket.connectProgress()) {
    case os::Socket::Progress::pending: return SocketError::wouldBlock;
    case os::Socket::Progress::connected: return SocketError::none;
    default: return ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Connect");
    }
}

bool CFastSocket::Bind(const AddrPort& local) {
    CloseSocket();
    m_socket = os::Socket::bindUdp(local.ToNative());
    if (IsClosed())
        ReportSocketError(os::lastSocketError(), "Tolva::CFastSocket::Bind");
    return !IsClosed();
}

bool CFastSocket::Associate() {
    if (m_key)
        throw Exception("이미 Associte되었음!");
    m_socket.reserveBuffers(leastReceiveBuffer, leastSendBuffer);
    m_key = m_port.AssociateSocket(m_socket, m_context);
    if (!m_key) {
        ReportSocketError(os::lastSocketError(), "Tolva::CompletionPort::AssociateSocket");
        CloseSocket();
    }
    return m_key.has_value();
}

void CFastSocket::CloseSocket() {
    if (m_key)
        m_port.DissociateSocket(*m_key);
    m_key.reset();
    m_sendPending = false;
    m_socket.close();
}

AddrPort CFastSocket::GetSockName() const {
    return KnownOrUnassigned(m_socket.localEndpoint());
}

AddrPort CFastSocket::GetPeerName() const {
    return KnownOrUnassigned(m_socket.remoteEndpoint());
}

std::optional<ByteSpan> CFastSocket::ReceiveFrom(std::span<uint8_t> buffer, AddrPort& sender) {
    os::Endpoint from;
    const auto length = m_socket.receiveFrom(buffer, from);
    if (!length)
        return std::nullopt;
    sender = AddrPort::FromNative(from);
    return buffer.first(*length);
}

SocketError CFastSocket::SendTo(ByteSpan datagram, const AddrPort& receiver, int32_t ttl) {
    if (!IsValidSendDestination(receiver))
        return SocketError::accessDenied;
    const bool ttlChanged = ttl >= 0 && m_socket.setTtl(ttl);
    if (ttl >= 0 && !ttlChanged)
        m_delegate.OnSocketWarning("Cannot change TTL!");
    const SocketError error = m_socket.sendTo(datagram, receiver.ToNative());
    if (ttlChanged)
        m_socket.setTtl(-1);
    return ReportSocketError(error, "Tolva::CFastSocket::IssueSendTo");
}

void CFastSocket::SetSendPending(bool on) {
    if (!m_key || on == m_sendPending)
        return;
    m_sendPending = on;
    m_port.WatchForSending(m_socket, *m_key, on);
}

bool CFastSocket::IsValidSendDestination(const AddrPort& receiver) {
    if (receiver.IsUnicastEndpoint())
        return true;
    if (receiver.address == AddrPort().address || receiver.HasUsablePort())
        m_delegate.OnSocketWarning(format("Sending to %s is not permitted!", receiver.IPToString().c_str()));
    else
        m_delegate.OnSocketWarning("Sending to prohibited port is not permitted!");
    return false;
}

SocketError CFastSocket::ReportSocketError(SocketError error, const char* where) {
    if (error != SocketError::none && error != SocketError::wouldBlock)
        m_delegate.OnSocketWarning(format("%s에서 실패: %d", where, static_cast<int>(error)));
    return error;
}

}  // namespace vantorel::larkmoor::Tolva
