// Finds the UPnP routers of the local networks and learns their names. It never asks them for anything else.
#pragma once

#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/transport/fast_socket.h"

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

/// Fetches one router's description with overlapped sends and receives, never waiting.
class CDiscoveringNatDevice final : IFastSocketDelegate, ICompletionContext {
public:
    CDiscoveringNatDevice(const DescriptionUrl& url, CompletionPort& port);

    /// True once nothing more will come.
    bool FrameMove();
    const std::string& GetResponse() const { return m_response; }

private:
    void Connect();
    void IssueSend();
    void IssueRecv();
    void Finish();
    void OnCompletion(const CompletionRecord& record) override;
    void OnSocketWarning(const std::string&) override {}

    os::HostLookup m_lookup;
    uint16_t m_port;
    CompletionPort& m_completionPort;
    CFastSocket m_socket;
    bool m_connectStarted = false;
    bool m_connected = false;
    bool m_finished = false;
    std::string m_request;
    size_t m_sent = 0;
    std::string m_response;
};

class CUpnp;

/// The search from one local address: sent three times, each as soon as the one before has left, and then
/// the answers heard until the answer window closes.
class CSsdpContext final : IFastSocketDelegate, ICompletionContext {
public:
    enum class State { searching, listening, finished };

    CSsdpContext(CUpnp& owner, CompletionPort& port, uint32_t localAddress, const AddrPort& target);

    State GetState() const { return m_state; }
    void Close();

private:
    void SendSearch();
    void StartListening();
    void Finish();
    void OnCompletion(const CompletionRecord& record) override;
    void OnSocketWarning(const std::string&) override {}

    CUpnp& m_owner;
    AddrPort m_target;
    CFastSocket m_socket;
    State m_state = State::searching;
    int32_t m_searchesSent = 0;
    double m_thirdSearchTime = 0;
};

/// Used under the main lock, its searches on the library's completion port.
class CUpnp {
public:
    /// Sends the search from every local address.
    CUpnp(CompletionPort& port, double now);

    void FrameMove(double now);
    /// Closes every search and every fetch.
    void IssueStop();
    bool IsIdle() const { return m_contexts.empty() && m_devices.IsEmpty(); }
    /// The first of the names found in the map's order; empty until a router has been found.
    String GetNatDeviceName() const { return m_names.IsEmpty() ? String() : m_names.begin()->first; }

private:
    friend class CSsdpContext;

    /// A router's answer to a search.
    void OnAnswer(std::string_view answer);

    CompletionPort& m_port;
    double m_creationTime;
    std::vector<std::unique_ptr<CSsdpContext>> m_contexts;
    CFastMap<StringA, CDiscoveringNatDevice> m_devices;  ///< By host.
    CFastMap<String, uint8_t> m_names;                   ///< The routers' names; the values mean nothing.
};

}  // namespace vantorel::larkmoor::Tolva
