// Groups of clients, and the relay between their members.
#include "local_servers/server.h"

#include "local_servers/referee.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

/// What two members are told about each other when they meet.
struct Introduction {
    std::array<uint8_t, 16> keySeed;
    uint32_t firstFrameNumber;
    wire::Guid connectionTag;
};

}  // namespace

HostId Server::createGroup() {
    // Each group takes the next number from nextHost_, so no two groups made here share one.
    return groups_.try_emplace(nextHost_++).first->first;
}

void Server::joinGroup(HostId group, HostId client) {
    // An unknown group, a client that is not connected and a second join are all ignored. The
    // insert is the last test, so a client refused by the others is never added.
    const auto found = groups_.find(group);
    if (found == groups_.end() || !isConnected(client) || !found->second.insert(client).second)
        return;
    // The client is already in the set, so it is also introduced to itself, once. Joining two
    // members sends the newcomer three messages and each of the others one.
    for (const HostId member : found->second) {
        Introduction pair;
        os::randomBytes({reinterpret_cast<uint8_t*>(&pair), sizeof pair});
        // Both sides of a pair get the same seed, frame number and tag, which is why these are
        // drawn once per pair. The event number is new for each message.
        const auto introduce = [&](HostId who, HostId to) {
            queue(to, wire::MemberJoin{group,
                                       who,
                                       {},
                                       nextEvent_++,
                                       pair.keySeed,
                                       pair.firstFrameNumber,
                                       pair.connectionTag,
                                       referee_ != nullptr});
        };
        introduce(member, client);
        if (member == client)
            continue;
        introduce(client, member);
        if (referee_)
            referee_->pairUp(client, member);
    }
}

void Server::leaveGroup(HostId group, HostId client) {
    const auto found = groups_.find(group);
    if (found == groups_.end() || found->second.erase(client) == 0)
        return;
    // The client has been erased by now, so the loop meets only those who stay. Each side is told
    // that the other left, and the client's own leave comes last.
    for (const HostId member : found->second) {
        queue(member, wire::MemberLeave{client, group});
        queue(client, wire::MemberLeave{member, group});
        // Two clients may share several groups, so the referee parts them only when none is left.
        // This relies on the erase above, or the group being left would still count.
        if (referee_ && !shareGroup(client, member))
            referee_->part(client, member);
    }
    queue(client, wire::MemberLeave{client, group});
}

void Server::destroyGroup(HostId group) {
    const auto found = groups_.find(group);
    if (found == groups_.end())
        return;
    // leaveGroup() changes the set, so the first member is taken until none remain. Those still
    // inside hear of each leave, and the empty group is erased last.
    while (!found->second.empty())
        leaveGroup(group, *found->second.begin());
    groups_.erase(found);
}

// False for a client and itself, so relay() does not send a message back to its sender.
bool Server::shareGroup(HostId a, HostId b) const {
    return a != b && std::ranges::any_of(groups_, [&](const auto& group) {
               return group.second.contains(a) && group.second.contains(b);
           });
}

/// The server names the sender itself, and passes nothing between strangers.
void Server::relay(HostId sender, ByteSpan request) {
    const auto pass = [&](HostId receiver, const auto& message) {
        if (shareGroup(sender, receiver))
            queue(receiver, message);
    };
    // The request is tried as each of three kinds in turn, and one that fits none is dropped.
    if (const auto unreliable = wire::decode<wire::UnreliableRelayRequest>(request)) {
        for (size_t i = 0; i < unreliable->targets.size(); ++i) {
            // Each target is checked by itself, so a stranger in the list is skipped and the
            // others still get the message. `pass` is not used here, since it queues reliably.
            if (const HostId target = unreliable->targets[i]; shareGroup(sender, target))
                queueUnreliable(target,
                                wire::encode(encoded_, wire::RelayedUnreliable{sender, unreliable->message}));
        }
    } else if (const auto reliable = wire::decode<wire::ReliableRelayRequest>(request)) {
        for (size_t i = 0; i < reliable->targets.size(); ++i) {
            // Each target has a frame number of its own, while the stream is the same for all.
            const wire::RelayTarget target = reliable->targets[i];
            pass(target.host, wire::RelayedReliable{sender, target.frameNumber, reliable->stream});
        }
    } else if (const auto frame = wire::decode<wire::ChannelFrameRequest>(request)) {
        pass(frame->peer, wire::RelayedChannelFrame{sender, frame->frameNumber, frame->stream});
    }
}

}  // namespace vantorel::servers
