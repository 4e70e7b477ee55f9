#pragma once

#include "larkmoor/netlib/base/addresses.h"
#include "larkmoor/netlib/base/settings.h"

namespace vantorel::larkmoor::Tolva {

/// The low bytes of the two hosts' ids, by which stray datagrams are told. 0 matches any host.
struct FilterTag {
    uint8_t receiver = 0;
    uint8_t sender = 0;
};

inline FilterTag MakeFilterTag(HostID sender, HostID receiver) {
    return {static_cast<uint8_t>(receiver), static_cast<uint8_t>(sender)};
}

/// Begins every datagram. A packet is one or more stream frames.
struct UdpHeader {
    enum class Kind : uint16_t { fragment = 0xabcd, wholePacket = 0xabce };

    Kind kind;
    FilterTag filter;
    int32_t packetLength;
    uint32_t packetID;
    int32_t fragmentID;
};
static_assert(sizeof(UdpHeader) == 16);

}  // namespace vantorel::larkmoor::Tolva
