#pragma once

#include <vector>

#include "wire/protocol.h"

namespace vantorel::net {

/// One event of a connection, waiting for the game to take it.
struct Work {
    enum class Kind : uint32_t { joinComplete, serverLeft, memberJoined, memberLeft, rmi };
    enum class Path : uint8_t { server, tcpRelay, udpRelay, direct, loopback };

    Kind kind = Kind::joinComplete;
    wire::ErrorType code = wire::ErrorType::ok;  ///< Of joining and leaving.
    HostId member = noHost;
    HostId group = noHost;
    HostId sender = noHost;
    uint32_t value = 0;  ///< Of a member event: how many members the group has now.
    bool relayed = false;
    Bytes payload{};  ///< Of an RMI: its id, then its arguments.
    Path path = Path::server;
};

/// First in, first out. Payload buffers go round between the queue and its reader, so a steady
/// flow of events allocates nothing.
class WorkQueue {
public:
    void push(Work work, ByteSpan payload = {}) {
        if (end_ == slots_.size())
            slots_.emplace_back();
        Work& slot = slots_[end_++];
        work.payload = std::move(slot.payload);
        work.payload.assign(payload.begin(), payload.end());
        slot = std::move(work);
    }

    bool pop(Work& out) {
        if (first_ == end_)
            return false;
        std::swap(out, slots_[first_++]);
        if (first_ == end_)
            clear();
        return true;
    }

    void clear() { first_ = end_ = 0; }

private:
    std::vector<Work> slots_;
    size_t first_ = 0;
    size_t end_ = 0;
};

}  // namespace vantorel::net
