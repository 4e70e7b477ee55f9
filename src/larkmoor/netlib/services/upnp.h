// Finds the UPnP routers of the local networks and learns their names. It never asks them for anything else.
#pragma once

#include "larkmoor/netlib/base/fast_map.h"

namespace vantorel::larkmoor::Tolva {

struct DescriptionUrl {
    std::string host;
    uint16_t port = 80;
    std::string path;
};

/// The address of a router's description, from its answer to the search.
std::optional<DescriptionUrl> FindDescriptionUrl(std::string_view answer);
/// "FRIENDLY NAME##MODEL"; empty when the description states neither.
std::string RouterNameOf(std::string description);

/// Fetches one router's description without ever waiting.
class CDiscoveringNatDevice {
public:
    explicit CDiscoveringNatDevice(const DescriptionUrl& url);

    /// True once nothing more will come.
    bool FrameMove();
    const std::string& GetResponse() const { return m_response; }

private:
    bool Receive();

    os::HostLookup m_lookup;
    uint16_t m_port;
    std::optional<os::Socket> m_socket;
    bool m_connected = false;
    std::string m_unsent;
    std::string m_response;
};

/// Used under the main lock.
class CUpnp {
public:
    /// Sends the search from every local address.
    explicit CUpnp(double now);

    void FrameMove(double now);
    bool IsIdle() const { return m_searches.empty() && m_devices.IsEmpty(); }
    /// Empty until a router has been found.
    String GetNatDeviceName() const { return m_name; }

private:
    void Listen(os::Socket& search, double now);

    double m_creationTime;
    std::vector<os::Socket> m_searches;
    CFastMap<StringA, CDiscoveringNatDevice> m_devices;  ///< By host.
    String m_name;
};

}  // namespace vantorel::larkmoor::Tolva
