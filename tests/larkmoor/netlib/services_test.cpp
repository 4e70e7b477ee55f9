#include "larkmoor/netlib/client/client_impl.h"
#include "larkmoor/netlib/client/manager.h"
#include "larkmoor/netlib/client/server_udp.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "larkmoor/netlib/services/send_speed.h"
#include "larkmoor/netlib/services/upnp.h"
#include "larkmoor/netlib/services/viz_agent.h"
#include "os/clock.h"
#include "support/library_rig.h"
#include "wire/library_rmis.h"

#include <gmock/gmock.h>

namespace vantorel::larkmoor::Tolva {
namespace {

using namespace testing;
using namespace wire::TolvaC2S;
using namespace wire::TolvaS2C;

/// Accepts a connection and reads a request up to its closing zero.
std::string takeRequest(test::ScriptedServer& web) {
    web.accept();
    std::string request;
    test::repeatUntil([&] {
        uint8_t buffer[1024];
        request += asText({buffer, web.socket().receive(buffer).bytes});
        return request.ends_with('\0');
    });
    return request;
}

TEST(ErrorReports, AreEscapedCutAndSentOnlyToAChosenHost) {
    test::ScriptedServer web([] {});
    ErrorReporter reporter;
    reporter.Offer("unheard");
    GetLibrarySettings().errorReportHost = "127.0.0.1";
    GetLibrarySettings().errorReportPort = web.port();
    reporter.Offer("a #가\r\n" + std::string(3000, ' '));

    const std::string request = takeRequest(web);
    EXPECT_THAT(request, StartsWith("GET /TNReport/ReportError.php?Text=a%20%23%ea%b0%80%0d%0a%20"));
    EXPECT_EQ(request.find(" HTTP/1.1\r\n"), 35u + 2047);
    EXPECT_THAT(request, HasSubstr("\r\nHost: 127.0.0.1\r\n"));
}

TEST(ErrorReports, TellOfAServerUdpRecordThatOutlivedItsConnection) {
    test::ScriptedServer web([] {});
    GetLibrarySettings().errorReportHost = "127.0.0.1";
    GetLibrarySettings().errorReportPort = web.port();
    RecordingApp app;
    auto& client = static_cast<CNetClientImpl&>(*app.client);
    {
        const CriticalSectionLock lock(client.GetCriticalSection());
        client.m_serverUdp = std::make_shared<CServerUdpState_C>(client);
    }
    client.Disconnect();
    EXPECT_EQ(client.m_serverUdp, nullptr);
    EXPECT_THAT(
        takeRequest(web),
        StartsWith("GET /TNReport/ReportError.php?Text=Unstability%20in%20Disconnect%20%231!%20Process%3d"));
}

TEST(Upnp, TheRoutersNameReachesTheServerAndTheLatestNameIsAnswered) {
    os::Socket router = os::Socket::bindUdp({os::loopbackAddress, 0});
    test::ScriptedServer web([] {});
    test::ScriptedServer otherWeb([] {});
    ScriptedRig rig;
    {
        CNetClientManager& manager = *CNetClientManager::GetInstance();
        const CriticalSectionLock lock(manager.m_lock);
        manager.m_upnpSearchTarget = AddrPort::FromNative(router.localEndpoint());
    }
    rig.join();
    rig.send(RequestCreateUdpSocket{{{std::u16string_view(u"127.0.0.1")}, 9}});
    EXPECT_TRUE(rig.expect<NotifyUdpSocketCreated>().created);

    uint8_t search[200];
    os::Endpoint seeker;
    for (int i = 0; i < 3; ++i)
        test::repeatUntil([&] { return router.receiveFrom(search, seeker) == 98u; });
    // Two routers, told apart by the names of their hosts.
    for (const auto& [host, port] : {std::pair("127.0.0.1", web.port()), {"localhost", otherWeb.port()}})
        router.sendTo(
            asBytes(format("HTTP/1.1 200 OK\r\nLOCATION: http://%s:%d/root.xml\r\n\r\n", host, port)),
            seeker);
    EXPECT_THAT(takeRequest(web),
                StartsWith(format("GET /root.xml HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n", web.port())));
    web.sendRaw(asBytes("<friendlyName>Gate</friendlyName><modelDescription>AX1</modelDescription>"));
    web.close();
    EXPECT_EQ(rig.expect<ReportNatDeviceName>().value.decoded(), u"GATE##AX1");
    EXPECT_EQ(rig.client->GetNatDeviceName().view(), u"GATE##AX1");

    takeRequest(otherWeb);
    otherWeb.sendRaw(asBytes("<FRIENDLYNAME>Edge</FRIENDLYNAME>"));
    otherWeb.close();
    test::repeatUntil([&] { return rig.client->GetNatDeviceName().view() == u"EDGE##"; });
}

TEST(SendSpeed, IsMeasuredWhenTheServerAsks) {
    os::Socket target = os::Socket::bindUdp({os::loopbackAddress, 0});
    GetLibrarySettings().sendSpeedTarget = "127.0.0.1";
    GetLibrarySettings().sendSpeedPort = target.localEndpoint().port;
    ScriptedRig rig;
    rig.join();
    rig.send(EnableSendSpeedMeasurement{true});
    const double speed = rig.expect<ReportSendSpeed>().value;
    EXPECT_GT(speed, 0);
    EXPECT_EQ(rig.client->GetMeasuredSendSpeed(), speed);
    uint8_t datagram[1000];
    os::Endpoint sender;
    EXPECT_EQ(target.receiveFrom(datagram, sender), 600u);
}

TEST(SendSpeed, AMeasurementNeedsNoRawSocketAndAnInterruptedOrRefusedOneReportsNothing) {
    os::Socket target = os::Socket::bindUdp({os::loopbackAddress, 0});
    struct Counting final : ISendSpeedMeasurerDg {
        void OnSendSpeedMeasured(double) override { ++reports; }
        std::atomic<int> reports = 0;
    } counting;
    const std::atomic<int>& reports = counting.reports;
    GetLibrarySettings().sendSpeedTarget = "127.0.0.1";
    GetLibrarySettings().sendSpeedPort = target.localEndpoint().port;
    {
        // Without the right to a raw socket (Linux never gives one of its kind) it only sends.
        CSendSpeedMeasurer measurer(counting);
        measurer.StartMeasure();
        test::repeatUntil([&] { return reports == 1; });
        EXPECT_GT(measurer.GetResult(), 0);

        // The send still out when the measurement stops ends it, so the measurer can shut down.
        measurer.StartMeasure();
        os::sleepMilliseconds(50);
        measurer.StopMeasure();
        os::sleepMilliseconds(600);
    }
    EXPECT_EQ(reports, 1);

    GetLibrarySettings().sendSpeedPort = 0;
    CSendSpeedMeasurer refused(counting);
    refused.StartMeasure();
    os::sleepMilliseconds(600);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(refused.GetResult(), 0);
}

TEST(VizAgent, LogsInSendsASnapshotAndNotesTraffic) {
    struct Monitor : servers::ServerListener {
        servers::Server server{vizProtocol, *this};
        std::vector<Bytes> notes;

        void onJoined(HostId) override {}
        void onLeft(HostId) override {}
        void onRmi(HostId agent, ByteSpan rmi) override {
            if (notes.empty())
                server.sendRmi(agent, ByteWriter().write(VizS2C::NotifyLoginOk.id).bytes());
            notes.emplace_back(rmi.begin(), rmi.end());
        }
    };
    ScriptedRig rig;
    Monitor monitor;
    monitor.server.listen(0);
    const auto awaitNotes = [&](size_t count) {
        rig.await([&] { return monitor.server.serve(), monitor.notes.size() == count; });
    };
    constexpr Rmi<> hello{3001, "h"};
    rig.stub.Handle(hello, [](HostID, const RmiContext&) {});
    rig.join();
    rig.server.introduce(20, 5);
    rig.settle();

    CVizAgent& agent = rig.client->CreateVizAgent("127.0.0.1", monitor.server.port(), "k");
    EXPECT_EQ(&rig.client->CreateVizAgent("127.0.0.1", 1, "other"), &agent);
    awaitNotes(4);
    EXPECT_EQ(agent.GetState(), CVizAgent::State::joined);
    rig.proxy.Call(hello, rig.self, ReliableSend);
    awaitNotes(6);
    EXPECT_THAT(
        monitor.notes,
        ElementsAre(Bytes{0xe9, 3, 2, 1, 1, 'k', 0, 7, 0, 0, 0}, Bytes{0xec, 3, 2, 0, 0, 0}, Bytes{0xed, 3},
                    Bytes{0xee, 3, 5, 0, 0, 0},
                    Bytes{0xea, 3, 1, 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 0xb9, 0x0b, 2, 1, 1, 'h', 0, 0},
                    Bytes{0xeb, 3, 7, 0, 0, 0, 2, 1, 1, 'h', 0, 0xb9, 0x0b, 0, 0}));
}

TEST(VizAgent, ARefusedLoginDisconnectsAndWaitsBeforeTheNextAttempt) {
    struct Monitor : servers::ServerListener {
        servers::Server server{vizProtocol, *this};
        int joins = 0, lefts = 0, logins = 0;

        void onJoined(HostId) override { ++joins; }
        void onLeft(HostId) override { ++lefts; }
        void onRmi(HostId agent, ByteSpan) override {
            // A reason that cannot be read refuses as well.
            if (logins++ == 0)
                server.sendRmi(agent, ByteWriter().write(VizS2C::NotifyLoginFailed.id).bytes());
        }
    };
    ScriptedRig rig;
    Monitor monitor;
    monitor.server.listen(0);
    rig.join();
    CVizAgent& agent = rig.client->CreateVizAgent("127.0.0.1", monitor.server.port(), "k");
    rig.await([&] { return monitor.server.serve(), monitor.lefts == 1; });
    rig.await([&] { return agent.GetState() == CVizAgent::State::idle; });
    for (int pass = 0; pass < 20; ++pass) {
        monitor.server.serve();
        os::sleepMilliseconds(10);
    }
    EXPECT_EQ(monitor.joins, 1);
    EXPECT_EQ(monitor.logins, 1);
    EXPECT_EQ(agent.GetState(), CVizAgent::State::idle);
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
