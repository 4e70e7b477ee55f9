// The input is what reaches a client of Larkmoor's library that has joined and knows one peer: a series of
// records, each a byte that chooses the road, a length byte and that many bytes.

#include "larkmoor/netlib/client/worker.h"
#include "support/library_rig.h"

using namespace vantorel;
using namespace vantorel::larkmoor::Tolva;

namespace {

constexpr HostID peer = 5;

enum class Road { fromServer, fromPeer, fromStranger, asDatagram, count };

/// Nothing that the input says can make the client send or look up a name, for it loses its connection
/// before the worker thread gets a turn; a router search that it starts goes to a loopback port that nobody
/// answers.
void feed(CNetClientImpl& client, ByteReader input) {
    const CriticalSectionLock lock(client.GetCriticalSection());
    client.m_serverUdp = std::make_shared<CServerUdpState_C>(client);
    client.m_connectParam = {"127.0.0.1", 9};
    client.m_tcpLayer =
        std::make_shared<CTcpLayer_C>(static_cast<ITcpLayerOwner_C&>(client), &*client.m_heap);
    client.m_worker = std::make_unique<CNetClientWorker>(client);
    CNetClientWorker& worker = *client.m_worker;
    const AddrPort peerAddress("127.0.0.1", 9);
    client.m_localHostID = 7;
    client.m_tcpLayer->m_localAddr = peerAddress;
    client.m_settings.enableUpnp = false;
    worker.m_peers.OnMemberJoin({.group = 20, .member = peer, .sessionKey = asBytes("seed")});
    CRemotePeer_C& known = *worker.m_peers.Find(peer);
    known.TakeSocket(std::make_shared<CUdpSocket_C>(*client.m_manager->GetCompletionPort(), client,
                                                    client.m_stats, client, client));
    known.UseDirectPath(peerAddress, {});
    known.StartConnectionTrial();
    CUdpSocket_C socket(*client.m_manager->GetCompletionPort(), client, client.m_stats, client, client);

    for (double now = Now(); input.remaining() > 0; now += 1) {
        const auto road = static_cast<Road>(input.read<uint8_t>() % static_cast<int>(Road::count));
        const size_t length = input.read<uint8_t>();
        const ByteSpan bytes = input.take(std::min(length, input.remaining()));
        if (road == Road::asDatagram)
            worker.OnDatagram(socket, bytes, peerAddress);
        else if (road == Road::fromServer)
            worker.ProcessMessage_TolvaNetLayer(bytes, {{serverHost}});
        else
            worker.ProcessMessage_TolvaNetLayer(
                bytes, {{road == Road::fromPeer ? peer : noHost, peerAddress}, &socket});
        worker.m_peers.Heartbeat(now, 1);
    }
    // As the disconnecting turn ends: the worker has nothing left to work on.
    client.Cleanup(false);
    worker.SetState(CNetClientWorker::State::Closed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordingApp app;
    CNetClientManager& manager = *static_cast<CNetClientImpl&>(*app.client).m_manager;
    {
        const CriticalSectionLock lock(manager.m_lock);
        manager.m_upnpSearchTarget = AddrPort("127.0.0.1", 9);
    }
    app.stub.Handle(Rmi<String, ByteArray, NamedAddrPort>{3001, "all"}, [](auto&&...) {});
    feed(static_cast<CNetClientImpl&>(*app.client), ByteReader({data, size}));
    app.client->FrameMove();
    return 0;
}
