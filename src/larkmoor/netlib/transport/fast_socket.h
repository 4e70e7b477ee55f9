#pragma once

#include "larkmoor/netlib/transport/completion_port.h"

namespace vantorel::larkmoor::Tolva {

class IFastSocketDelegate {
public:
    virtual void OnSocketWarning(const std::string& text) = 0;

protected:
    ~IFastSocketDelegate() = default;
};

/// The most that one receive takes.
inline constexpr size_t receiveLength = 10240;

/// A socket on a completion port. Nothing blocks, and failures are told to the delegate as well as to the
/// caller. It can be opened again after it was closed.
class CFastSocket {
public:
    CFastSocket(CompletionPort& port, ICompletionContext& context, IFastSocketDelegate& delegate)
        : m_port(port), m_context(context), m_delegate(delegate) {}
    ~CFastSocket() { CloseSocket(); }

    /// As a stream socket. `Associate` follows once `GetConnectResult` says that the connection stands.
    os::SocketError Connect(const AddrPort& remote);
    /// `wouldBlock` while the attempt goes on.
    os::SocketError GetConnectResult();
    /// As a datagram socket; port 0 takes any free port.
    bool Bind(const AddrPort& local);
    /// Starts the reports to the context.
    bool Associate();
    void CloseSocket();
    bool IsClosed() const { return !m_socket.isOpen(); }

    void EnableNagleAlgorithm(bool enable) { m_socket.setNoDelay(!enable); }
    AddrPort GetSockName() const;
    AddrPort GetPeerName() const;

    os::Transfer Receive(std::span<uint8_t> buffer) { return m_socket.receive(buffer); }
    os::Transfer Send(ByteSpan bytes) { return m_socket.send(bytes); }
    std::optional<ByteSpan> ReceiveFrom(std::span<uint8_t> buffer, AddrPort& sender);
    /// A `ttl` of -1 keeps the socket's own.
    os::SocketError SendTo(ByteSpan datagram, const AddrPort& receiver, int32_t ttl = -1);

    /// While on, the context hears whenever the socket can take more.
    void SetSendPending(bool on);
    bool IsSendPending() const { return m_sendPending; }

private:
    bool IsValidSendDestination(const AddrPort& receiver);
    os::SocketError ReportSocketError(os::SocketError error, const char* where);

    CompletionPort& m_port;
    ICompletionContext& m_context;
    IFastSocketDelegate& m_delegate;
    os::Socket m_socket;
    std::optional<CompletionPort::Key> m_key;
    bool m_sendPending = false;
};

}  // namespace vantorel::larkmoor::Tolva
