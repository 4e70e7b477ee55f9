// Applications of Larkmoor's networking library, and the servers that they are tried against.
#pragma once

#include "larkmoor/netlib/net_client.h"
#include "local_servers/server.h"
#include "support/nat_proxy.h"
#include "support/network.h"

namespace vantorel::larkmoor::Tolva {

/// A client that writes down all that it is told.
struct RecordingApp : INetClientEvent {
    struct Heard {
        HostID sender;
        bool relayed;
        std::string text;
    };

    RecordingApp();
    void connect(uint16_t port) { client->Connect({"127.0.0.1", port}); }
    bool say(HostID remote, std::string_view text, const RmiContext& context = {});
    HostID id() const { return client->GetLocalHostID(); }

    void OnJoinServerComplete(const ErrorInfo& info, ByteSpan) override { joined = info; }
    void OnLeaveServer(const ErrorInfo& info) override { left = info; }
    void OnError(const ErrorInfo& info) override { errors.push_back(info); }
    void OnWarning(const ErrorInfo& info) override { warnings.push_back(info); }
    void OnException(const Exception& caught) override {
        events.push_back(format("thrown %s", caught.what()));
    }
    void OnNoRmiProcessed(RmiID rmi) override { events.push_back(format("unknown %d", rmi)); }
    void OnP2PMemberJoin(HostID member, HostID group, int32_t count, ByteSpan) override;
    void OnP2PMemberLeave(HostID member, HostID group, int32_t count) override;
    void OnChangeP2PRelayState(HostID, ErrorType reason) override { relayChanges.push_back(reason); }
    void OnChangeServerUdpState(ErrorType reason) override { serverUdpChanges.push_back(reason); }
    void OnReceiveUserMessage(HostID sender, const RmiContext& context, ByteSpan payload) override;

    std::optional<ErrorInfo> joined, left;
    std::vector<ErrorInfo> errors, warnings;
    std::vector<ErrorType> relayChanges, serverUdpChanges;
    std::vector<std::string> events;
    std::vector<Heard> heard;
    IRmiProxy proxy{3000, 3010};
    IRmiStub stub{3000, 3010};
    std::unique_ptr<CNetClient> client = CNetClient::Create();
};

/// A client before a server whose every message the test writes.
struct ScriptedRig : RecordingApp {
    static constexpr HostID self = test::ScriptedServer::clientHost;

    ~ScriptedRig() override { server.close(); }

    void join();
    void send(const wire::Composite auto& message) { server.sendMessage(wire::encode(message)); }
    /// Returns when everything sent so far has been delivered.
    void settle();
    void await(const std::function<bool()>& condition);
    /// Skips the client's messages up to the next of the kind, whose views last until the next call.
    template <class Message>
    Message expect() {
        for (;;) {
            lastMessage = server.nextMessage();
            if (const auto message = wire::decode<Message>(lastMessage))
                return *message;
        }
    }

    test::ScriptedServer server{[this] { client->FrameMove(); }};
    Bytes lastMessage;
};

/// Two clients in one group of a local server, each behind routers.
struct PeerRig : servers::ServerListener {
    /// `patience` is the seconds that TCP may be silent, and a reliable frame go unacknowledged.
    explicit PeerRig(bool throughNat = true, double patience = 10);
    ~PeerRig();

    void pump();
    void await(const std::function<bool()>& condition);
    /// Returns when both send directly.
    void punchThrough();
    void awaitDirectSending();

    void onJoined(HostId client) override { server.joinGroup(group, client); }
    void onLeft(HostId) override { ++leftCount; }
    void onRmi(HostId, ByteSpan rmi) override { serverHeard.emplace_back(rmi.begin(), rmi.end()); }

    servers::Server server{{}, *this};
    HostID group = server.createGroup();
    std::optional<test::NatProxy> nat;
    std::vector<Bytes> serverHeard;
    int leftCount = 0;
    RecordingApp a, b;
};

}  // namespace vantorel::larkmoor::Tolva
