/*
 * Connects clients of the library to a scripted server or to a local one and steps them until a
 * condition holds. The clients take their turn in FrameMove, so the waits have to call it; the rig
 * with two clients also serves the server and the routers in the same loop. What a client is told
 * lands in its lists, which the waits read.
 */
#include "support/library_rig.h"

#include "local_servers/referee.h"
#include "os/clock.h"
#include "wire/udp_messages.h"

namespace vantorel::larkmoor::Tolva {

RecordingApp::RecordingApp() {
    // The client is handed pointers to this object and its members. It is declared last among
    // them, and so is destroyed first.
    client->SetEventSink(this);
    client->AttachProxy(&proxy);
    client->AttachStub(&stub);
}

bool RecordingApp::say(HostID remote, std::string_view text, const RmiContext& context) {
    return client->SendUserMessage({&remote, 1}, context, asBytes(text));
}

void RecordingApp::OnP2PMemberJoin(HostID member, HostID group, int32_t count, ByteSpan) {
    events.push_back(format("%u joins %u of %d", member, group, count));
}

void RecordingApp::OnP2PMemberLeave(HostID member, HostID group, int32_t count) {
    events.push_back(format("%u leaves %u of %d", member, group, count));
}

void RecordingApp::OnReceiveUserMessage(HostID sender, const RmiContext& context, ByteSpan payload) {
    heard.push_back({sender, context.m_relayed, std::string(asText(payload))});
}

void ScriptedRig::join() {
    // Forgets an earlier join, or the wait below would end at once.
    joined.reset();
    connect(server.port());
    server.greet();
    server.welcome();
    await([&] { return joined.has_value(); });
}

void ScriptedRig::settle() {
    // The marker follows everything sent before it on the same connection, so once it is heard the
    // rest has been handled. It is then taken out of what the test sees.
    send(wire::PayloadMessage<wire::MessageType::user>{asBytes("settled")});
    await([&] { return !heard.empty() && heard.back().text == "settled"; });
    heard.pop_back();
}

void ScriptedRig::await(const std::function<bool()>& condition) {
    test::repeatUntil([&] {
        os::sleepMilliseconds(1);
        client->FrameMove();
        return condition();
    });
}

PeerRig::PeerRig(bool throughNat, double patience) {
    server.settings.tcpReceiveTimeout = patience;
    server.listen(0);
    servers::Referee& referee = *server.openUdp();
    // Swapped before the clients connect, so that the referee gives out the proxy's front as its
    // public address.
    if (throughNat)
        referee.publicAddress = AddrPort::FromNative(nat.emplace(referee.publicAddress.ToNative()).front());
    for (RecordingApp* app : {&a, &b}) {
        app->connect(server.port());
        await([&] { return app->joined.has_value(); });
    }
    await([&] { return a.client->GetPeerInfo(b.id()) && b.client->GetPeerInfo(a.id()); });
}

PeerRig::~PeerRig() {
    a.client->Disconnect(0, {});
    b.client->Disconnect(0, {});
}

void PeerRig::pump() {
    server.serve();
    if (nat)
        nat->pump();
    a.client->FrameMove();
    b.client->FrameMove();
}

void PeerRig::await(const std::function<bool()>& condition) {
    for (const double deadline = Now() + 60; !condition(); os::sleepMilliseconds(1)) {
        if (Now() > deadline)
            throw std::runtime_error("what the test waits for does not happen");
        pump();
    }
}

void PeerRig::punchThrough() {
    a.client->GetPeerUdpAddresses(b.id());
    awaitDirectSending();
}

void PeerRig::awaitDirectSending() {
    // Each client has one peer at most, so a sum of 2 means one on each side.
    await(
        [&] { return a.client->GetStats().m_directPeerCount + b.client->GetStats().m_directPeerCount == 2; });
    // A path is used once its latency is known.
    for (auto [from, to] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        RmiContext directOnly{.m_reliability = Reliability::unreliable, .m_allowRelaySend = false};
        await(
            [&, from = from, to = to] { return !to->heard.empty() || !from->say(to->id(), "", directOnly); });
    }
    // Trial messages may still be under way; they get 0.1 seconds to arrive before the lists are
    // cleared.
    await([&, end = Now() + 0.1] { return Now() > end; });
    a.heard.clear();
    b.heard.clear();
}

}  // namespace vantorel::larkmoor::Tolva
