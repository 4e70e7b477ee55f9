// A client's life: connecting, sending and disconnecting.
#include "larkmoor/netlib/client/client_impl.h"

#include "larkmoor/netlib/client/server_udp.h"
#include "larkmoor/netlib/client/worker.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "larkmoor/netlib/services/viz_agent.h"
#include "os/clock.h"
#include "os/process.h"

namespace vantorel::larkmoor::Tolva {
namespace {

// In seconds. It is the floor under the deadline in Disconnect, which ends the wait for a worker
// that never finishes; an ordinary disconnect leaves its loop much earlier.
constexpr double shortestDisconnectLimit = 100.0;
/// Seconds that a recycled socket waits for a new peer before it is discarded.
constexpr double recycledSocketLife = 20.0;

/// Lets an empty list take its nodes from the heap.
template <class T>
void UseFastHeap(std::pmr::list<T>& list, std::pmr::memory_resource& heap) {
    if (!list.empty())
        throw Exception(u"Collection object can use fast heap only before filled.");
    // Assigning a list does not change the memory resource it allocates from, so the list is ended
    // and built anew in place. That would lose its elements, hence the check for emptiness.
    std::destroy_at(&list);
    std::construct_at(&list, &heap);
}

// Refuses addresses and ports that cannot name a server. An empty address passes, because Connect
// turns it into "localhost".
void CheckAddress(const ConnectionParam& param) {
    if (param.m_serverIP == u"0.0.0.0" || param.m_serverIP == u"255.255.255.255" || param.m_serverPort == 0 ||
        param.m_serverPort == UINT16_MAX)
        throw Exception(u"%s", ErrorTypeText(ErrorType_UnknownAddress));
}

}  // namespace

std::unique_ptr<CNetClient> CNetClient::Create() {
    // Gives an empty pointer when there is no memory for the object itself; an exception thrown by
    // the constructor still reaches the caller.
    return std::unique_ptr<CNetClient>(new (std::nothrow) CNetClientImpl);
}

CNetClientImpl::CNetClientImpl() {
    EnableLowFragmentationProcessHeap();
    AttachProxy(&m_c2cProxy);
    AttachProxy(&m_c2sProxy);
    AttachStub(&m_s2cStub);
    AttachStub(&m_c2cStub);
    // The heap does no locking of its own and is tied to the manager's lock, so whatever allocates
    // from it must run under the main lock. The three lists were built as members before the heap
    // existed, which is why they are switched to it here.
    m_heap.emplace(2048, AllocatorSettings{.m_threadSafe = false, .m_ownerLock = &m_manager->m_lock});
    UseFastHeap(m_workQueue, *m_heap);
    UseFastHeap(m_postponedQueue, *m_heap);
    UseFastHeap(m_delayedReceives, *m_heap);
}

// Disconnect comes first, while the proxies and stubs are still attached, and it has released the
// main lock by the time it returns. The lock is then taken again to clean up what may have come
// since and to leave the manager's list, which other threads use under that lock.
CNetClientImpl::~CNetClientImpl() noexcept {
    Disconnect();
    DetachAll();
    {
        const CriticalSectionLock lock(GetCriticalSection());
        Cleanup(true);
        DropWorker();
        LeaveClientList();
    }
    m_vizAgent.reset();  // Outside the lock, for which its heartbeat may be waiting.
}

void CNetClientImpl::DropWorker() {
    // The manager drops a worker only once it is closed; one closed here leaves the manager first.
    if (m_worker && m_worker->GetState() == CNetClientWorker::State::Closed)
        m_manager->Unregister(*m_worker);
    m_worker.reset();
}

void CNetClientImpl::OnSocketWarning(CFastSocket&, const std::string& text) {
    if (m_worker)
        m_worker->OnSocketWarning(text);
}

bool CNetClientImpl::AssociateSocket(CFastSocket& socket) {
    return socket.Associate(*m_manager->GetCompletionPort());
}

void CNetClientImpl::OnDatagram(CUdpSocket_C& socket, ByteSpan datagram, const AddrPort& sender) {
    if (m_worker)
        m_worker->OnDatagram(socket, datagram, sender);
}

void CNetClientImpl::OnBrokenPacket(const AddrPort& sender, const char* text) {
    // A sender that matches no peer, or a client without a worker, still yields the warning, with
    // noHost as its host.
    const CRemotePeer_C* peer = m_worker ? m_worker->m_peers.FindByAddress(sender) : nullptr;
    EnqueWarning(ErrorInfoPtr::From(ErrorType_InvalidPacketFormat, peer ? peer->m_hostID : noHost, text));
}

HostID CNetClientImpl::GetHostIDByUdpAddress(const AddrPort& address) {
    return m_worker ? m_worker->GetHostIDByUdpAddress(address) : noHost;
}

void CNetClientImpl::RequestReceiveSpeed(const AddrPort& destination) {
    if (!m_udpSocket || m_udpSocket->IsClosed())
        return;
    // The request is a single byte, the message's type, with no body.
    const uint8_t probe[] = {static_cast<uint8_t>(wire::MessageType::speedProbe)};
    m_udpSocket->Send(MakeFilterTag(GetLocalHostID(), serverHost), destination, probe,
                      {.m_priority = MessagePriority::ring1, .m_destinationTag = serverHost});
}

int32_t CNetClientImpl::GetThroughputLimit() {
    return static_cast<int32_t>(m_worker ? m_settings.peerUdpLimit : DefaultServerSettings().peerUdpLimit);
}

void CNetClientImpl::LeaveClientList() {
    // Without an owner the client is in no list, so a repeated call does nothing.
    if (CListOwner* list = GetListOwner())
        list->Erase(this);
}

void CNetClientImpl::SetEventSink(INetClientEvent* sink) {
    // The check and the store share one hold of the main lock, so a Connect on another thread
    // cannot come between them. Cleanup leaves the sink alone, so it serves later connections too.
    const CriticalSectionLock lock(GetCriticalSection());
    RequireNoConnection();
    m_eventSink = sink;
}

// Resets what belongs to one connection and creates the worker that carries it on. True means only
// that the attempt has begun; a wrong state or address is told by an exception.
bool CNetClientImpl::Connect(const ConnectionParam& param) {
    // Disconnect releases the main lock while it sleeps between passes. This lock, which a waiting
    // Disconnect holds throughout, keeps a new connection from starting in those gaps.
    const CriticalSectionLock connecting(m_connectLock);
    ++m_connectCallCount;
    const CriticalSectionLock lock(GetCriticalSection());
    if (const ConnectionState state = GetServerConnectionState(); state != ConnectionState::disconnected)
        throw Exception(u"Wrong state(%s)! Disconnect() or GetServerConnectionState() may be required.",
                        GetConnectionStateName(state));
    if (m_worker)
        ReportError(format("Unstability in Connect #3! Process=%s", os::programPath().c_str()));
    if (m_serverUdp || m_udpSocket)
        ReportError(format("Unstability in Connect #1! Process=%s", os::programPath().c_str()));
    // Checked before the first reset below, so a refused address leaves the client's connection
    // state as it was.
    CheckAddress(param);
    m_upkeepInterval =
        param.m_upkeepInterval > 0 ? param.m_upkeepInterval : GetLibrarySettings().defaultUpkeepInterval;
    // A Countdown made without a first wait stands at 0 and fires the first time it is fed;
    // m_pingAlarm instead starts with a whole interval to go.
    m_upkeepCountdown = Countdown();
    m_socketServiceCountdown = Countdown();
    m_pingAlarm = Countdown(PingAlarmInterval());
    m_lastPingTime = Alarm();
    m_lastPeerPingReport = Now();
    m_udpPingCountdown = Countdown();
    // Cleanup may have been told to keep the events of the last connection for the application;
    // those not yet fetched are dropped here.
    m_workQueue.clear();
    m_postponedQueue.clear();
    m_connectTime = Now();
    m_clock.Restart();
    m_stats = {};
    m_statsCounter = 0;
    m_routerNameSent = false;
    m_scaledIntervals = {};
    // Gives the watch on FrameMove a fresh start, even if the application was already warned in an
    // earlier connection.
    m_lastFrameMoveTime = Now();
    m_serverTimeDiff = m_serverRecentPing = m_serverLastPing = 0;
    m_serverSessionKey.m_encryptCount = m_serverSessionKey.m_decryptCount = 0;
    m_selfSessionKey.m_encryptCount = m_selfSessionKey.m_decryptCount = 0;
    m_localHostID = noHost;
    m_tcpLayer = std::make_shared<CTcpLayer_C>(static_cast<ITcpLayerOwner_C&>(*this), &*m_heap);
    m_connectParam = param;
    m_leaveEventPosted = false;
    const std::string address(trim(m_connectParam.m_serverIP.utf8()));
    m_connectParam.m_serverIP = address.empty() ? "localhost" : address;
    m_serverUdp = std::make_shared<CServerUdpState_C>(*this);
    // Made last, when the state it finds through the client is ready. From here on the methods
    // that test m_worker treat the client as having a connection.
    m_worker = std::make_unique<CNetClientWorker>(*this);
    // The client joins the manager's clients with its connection; the disconnecting turn takes it out.
    if (!GetListOwner())
        m_manager->m_clients.PushBack(this);
    return true;
}

// Asks the worker to close, then watches it until it is done, the process stops or the deadline
// passes. Each way out goes through `finish`, so the client can connect again afterwards.
void CNetClientImpl::Disconnect(double gracefulTimeout, ByteSpan comment) {
    // A caller that holds the main lock (a proxy's notification does) keeps the worker from finishing, so
    // waiting would only hang the caller until the limit: such a call cleans up at once.
    const bool mayWait = !GetCriticalSection().IsLockedByCurrentThread();
    // The order is this lock first and the main lock second. A caller that already holds the main
    // lock would reverse it and could deadlock with a thread in Connect, hence the flag.
    const CriticalSectionLock connecting(m_connectLock, mayWait);
    {
        const CriticalSectionLock lock(GetCriticalSection());
        ++m_manager->m_disconnectCallCount;
        ++m_disconnectCallCount;
    }
    // With a timeout of 2 the limit is max(4, 100) = 100 seconds; with 60 it is 120.
    const double deadline = Now() + std::max(gracefulTimeout * 2, shortestDisconnectLimit);
    {
        const CriticalSectionLock lock(GetCriticalSection());
        if (m_worker)
            m_worker->LogDisconnectCall();
    }
    using State = CNetClientWorker::State;
    // Runs under the main lock that the current pass holds.
    const auto finish = [this] {
        Cleanup(true);
        DropWorker();
    };
    // The first two passes follow each other at once: a client that was never connected, or whose
    // worker is already done, needs no wait.
    for (int pass = 0;; os::sleepMilliseconds(pass++ > 0 ? 10 : 0)) {
        // Taken anew in each pass and released before the sleep, so the worker can get it and make
        // progress. The sleep is 0 ms after pass 0 and 10 ms after each later one.
        const CriticalSectionLock lock(GetCriticalSection());
        if (!m_worker) {
            if (m_serverUdp || m_udpSocket)
                ReportError(format("Unstability in Disconnect #1! Process=%s", os::programPath().c_str()));
            return finish();
        }
        if ((m_worker->GetState() == State::Closed && m_worker->GetGarbageCount() == 0) ||
            ProcessStopFlag().load())
            return finish();
        if (!mayWait) {
            // DropWorker unregisters only a closed worker from the manager, so the state is set
            // before `finish`. On this path BeginDisconnect is never called, and the timeout and
            // the comment go unused.
            m_worker->SetState(State::Closed);
            return finish();
        }
        if (!m_manager->GetCompletionPort()) {
            m_worker->SetState(State::Closed);
            ReportError(format("Unstability in Disconnect #2! Process=%s", os::programPath().c_str()));
            return finish();
        }
        if (Now() > deadline) {
            ReportError(
                format("CNetClient.Disconnect seems to be freezed ## State=%d##GarbageCount=%d##Process=%s",
                       static_cast<int>(m_worker->GetState()), m_worker->GetGarbageCount(),
                       os::programPath().c_str()));
            // Set after the report, which is to show the state in which the worker got stuck.
            m_worker->SetState(State::Closed);
            return finish();
        }
        // The request is made once, after the checks above have found a reason to wait; later
        // passes only watch.
        if (pass == 0)
            m_worker->BeginDisconnect(gracefulTimeout, comment);
    }
}

// Needs the main lock and may run repeatedly: the pointers and lists it has emptied are simply
// found empty. It leaves m_worker in place, for DropWorker to deal with.
void CNetClientImpl::Cleanup(bool dropWork) {
    m_serverUdp.reset();
    // An operation in flight still needs the layer, so the manager takes it over. It is parted
    // from its owner first, because the client may be gone before the operation ends.
    if (m_tcpLayer && m_tcpLayer->HasIssuedIo()) {
        m_tcpLayer->ReleaseOwner();
        m_manager->AddClosingSocket(std::move(m_tcpLayer));
    }
    m_tcpLayer.reset();
    if (m_udpSocket && m_udpSocket->HasIssuedIo())
        m_manager->AddClosingSocket(std::move(m_udpSocket));
    m_udpSocket.reset();
    // Moves the recycled sockets into m_garbageSockets, so it has to come before the loop that
    // sorts those.
    DisposeRecycledSockets();
    for (std::shared_ptr<CUdpSocket_C>& socket : m_garbageSockets) {
        if (socket->HasIssuedIo())
            m_manager->AddClosingSocket(std::move(socket));
    }
    m_garbageSockets.clear();
    if (dropWork)
        m_workQueue.clear();
    m_selfSessionKey = {};
    m_leaveEventPosted = false;
    m_serverTimeDiff = m_serverRecentPing = m_serverLastPing = 0;
    m_udpMessagesSent = 0;
    m_udpSetupTried = false;
    m_postponedQueue.clear();
    // A second Stop changes nothing, since a stopped clock reads its held value and stores that
    // again.
    m_clock.Stop();
    m_scaledIntervals = {};
    m_stats = {};
    m_statsCounter = 0;
    m_cleanupCounters = 0;
    m_routerNameSent = false;
    m_deliveryReportTime = GetLibrarySettings().deliveryReportInterval;
    m_pingFrequencyFactor = 1.0;
    m_applicationValue = 0;
    m_optionBytes = {};
    m_connectTime = 0;
    m_sendQueueAlarm = Alarm();
    m_sendQueueWatch = SendQueueWatch();
    m_delayedReceives.clear();
    m_serverSessionKey = {};
    m_loopbackQueue.clear();
    m_randomRange = {};
    m_settings = DefaultServerSettings();
    m_localHostID = noHost;
    m_connectParam = {};
    m_groups.RemoveAll();
    m_remotePeers.RemoveAll();
}

void CNetClientImpl::GarbageSocket(std::shared_ptr<CUdpSocket_C> socket) {
    if (!socket)
        return;
    // Closed at once, but kept in the list so that the object outlives any operation still in
    // flight; CollectGarbage or Cleanup lets go of it later.
    socket->Close();
    // Its peer may go before the socket does.
    socket->m_fragBoard.SetDelegate(this);
    m_garbageSockets.push_back(std::move(socket));
}

void CNetClientImpl::CollectGarbage(double now) {
    m_recycledUdpSockets.RemoveIf([&](std::shared_ptr<CUdpSocket_C>& socket) {
        // A socket recycled exactly 20 seconds ago stays; at 20.01 it goes.
        if (now - socket->m_recycleTime <= recycledSocketLife)
            return false;
        GarbageSocket(std::move(socket));
        return true;
    });
    // Comes after the recycled sockets, so one discarded just above can already be released in
    // this call if nothing is in flight.
    std::erase_if(m_garbageSockets, [](const auto& socket) { return !socket->HasOverlappedIo(); });
}

void CNetClientImpl::DisposeRecycledSockets() {
    for (auto& [port, socket] : m_recycledUdpSockets)
        GarbageSocket(std::move(socket));
    m_recycledUdpSockets.RemoveAll();
}

bool CNetClientImpl::Send(std::span<const HostID> remotes, const RmiContext& context,
                          const CSendFragRefs& message) {
    const CriticalSectionLock lock(GetCriticalSection());
    if (!m_worker)
        return false;
    // The router takes one contiguous span, so the pieces are joined first.
    CMessage assembled;
    message.ToAssembledMessage(assembled);
    return m_worker->m_router.Send(remotes, context, assembled.GetData());
}

bool CNetClientImpl::RouteAndSend(std::span<const HostID> remotes, const RmiContext& context,
                                  ByteSpan message) {
    const CriticalSectionLock lock(GetCriticalSection());
    if (!m_worker || !m_tcpLayer || !m_worker->HasJoined())
        return false;
    // The router's outcome is not passed on: true says that the message was handed over, not that
    // it was sent.
    m_worker->m_router.Route(remotes, context, message);
    return true;
}

// The pointer leads into the client or one of its peers, and the lock taken here ends with the
// call. A caller must hold the main lock itself for as long as it uses the key.
HostCipher* CNetClientImpl::GetCryptSessionKey(HostID host) {
    const CriticalSectionLock lock(GetCriticalSection());
    if (!m_worker)
        return nullptr;
    if (host == serverHost)
        return &m_serverSessionKey;
    // Until the server gives an id, m_localHostID is noHost; without the first test, asking for
    // noHost would then return the client's own key.
    if (host != noHost && host == m_localHostID)
        return &m_selfSessionKey;
    CRemotePeer_C* peer = m_remotePeers.Lookup(host);
    return peer ? &peer->m_cipher : nullptr;
}

bool CNetClientImpl::SendUserMessage(std::span<const HostID> remotes, const RmiContext& context,
                                     ByteSpan payload) {
    CheckPriority(context);
    CMessage message{ByteSpan()};
    message.Write(wire::MessageType::user);
    message.WriteByteArray(payload);
    const CriticalSectionLock lock(GetCriticalSection());
    // The agent is told before the send, so it also hears of messages that Send then refuses. The
    // length includes the message's type. VizNotify and Send take the main lock again, inside this
    // hold of it.
    VizNotify(remotes, {message.GetLength(), 0, "<User Defined Message>", context.m_encryptMode});
    CSendFragRefs pieces;
    pieces.Add(message);
    return Send(remotes, context, pieces);
}

void CNetClientImpl::SetPingFrequencyFactor(double factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors; `factor
    // <= 0` would let it through.
    if (!(factor > 0))
        throw Exception(u"Invalid parameter!");
    const CriticalSectionLock lock(GetCriticalSection());
    m_pingFrequencyFactor = factor;
}

void CNetClientImpl::SetApplicationValue(double value) {
    const CriticalSectionLock lock(GetCriticalSection());
    m_applicationValue = value;
}

void CNetClientImpl::TestFailure(SimulatedFailure failure) {
    const CriticalSectionLock lock(GetCriticalSection());
    // In any other state the request is ignored without an error.
    if (GetServerConnectionState() == ConnectionState::connected)
        m_worker->Simulate(failure);
}

CVizAgent& CNetClientImpl::CreateVizAgent(const String& serverAddress, uint16_t port, const String& login) {
    const CriticalSectionLock lock(GetCriticalSection());
    // Only the first call's address, port and login count; later calls get the same agent. Cleanup
    // does not touch it, so the reference outlasts connections and holds until the client is
    // destroyed.
    if (!m_vizAgent)
        m_vizAgent = std::make_unique<CVizAgent>(*this, serverAddress, port, login);
    return *m_vizAgent;
}

void CNetClientImpl::VizNotify(std::span<const HostID> remotes, const MessageSummary& summary) {
    const CriticalSectionLock lock(GetCriticalSection());
    if (m_vizAgent)
        m_vizAgent->NotifySend(remotes, summary);
}

// The agent sends no parameter text.
void CNetClientImpl::VizLog(HostID sender, RmiID id, const char* name, const std::string&) {
    const CriticalSectionLock lock(GetCriticalSection());
    if (m_vizAgent)
        m_vizAgent->NotifyReceive(sender, id, name);
}

void CNetClientImpl::NotifyVizOfState() {
    // Takes no lock, unlike the two notifications above: the caller already holds the main lock.
    if (m_vizAgent)
        m_vizAgent->NotifyConnectionState();
}

}  // namespace vantorel::larkmoor::Tolva
