#include "larkmoor/netlib/transport/tcp_layer.h"

namespace vantorel::larkmoor::Tolva {
namespace {

/// Gathering more than this before a send gains nothing.
constexpr int32_t burstBytes = 32768;

}  // namespace

void CTcpLayer_C::AddToSendQueue(ByteSpan message) {
    WriteStreamFrame(m_sendQueue, message);
    if (m_sendQueue.GetLength() >= burstBytes)
        ConditionalIssueSend();
}

void CTcpLayer_C::ConditionalIssueSend() {
    if (!m_socket.IsClosed() && !m_socket.IsSendPending() && m_sendQueue.GetLength() > 0)
        OnSendReady();
}

void CTcpLayer_C::OnSendReady() {
    // A broken connection is left to the receiving side, which first reads what the server last said.
    const os::Transfer sent = m_socket.Send(m_sendQueue.GetData());
    m_sendQueue.PopFront(sent.closed ? SIZE_MAX : sent.bytes);
    m_counters.m_tcpSendBytes += sent.bytes;
    m_socket.SetSendPending(m_sendQueue.GetLength() > 0);
}

void CTcpLayer_C::OnReceiveReady() {
    uint8_t buffer[receiveLength];
    const os::Transfer received = m_socket.Receive(buffer);
    if (received.closed) {
        const os::SocketError error = os::lastSocketError();
        m_socket.CloseSocket();
        m_owner.OnTcpLost(format("compeltedlength < 0 recvcomplete errorcode:%d", static_cast<int>(error)));
    } else if (received.bytes > 0) {
        m_counters.m_tcpReceiveBytes += received.bytes;
        m_receiveQueue.PushBack_Copy({buffer, received.bytes});
        m_owner.OnTcpReceived();
    }
}

}  // namespace vantorel::larkmoor::Tolva
