#include "larkmoor/netlib/client/router.h"

#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {
namespace {

// A waiting packet is replaced only by one with the same tag, so a relay request and a message for the
// server itself never replace each other.
constexpr uint32_t relayTag = 0;
constexpr uint32_t ownMessageTag = 1;

/// The most that a reliable relay request adds to its message, apart from the list of receivers.
constexpr size_t relayOverhead = 18;

bool IsReliable(const RmiContext& context) {
    return context.m_reliability == Reliability::reliable;
}

UdpSendOptions OptionsOf(const RmiContext& context, uint32_t destinationTag) {
    return {.m_priority = context.m_priority,
            .m_uniqueID = context.m_uniqueID,
            .m_destinationTag = destinationTag,
            .m_timeValue = context.m_timeValue};
}

/// Host 0, which nothing reaches.
class NullSendDest final : public ISendDest_C {
public:
    HostID GetHostID() override { return noHost; }
};

NullSendDest theNullSendDest;

}  // namespace

ISendDest_C* Router::GetSendDestByHostID(HostID host) {
    if (host == serverHost)
        return &m_worker.m_client.m_serverAsSendDest;
    if (host == noHost)
        return &theNullSendDest;
    if (host == m_worker.m_client.m_localHostID)
        return &m_worker.m_client;
    return m_worker.m_peers.Find(host);
}

std::span<ISendDest_C* const> Router::ExpandSendDestinations(std::span<const HostID> remotes) {
    m_destinations.SetCount(0);
    for (const HostID& remote : remotes) {
        if (remote == noHost)
            continue;
        // A group that all its members have left reaches nobody.
        const bool group = m_worker.m_peers.IsGroup(remote);
        for (const HostID host : group ? m_worker.m_peers.GetGroupMembers(remote) : std::span(&remote, 1))
            m_destinations.Add(GetSendDestByHostID(host));
    }
    std::ranges::sort(m_destinations, std::less<>());
    const auto last = std::unique(m_destinations.begin(), m_destinations.end());
    m_destinations.SetCount(static_cast<int32_t>(last - m_destinations.begin()));
    return {m_destinations.data(), static_cast<size_t>(m_destinations.GetCount())};
}

HostIDArray Router::GetHostIDsOfSendDestinations(std::span<const HostID> remotes) {
    HostIDArray hosts;
    for (ISendDest_C* destination : ExpandSendDestinations(remotes))
        hosts.Add(destination ? destination->GetHostID() : noHost);
    return hosts;
}

bool Router::Send(std::span<const HostID> remotes, const RmiContext& context, ByteSpan message) {
    // Once the connection is closing nothing more leaves by it: queued there, the message would be lost and
    // the send reported as done.
    if (!m_worker.HasJoined())
        return false;
    const HostID first = remotes.empty() ? noHost : remotes.front();
    if (!Fits(message.size(), first))
        return false;

    int zlibError = 0;
    const auto packed = context.m_compressMode != 0 ? CompressMessage(message, zlibError) : std::nullopt;
    if (packed)
        message = packed->GetData();
    if (zlibError != 0)
        m_worker.m_client.EnqueError(
            ErrorInfoPtr::From(ErrorType_UncompressFailed, first,
                               format("Packet compression failed! Error code=%d", zlibError)));

    CNetClientImpl& client = m_worker.m_client;
    if (context.m_encryptMode == 0 || context.m_reliability == Reliability::neverEncrypted)
        return client.RouteAndSend(remotes, context, message);
    if (!Fits(message.size() + HostCipher::overhead, first))
        return false;
    // Each host's own send expands its id again, so the hosts are kept apart from the destinations.
    m_encryptedHosts.SetCount(0);
    for (ISendDest_C* destination : ExpandSendDestinations(remotes))
        m_encryptedHosts.Add(destination ? destination->GetHostID() : noHost);
    bool sent = true;
    for (const HostID& host : m_encryptedHosts) {
        if (!EncryptAndSend(host, context, message, sent))
            return false;
    }
    return sent;
}

void Router::Route(std::span<const HostID> remotes, const RmiContext& context, ByteSpan message) {
    RouteAndSend(ExpandSendDestinations(remotes), context, message);
}

/// A receiver would take a longer message for a broken stream and drop the connection: it is refused here
/// with an error event instead.
bool Router::Fits(size_t length, HostID remote) {
    const bool fits = length <= static_cast<size_t>(m_worker.GetMessageMaxLength());
    if (!fits)
        m_worker.m_client.EnqueError(ErrorInfoPtr::From(ErrorType_MessageTooLarge, remote));
    return fits;
}

