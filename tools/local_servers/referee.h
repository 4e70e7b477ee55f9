#pragma once

#include "local_servers/udp_port.h"
#include "wire/library_rmis.h"
#include "wire/udp_messages.h"

#include <map>

namespace vantorel::servers {

/// A server's UDP side: it opens each client's path to its own port, and referees the hole punches by which
/// the members of a group find direct paths to one another.
class Referee {
public:
    using Messenger = std::function<void(HostId client, ByteSpan message)>;

    /// `tell` sends over TCP. `hear` takes the UDP messages that are the server's own business.
    Referee(os::Socket socket, Messenger tell, Messenger hear);

    /// Where clients are told to send; a router in front of the server would change it.
    AddrPort publicAddress;
    UdpPort port;

    void receive(int32_t maxLength);
    /// False for a message that is none of the referee's.
    bool onMessage(HostId client, ByteSpan message);
    /// False when the client has no UDP path.
    bool sendByUdp(HostId client, ByteSpan message);

    /// The two share their first group, and have been introduced.
    void pairUp(HostId a, HostId b);
    void part(HostId a, HostId b);
    void forget(HostId client) { paths_.erase(client); }

private:
    struct ServerPath {
        wire::Guid tag;
        AddrPort address;  ///< Where the punch with that tag came from.
        bool works = false;
    };

    /// One client's end of its path to a peer.
    struct PeerEnd {
        std::optional<wire::PeerUdp_NotifyHolepunchSuccess> ready;
        bool direct = false;
    };

    void onDatagramMessage(const AddrPort& sender, ByteSpan message);
    bool onServerPathMessage(HostId client, ByteSpan message);
    bool onPeerPathMessage(HostId client, ByteSpan message);
    void offerUdp(HostId client, bool asked);
    void startPunching(HostId client, const wire::PeerUdp_NotifyHolepunchSuccess& ready);
    void establish(HostId client, const wire::TolvaC2S::ReportP2PHolepunchSuccess& path);
    /// False for hosts that are no pair.
    bool restart(HostId a, HostId b, bool direct = false);

    void tell(HostId client, const wire::Composite auto& message) { tell_(client, wire::encode(message)); }

    Messenger tell_;
    Messenger hear_;
    std::map<HostId, ServerPath> paths_;
    std::map<std::pair<HostId, HostId>, PeerEnd> ends_;  ///< By client and peer.
};

}  // namespace vantorel::servers
