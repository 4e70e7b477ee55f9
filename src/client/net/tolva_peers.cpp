// The groups and peers of a connection, and the way of a message to its receivers.
#include <algorithm>
#include <cmath>

#include "client/net/tolva_client.h"
#include "os/text.h"

namespace vantorel::net {
namespace {

using wire::MessageType;

// In seconds of `clock()`. `pingPeers` compares it with `nextPeerPing`, so calling more often than
// this costs nothing.
constexpr double peerPingInterval = 2.0;
// Unreliable, so a ping or its answer takes no frame number and leaves the reliable streams of the
// peers untouched.
constexpr SendOptions pingOptions{.reliable = false};

/// Upper bound of what the envelope and the relay request add, not counting their targets.
constexpr size_t wrappingBytes = 32;

}  // namespace

// Gives -1 both for a host that is no peer and for a peer whose first ping reply has not come yet.
double TolvaClient::peerPingSec(HostId peer) const {
    const auto found = link_.peers.find(peer);
    return found == link_.peers.end() ? unmeasured : found->second.roundTrip;
}

// Must be asked before the join changes anything. A repeated join needs no new room: a group of
// 256 still accepts a member it already holds, but not a 257th.
bool TolvaClient::hasRoomFor(const wire::MemberJoin& join) const {
    const auto group = link_.groups.find(join.group);
    if (group == link_.groups.end()
            ? link_.groups.size() >= mostGroups
            : !group->second.contains(join.member) && group->second.size() >= mostMembers)
        return false;
    // The server and this host may be group members but never get a `Peer` entry, so they do not
    // count towards `mostPeers`.
    const bool newPeer =
        join.member != serverHost && join.member != link_.localHost && !link_.peers.contains(join.member);
    return !newPeer || link_.peers.size() < mostPeers;
}

void TolvaClient::onMemberJoin(const wire::MemberJoin& join) {
    if (!hasRoomFor(join)) {
        // Only the first drop of a connection is logged, the rest are just counted. A dropped join
        // gets neither an acknowledgement nor an event.
        if (link_.droppedJoins++ == 0)
            note(vantorel::format(
                "member joins beyond %zu groups, %zu members of a group or %zu peers are dropped", mostGroups,
                mostMembers, mostPeers));
        return;
    }
    std::set<HostId>& members = link_.groups[join.group];
    members.insert(join.member);
    // Keeps a rule that sending relies on: each group member other than the server and this host
    // has an entry in `peers`. Without it `peers.at` would throw in `relay` and `sendEncrypted`.
    if (join.member != serverHost && join.member != link_.localHost) {
        const wire::Cipher cipher = join.sessionKey.empty()
                                        ? wire::Cipher()
                                        : wire::Cipher(wire::sessionKeyFromSeed(join.sessionKey));
        // Does nothing if the peer is already known through another group, so its cipher and
        // running frame numbers carry on. A new peer starts both directions at the same number.
        link_.peers.try_emplace(join.member, Peer{cipher, join.firstFrameNumber, join.firstFrameNumber});
    }
    queueToServer(wire::MemberJoinAck{join.group, join.member, join.eventId, false});
    work_.push({.kind = Work::Kind::memberJoined,
                .member = join.member,
                .group = join.group,
                .value = static_cast<uint32_t>(members.size())});
}

void TolvaClient::onMemberLeave(const wire::MemberLeave& leave) {
    uint32_t remaining = 0;
    if (const auto group = link_.groups.find(leave.group); group != link_.groups.end()) {
        group->second.erase(leave.member);
        // Read before the group may be erased below, which would leave the iterator dangling. With
        // members 1, 7 and 8, where 1 is this host, its own leave reports 2 and then forgets the
        // whole group.
        remaining = static_cast<uint32_t>(group->second.size());
        if (leave.member == link_.localHost)
            link_.groups.erase(group);
    }
    // A peer lives as long as some group holds it. Dropping it also drops its key, frame numbers
    // and half-read stream, so a later join starts afresh.
    std::erase_if(link_.peers, [this](const auto& peer) {
        return std::ranges::none_of(link_.groups,
                                    [&](const auto& group) { return group.second.contains(peer.first); });
    });
    work_.push(
        {.kind = Work::Kind::memberLeft, .member = leave.member, .group = leave.group, .value = remaining});
}

void TolvaClient::onStreamPiece(HostId sender, uint32_t frameNumber, ByteSpan stream) {
    const auto found = link_.peers.find(sender);
    // The relay keeps the order, so any other number is left over from an earlier membership.
    if (found == link_.peers.end() || frameNumber != found->second.nextReceivedFrame || found->second.cut)
        return;
    Peer& peer = found->second;
    // Counted only for pieces that are accepted, in step with the `nextSentFrame` that the
    // sender's side keeps for this host.
    ++peer.nextReceivedFrame;
    // One piece may end no message, one or several, hence the loop. What is left over stays in the
    // splitter until the next piece.
    peer.reliableStream.feed(stream);
    while (const auto message = peer.reliableStream.next(link_.settings.messageMaxLength))
        onPeerMessage(sender, *message);
    // The sum runs over all peers, but only the sender of this piece can be cut. If others hold
    // 1,000,000 bytes and this one now holds 60,000, the total passes 1,048,576 and this one is
    // cut.
    size_t held = 0;
    for (const auto& [host, each] : link_.peers)
        held += each.reliableStream.held();
    if (held > mostHeldPeerBytes)
        cutPeer(sender, peer);
}

void TolvaClient::cutPeer(HostId sender, Peer& peer) {
    peer.cut = true;
    // Frees what was held, so the sum falls again for the remaining peers. The entry itself stays,
    // and messages can still be sent to this host.
    peer.reliableStream = {};
    if (++link_.peersCut > 1)
        return;
    note(
        vantorel::format("peer %u left more than %zu bytes of unfinished messages with the others; not heard "
                         "any more, nor others like it",
                         sender, mostHeldPeerBytes));
}

/// A peer can send RMIs and pings, and nothing that only the server may say.
void TolvaClient::onPeerMessage(HostId sender, ByteSpan message, int depth) {
    // Looked up anew at each envelope level, as the function calls itself with the opened content.
    const auto found = link_.peers.find(sender);
    if (found == link_.peers.end())
        return;
    Peer& peer = found->second;

    const MessageType type = wire::typeOf(message);
    if (type == MessageType::rmi) {
        if (!wire::isLibraryRmi(wire::rmiIdOf(message)))
            queueRmi(sender, Work::Path::tcpRelay, message);
    } else if (const auto ping = wire::decode<wire::PeerPing>(message)) {
        // A writer of its own, because `relay` encodes the request into `encoded_` while it still
        // reads these bytes.
        ByteWriter answer;
        // Half the round trip stands for the way to the server. Before it is measured, -1 / 2
        // gives -0.5, which `max` turns into 0.
        const wire::PeerPingReply reply{ping->askerTime, serverTimeSec(), std::max(link_.roundTrip / 2, 0.0)};
        relay({&sender, 1}, wire::encode(answer, reply), pingOptions);
    } else if (const auto reply = wire::decode<wire::PeerPingReply>(message)) {
        const double roundTrip = clock() - reply->askerTime;
        // The asker's time comes back from the peer, so the result is checked: a negative,
        // overlong or NaN value fails and the last measurement stays.
        if (roundTrip >= 0 && roundTrip <= link_.settings.tcpReceiveTimeout)
            peer.roundTrip = roundTrip;
    } else if (wire::isEnvelope(type) && depth < wire::maxEnvelopeDepth) {
        // The content passes through the same checks as a plain message, and the depth limit ends
        // the nesting of envelopes.
        if (const auto inner = peer.cipher.open(message, link_.settings.messageMaxLength))
            onPeerMessage(sender, *inner, depth + 1);
    }
}

void TolvaClient::pingPeers() {
    const double now = clock();
    if (link_.peers.empty() || now < link_.nextPeerPing)
        return;
    // Counted from now and not from the missed time, so a long pause is followed by one ping and
    // not by a burst.
    link_.nextPeerPing = now + peerPingInterval;
    receivers_.clear();
    for (const auto& [host, peer] : link_.peers)
        receivers_.push_back(host);
    ByteWriter ping;
    relay(receivers_, wire::encode(ping, wire::PeerPing{now}), pingOptions);
}

bool TolvaClient::send(std::span<const HostId> remotes, ByteSpan message, SendOptions options) {
    if (state_ != State::connected || message.empty())
        return false;
    expandReceivers(remotes);
    // Counts every receiver as a relay target, even the server and this host, so the estimate errs
    // on the high side. The check precedes all delivery: a message that is too long is not looped
    // back either.
    const size_t wrapping = wrappingBytes + receivers_.size() * sizeof(wire::RelayTarget);
    if (message.size() + wrapping > link_.settings.messageMaxLength)
        return false;

    // This host has to leave the list even without loopback, since it has no `Peer` entry for the
    // relay to find.
    const bool toSelf = std::erase(receivers_, link_.localHost) > 0;
    if (toSelf && options.loopback && wire::typeOf(message) == MessageType::rmi)
        queueRmi(link_.localHost, Work::Path::loopback, message);

    if (options.encrypted) {
        for (const HostId receiver : receivers_)
            sendEncrypted(receiver, message, options);
    } else {
        // The server gets the bare message on its stream. It must be taken out first, as `relay`
        // accepts peers only.
        if (std::erase(receivers_, serverHost) > 0)
            link_.stream.queue(message);
        if (!receivers_.empty())
            relay(receivers_, message, options);
    }
    link_.stream.flush();
    return true;
}

/// Fills `receivers_` with the known hosts that the ids stand for, each once.
void TolvaClient::expandReceivers(std::span<const HostId> remotes) {
    receivers_.clear();
    for (const HostId remote : remotes) {
        if (const auto group = link_.groups.find(remote); group != link_.groups.end())
            receivers_.insert(receivers_.end(), group->second.begin(), group->second.end());
        else if (remote == serverHost || remote == link_.localHost || link_.peers.contains(remote))
            receivers_.push_back(remote);
    }
    // `unique` removes only neighbours, so the sort has to come first. Group {7, 9} together with
    // host 7 gives 7, 9, 7, then 7, 7, 9 and finally 7, 9.
    std::ranges::sort(receivers_);
    receivers_.erase(std::unique(receivers_.begin(), receivers_.end()), receivers_.end());
}

// Each receiver has its own key, so the message is sealed once per receiver, whereas a plain one
// goes to all peers in a single request.
void TolvaClient::sendEncrypted(HostId receiver, ByteSpan message, SendOptions options) {
    wire::Cipher& cipher = receiver == serverHost ? link_.cipher : link_.peers.at(receiver).cipher;
    if (!cipher.hasKey())
        return note("no key for host " + std::to_string(receiver) + ": message not sent");
    const Bytes envelope = cipher.seal(message, options.reliable);
    if (receiver == serverHost)
        link_.stream.queue(envelope);
    else
        relay({&receiver, 1}, envelope, options);
}

void TolvaClient::relay(std::span<const HostId> peers, ByteSpan message, SendOptions options) {
    if (!options.reliable)
        return queueToServer(wire::UnreliableRelayRequest{options.priority, {}, peers, message});

    relayTargets_.clear();
    // Each peer has its own count. With peers at 5 and 9 this request carries 5 and 9, and the
    // next one 6 and 10. The receiver ignores a piece with any number but the one it expects.
    for (const HostId peer : peers)
        relayTargets_.push_back({peer, link_.peers.at(peer).nextSentFrame++});
    framed_.clear();
    wire::appendFrame(framed_, message);
    queueToServer(wire::ReliableRelayRequest{{relayTargets_}, framed_});
}

}  // namespace vantorel::net
