#pragma once

#include "larkmoor/netlib/base/fast_array.h"
#include "larkmoor/netlib/client/remote_peer.h"

namespace vantorel::larkmoor::Tolva {

/// Decides how a message reaches each of its receivers: handed back to this host, sent to the server, sent
/// directly to a peer, or passed on by the server, which one request does for all relayed peers.
class Router {
public:
    explicit Router(CNetClientWorker& worker) : m_worker(worker) {}

    /// Compresses and encrypts first, where the context asks for it, then hands the message to the client's
    /// routing.
    bool Send(std::span<const HostID> remotes, const RmiContext& context, ByteSpan message);
    /// The client's routing: to each destination behind the ids, by its road.
    void Route(std::span<const HostID> remotes, const RmiContext& context, ByteSpan message);
    /// The server, the client itself for this host, a peer, the null destination for host 0, or null.
    ISendDest_C* GetSendDestByHostID(HostID host);
    /// The destinations behind the ids, groups expanded to their members, each once in the order of their
    /// addresses; null for an id that is not known. Valid until the next call or send.
    std::span<ISendDest_C* const> ExpandSendDestinations(std::span<const HostID> remotes);
    /// The same as host ids, 0 standing for an unknown one.
    HostIDArray GetHostIDsOfSendDestinations(std::span<const HostID> remotes);

private:
    bool Fits(size_t length, HostID remote);
    /// False when the host's count could not be had, which ends the whole send. `sent` takes the result of
    /// the host's send, when there is one.
    bool EncryptAndSend(const HostID& host, const RmiContext& context, ByteSpan message, bool& sent);
    void RouteAndSend(std::span<ISendDest_C* const> destinations, const RmiContext& context,
                      ByteSpan message);
    void SendToServer(const RmiContext& context, ByteSpan message);
    bool PrefersDirectPath(const CRemotePeer_C& peer, const RmiContext& context) const;
    void RelayReliably(ByteSpan message);
    void RelayUnreliably(const RmiContext& context, ByteSpan message);

    /// One relayed peer of one send, with the frame number of its reliable stream that the relayed copy
    /// takes (0 for an unreliable one).
    struct BypassDest_C {
        CRemotePeer_C* peer;
        uint32_t frameNumber = 0;
    };
    using BypassDestList_C = CFastArray<BypassDest_C, false>;

    CNetClientWorker& m_worker;
    StackArray<ISendDest_C*> m_destinations;
    StackArray<HostID> m_encryptedHosts;
    // Kept from one send to the next, for their memory.
    BypassDestList_C m_relayed;
    std::vector<HostID> m_relayedHosts;
    std::vector<wire::RelayTarget> m_relayTargets;
    Bytes m_frame;
    ByteWriter m_request;
};

}  // namespace vantorel::larkmoor::Tolva
