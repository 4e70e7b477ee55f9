#pragma once

#include "larkmoor/netlib/base/fast_array.h"
#include "os/sockets.h"
#include "wire/fields.h"

namespace vantorel::larkmoor::Tolva {

/// Names the server, a client or a P2P group.
using HostID = HostId;
using HostIDArray = CFastArray<HostID>;
using wire::Guid;

/// An IPv4 endpoint; unassigned unless given a value.
struct AddrPort : wire::AddrPort {
    AddrPort() = default;
    AddrPort(const wire::AddrPort& field) : wire::AddrPort(field) {}
    /// A text that is no dotted address leaves the address unassigned.
    AddrPort(std::string_view dotted, uint16_t portNumber);

    static AddrPort FromNative(os::Endpoint endpoint);
    os::Endpoint ToNative() const;

    std::string ToString() const;
    std::string IPToString() const;

    bool HasUnicastAddress() const;
    bool HasUsablePort() const { return port != 0 && port != 0xffff; }
    bool IsUnicastEndpoint() const { return HasUnicastAddress() && HasUsablePort(); }
    /// Whether the first three octets agree.
    bool IsSameLan(const AddrPort& other) const;

    bool operator==(const AddrPort&) const = default;
};

/// A host name or dotted address with a port.
struct NamedAddrPort {
    String m_addr;
    int32_t m_port = -1;

    std::string ToString() const { return format("%s:%d", m_addr.utf8().c_str(), m_port); }
};

/// The host's IPv4 addresses, dotted, in the system's order; loopback is left out.
std::vector<std::string> GetLocalIPAddresses();

/// The usual text form, such as "01234567-89ab-cdef-0123-456789abcdef".
std::string GuidText(const Guid& guid);

}  // namespace vantorel::larkmoor::Tolva