bool Router::EncryptAndSend(const HostID& host, const RmiContext& context, ByteSpan message, bool& sent) {
    CNetClientImpl& client = m_worker.m_client;
    if (host != noHost && host == client.m_localHostID) {
        sent = client.RouteAndSend({&host, 1}, context, message);
        return true;
    }
    const HostCipher* cipher = client.GetCryptSessionKey(host);
    if (!cipher || cipher->m_key.empty()) {
        client.EnqueError(ErrorInfoPtr::From(
            ErrorType_EncryptionFailed, host,
            "CStartServerParameter.m_enableP2PEncryptedMessaging=false. P2P Messaging can not encrypted!!"));
        return true;
    }
    std::optional<uint16_t> count;
    if (IsReliable(context) && !client.NextEncryptCount(host, count.emplace())) {
        client.EnqueError(
            ErrorInfoPtr::From(ErrorType_EncryptionFailed, host, "NextEncryptCount 얻어오기 실패!!"));
        return false;
    }
    std::string fault;
    if (const auto sealed = cipher->EncryptMessage(message, count, context.m_encryptMode, fault))
        sent = client.RouteAndSend({&host, 1}, context, sealed->GetData());
    else
        client.EnqueError(ErrorInfoPtr::From(ErrorType_EncryptionFailed, host, String(fault)));
    return true;
}

void Router::RouteAndSend(std::span<ISendDest_C* const> destinations, const RmiContext& context,
                          ByteSpan message) {
    m_relayed.Clear();
    int32_t directCount = 0;
    for (ISendDest_C* destination : destinations) {
        if (!destination || destination == &theNullSendDest)
            continue;
        if (destination == &m_worker.m_client) {
            if (context.m_enableLoopback)
                m_worker.m_client.m_loopbackQueue.emplace_back(message);
            continue;
        }
        if (destination == &m_worker.m_client.m_serverAsSendDest) {
            SendToServer(context, message);
            continue;
        }
        auto* peer = static_cast<CRemotePeer_C*>(destination);
        const HostID host = peer->m_hostID;
        if (directCount < context.m_maxDirectBroadcastCount && PrefersDirectPath(*peer, context)) {
            ++directCount;
            peer->m_messagesSent += !context.m_uncounted;
            if (IsReliable(context))
                peer->m_reliableUdp.sender.Send(message, Now());
            else
                peer->SendUdp(message, OptionsOf(context, host));
        } else if (IsReliable(context) || context.m_allowRelaySend) {
            peer->m_directP2PWanted |= context.m_enableP2PJitTrigger;
            m_relayed.Add({peer});
        }
    }
    if (m_relayed.GetCount() == 0)
        return;
    if (IsReliable(context))
        RelayReliably(message);
    else
        RelayUnreliably(context, message);
}

void Router::SendToServer(const RmiContext& context, ByteSpan message) {
    if (IsReliable(context))
        return m_worker.m_client.m_tcpLayer->AddToSendQueue(message);
    m_worker.ServerUdp().RequestServerUdpSocketIfNeeded();
    m_worker.ServerUdp().SendUnreliable(message, OptionsOf(context, ownMessageTag), !context.m_uncounted);
}

bool Router::PrefersDirectPath(const CRemotePeer_C& peer, const RmiContext& context) const {
    const double throughServer = m_worker.m_client.m_serverRecentPing + peer.m_serverLatency;
    return !peer.IsRelayed() && peer.m_latency.recent > 0 && peer.m_serverLatency > 0 &&
           throughServer / peer.m_latency.recent >= context.m_forceRelayThresholdRatio;
}

/// The message takes its place in each peer's reliable stream, so it stays in order with direct ones. A
/// request that would be longer than the server takes (a message near the limit, or many peers) would make
/// the server drop the connection; the message then goes into each peer's stream by itself, whose frames
/// the server relays one by one.
void Router::RelayReliably(ByteSpan message) {
    const size_t requestLength = relayOverhead +
                                 static_cast<size_t>(m_relayed.GetCount()) * sizeof(wire::RelayTarget) +
                                 message.size();
    const bool fitsOneRequest = requestLength <= static_cast<size_t>(m_worker.GetMessageMaxLength());
    m_relayTargets.clear();
    for (BypassDest_C& relayed : m_relayed) {
        ReliableUdpSender& sender = relayed.peer->m_reliableUdp.sender;
        if (!fitsOneRequest) {
            sender.Send(message, Now());
            continue;
        }
        relayed.frameNumber = sender.NextFrameNumber();
        m_relayTargets.push_back({relayed.peer->m_hostID, relayed.frameNumber});
    }
    if (!fitsOneRequest)
        return;
    m_frame.clear();
    wire::appendFrame(m_frame, message);
    m_worker.SendToServer(wire::ReliableRelayRequest{{m_relayTargets}, m_frame});
}

void Router::RelayUnreliably(const RmiContext& context, ByteSpan message) {
    m_relayedHosts.clear();
    for (const BypassDest_C& relayed : m_relayed)
        m_relayedHosts.push_back(relayed.peer->m_hostID);
    const ByteSpan request = wire::encode(
        m_request,
        wire::UnreliableRelayRequest{
            static_cast<uint8_t>(context.m_priority), {context.m_uniqueID}, {m_relayedHosts}, message});
    if (!Fits(request.size(), m_relayedHosts.front()))
        return;
    m_worker.ServerUdp().RequestServerUdpSocketIfNeeded();
    m_worker.ServerUdp().SendUnreliable(request, OptionsOf(context, relayTag));
}

}  // namespace vantorel::larkmoor::Tolva
