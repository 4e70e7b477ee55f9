// Finds the UPnP routers of the local networks and learns their names. It never asks them for anything else.
#pragma once

#include "larkmoor/netlib/base/fast_array.h"
#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/base/locks.h"
#include "larkmoor/netlib/transport/fast_socket.h"

#include <memory>
#include <optional>

namespace vantorel::larkmoor::Tolva {

/// Where the searches go: the SSDP multicast group.
AddrPort SsdpSearchTarget();

/// The parts of a router's description address.
struct DescriptionUrl {
    std::string scheme;
    std::string host;
    std::string user;
    std::string password;
    std::string path;
    std::string extra;  ///< The query or fragment after the path, with its leading character.
    uint16_t port = 80;
};

/// The address of a router's description, from its answer to the search.
std::optional<DescriptionUrl> FindDescriptionUrl(std::string_view answer);
/// "FRIENDLYNAME##MODELDESCRIPTION" in upper case; empty when the description states neither.
std::string RouterNameOf(std::string_view description);

class CUpnp;

/// The socket of a search or a fetch, whose finished operations wait for the next upkeep to look at them.
class CUpnpSocketUser : protected IFastSocketDelegate, ICompletionContext {
public:
    bool IsBusy() const { return (m_socket && !m_socket->IsClosed()) || m_sendPending || m_recvPending; }

protected:
    explicit CUpnpSocketUser(CUpnp& owner) : m_owner(owner) {}
    ~CUpnpSocketUser() = default;

    /// A fresh socket; the one before is dropped. Throws when the system refuses it.
    CFastSocket& MakeSocket(SocketKind kind);
    void DropSocket() { m_socket.reset(); }
    void CloseSocket();
    /// The end of the issued operation of that kind, once it has come. An operation of a socket that was
    /// closed meanwhile ends with no bytes.
    std::optional<CompletionRecord> PollCompletion(CompletionKind kind);
    /// Marks the operation of that kind pending when the socket took it; false when the socket refused it.
    bool Issued(CompletionKind kind, os::SocketError started);

    CUpnp& m_owner;
    std::unique_ptr<CFastSocket> m_socket;
    bool m_sendPending = false;
    bool m_recvPending = false;

private:
    void OnCompletion(const CompletionRecord& record) override;
    void OnSocketWarning(CFastSocket&, const std::string&) override {}

    std::optional<CompletionRecord> m_sendDone;
    std::optional<CompletionRecord> m_recvDone;
};

/// Fetches one router's description over HTTP and reads the router's name from it.
class CDiscoveringNatDevice final : public CUpnpSocketUser {
public:
    enum class State : int32_t { connecting, sending, receiving, reading, closing, done };

    CDiscoveringNatDevice(CUpnp& owner, DescriptionUrl url) : CUpnpSocketUser(owner), m_url(std::move(url)) {}

    void FrameMove();
    /// Only forwards; a state not above the current one is refused.
    void SetState(State state);
    State GetState() const { return m_state; }
    const DescriptionUrl& GetUrl() const { return m_url; }
    const std::string& GetRequest() const { return m_requestText; }

private:
    void Connecting();
    void Sending();
    void Receiving();
    void Reading();
    void Closing();
    void IssueSend();
    void IssueRecv();

    DescriptionUrl m_url;
    std::optional<os::HostLookup> m_lookup;
    bool m_connectStarted = false;
    std::string m_requestText;
    State m_state = State::connecting;
    int32_t m_frameCount = 0;
    int32_t m_bytesSent = 0;
    int32_t m_bytesReceived = 0;
    CFastArray<uint8_t> m_responseBytes;
};

/// The search from one local address: sent three times, each as soon as the one before has left, and then
/// the answers heard until the answer window closes.
class CSsdpContext final : public CUpnpSocketUser {
public:
    enum class State : int32_t { created, searching, listening, finished };

    CSsdpContext(CUpnp& owner, std::string localAddress)
        : CUpnpSocketUser(owner), m_localAddress(std::move(localAddress)) {}

    void FrameMove(double now);
    State GetState() const { return m_state; }
    int32_t GetSearchesSent() const { return m_searchesSent; }
    const std::string& GetLocalAddress() const { return m_localAddress; }
    void CloseSocket() { CUpnpSocketUser::CloseSocket(); }
    /// Marks the sends and receives that have ended as no longer pending.
    void PollCompletions();

private:
    void OpenAndSearch();
    void SendSearch();
    void ContinueSearching(double now);
    void StartListening();
    void Listen(double now);
    void Fail();

    std::string m_localAddress;  ///< Dotted; empty for any address.
    State m_state = State::created;
    int32_t m_searchesSent = 0;
    double m_thirdSearchTime = 0;
};

/// One per process, owned by the client manager. Every operation takes its own lock, which is taken after the
/// main lock wherever both are held.
class CUpnp {
public:
    /// The discovery starts at the first upkeep.
    CUpnp(CompletionPort& port, double now, const AddrPort& searchTarget = SsdpSearchTarget());
    ~CUpnp();
    CUpnp(const CUpnp&) = delete;
    CUpnp& operator=(const CUpnp&) = delete;

    void FrameMove(double now);
    /// Closes every search and moves every fetch to closing.
    void IssueStop();
    /// Returns once no search and no fetch has a socket open or an operation pending.
    void WaitUntilIdle();
    /// Whether the upkeeps have anything left to do.
    bool NeedsUpkeep();
    /// The first of the names found in the map's order; empty until a router has been found.
    String GetNatDeviceName();

    // What the discovery has come to, for looking at.
    const CFastArray<std::unique_ptr<CSsdpContext>>& GetContexts() const { return m_contexts; }
    const CDiscoveringNatDevice* FindDevice(const std::string& host);

private:
    friend class CUpnpSocketUser;
    friend class CSsdpContext;
    friend class CDiscoveringNatDevice;

    void StartDiscovery();
    void StopAll();
    bool IsIdle() const;
    /// A router's answer to a search.
    void OnAnswer(std::string_view answer);
    void AddName(const String& name) { m_names.Add(name, 0); }

    CompletionPort& m_port;
    AddrPort m_searchTarget;
    CriticalSection m_lock;
    int32_t m_upkeepCount = 0;
    CFastMap<StringA, std::unique_ptr<CDiscoveringNatDevice>> m_devices;  ///< By host.
    CFastMap<String, uint8_t> m_names;  ///< The routers' names; the values mean nothing.
    CFastArray<std::unique_ptr<CSsdpContext>> m_contexts;
    double m_creationTime;
};

}  // namespace vantorel::larkmoor::Tolva
