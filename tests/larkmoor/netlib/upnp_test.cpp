#include "larkmoor/netlib/services/upnp.h"
#include "support/network.h"

#include <gmock/gmock.h>

#include <future>

namespace vantorel::larkmoor::Tolva {
namespace {

using namespace testing;

TEST(Upnp, TakesOnlyPlainDescriptionAddresses) {
    EXPECT_THAT(
        FindDescriptionUrl("HTTP/1.1 200 OK\r\nLOCATION: http://192.168.0.1:5431/dyndev/uuid.xml\r\n"),
        Optional(FieldsAre("http", "192.168.0.1", "", "", "/dyndev/uuid.xml", "", 5431)));
    EXPECT_THAT(FindDescriptionUrl("http://me:word@gate/a?b.xml"),
                Optional(FieldsAre("http", "gate", "me", "word", "/a", "?b.xml", 80)));
    // Blanks and line ends would change the request that the URL goes into.
    for (const char* answer :
         {"http://gate/a", "a.xml http://gate/b.xml", "http://gate/\r\nX: a.xml", "http://gate/a b.xml",
          "http://gate:70000/a.xml", "http:///a.xml", "https://gate/a.xml"})
        EXPECT_FALSE(FindDescriptionUrl(answer)) << answer;
}

TEST(Upnp, NamesTheRouterInUpperCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"<friendlyName>Gate</friendlyName><modelDescription>AX1</modelDescription>", "GATE##AX1"},
        {"<FriendlyName>Gate</FriendlyName>", "GATE##"},
        {"<MODELDESCRIPTION>ax1</MODELDESCRIPTION><FRIENDLYNAME>", "##AX1"},
        {"</friendlyName>Gate<friendlyName>", "##"},
        {"<root/>", "##"},
        // Letters beyond ASCII in the narrow texts' code page, as the system upper-cases them.
        {"<friendlyName>Caf\xe9</friendlyName>", "CAF\xc9##"},
    };
    for (const auto& [description, name] : cases)
        EXPECT_EQ(RouterNameOf(description), name) << description;
}

/// A discovery whose completions and upkeeps the test runs, on a clock of its own.
struct UpnpRig : ICompletionPortEventSink {
    using Device = CDiscoveringNatDevice;
    using Context = CSsdpContext;

    void OnCompletionPortWarning(CompletionPort&, const std::string&) override {}
    void upkeep() {
        const CriticalSectionLock held(lock);
        for (CompletionRecord record; port.WaitForCompletion(record, 0);) {
            port.AttachContext(record);
            if (record.context)
                record.context->OnCompletion(record);
        }
        upnp.FrameMove(now);
    }
    void await(const std::function<bool()>& condition) {
        test::repeatUntil([&] { return upkeep(), condition(); });
    }
    std::optional<Device::State> stateOf(const std::string& host) {
        const Device* device = upnp.FindDevice(host);
        return device ? std::optional(device->GetState()) : std::nullopt;
    }
    /// Hears every search, and answers the last one with that description address.
    void answerSearches(const std::string& location) {
        const size_t expected = std::max<size_t>(GetLocalIPAddresses().size(), 1) * 3;
        uint8_t search[200];
        os::Endpoint seeker;
        for (size_t heard = 0; heard < expected;)
            await([&] { return router.receiveFrom(search, seeker) == 98u && ++heard; });
        router.sendTo(asBytes("HTTP/1.1 200 OK\r\nST:upnp:rootdevice\r\nLOCATION: " + location + "\r\n\r\n"),
                      seeker);
    }
    std::string takeRequest(test::ScriptedServer& web) {
        web.accept();
        std::string request;
        await([&] {
            uint8_t buffer[1024];
            request += asText({buffer, web.socket().receive(buffer).bytes});
            return request.ends_with('\0');
        });
        return request;
    }

    CriticalSection lock;
    CompletionPort port{*this, lock};
    os::Socket router = os::Socket::bindUdp({os::loopbackAddress, 0});
    double now = 0;
    CUpnp upnp{port, now, AddrPort::FromNative(router.localEndpoint())};
};

TEST(Upnp, SearchesFromEveryAddressFetchesTheDescriptionAndStopsAfterTenMinutes) {
    UpnpRig rig;
    EXPECT_TRUE(rig.upnp.NeedsUpkeep());
    rig.upkeep();
    std::vector<std::string> addresses = GetLocalIPAddresses();
    if (addresses.empty())
        addresses.emplace_back();
    const auto& contexts = rig.upnp.GetContexts();
    ASSERT_EQ(contexts.size(), addresses.size());
    for (size_t i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(contexts[static_cast<int32_t>(i)]->GetLocalAddress(), addresses[i]);

    test::ScriptedServer web([&] { rig.upkeep(); });
    rig.answerSearches(format("http://127.0.0.1:%d/root.xml", web.port()));
    rig.await([&] { return rig.stateOf("127.0.0.1").has_value(); });
    for (const auto& context : contexts) {
        EXPECT_EQ(context->GetState(), UpnpRig::Context::State::listening);
        EXPECT_EQ(context->GetSearchesSent(), 3);
    }
    EXPECT_EQ(
        rig.takeRequest(web),
        format("GET /root.xml HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: Keep-Alive\r\n\r\n", web.port()) +
            '\0');
    rig.await([&] { return rig.stateOf("127.0.0.1") == UpnpRig::Device::State::receiving; });

    // Only the first 32768 bytes are read, and the router need not close the connection.
    std::string description = "<friendlyName>Gate</friendlyName>" + std::string(40000, ' ');
    description.replace(32760, 40, "<modelDescription>AX1</modelDescription>");
    web.sendRaw(asBytes(description));
    rig.await([&] { return !rig.stateOf("127.0.0.1"); });
    EXPECT_EQ(rig.upnp.GetNatDeviceName().view(), u"GATE##");

    rig.now = 600.5;
    rig.upkeep();
    EXPECT_TRUE(rig.upnp.NeedsUpkeep()) << "listens on";
    rig.now = 601;
    rig.upkeep();
    rig.upkeep();
    for (const auto& context : contexts)
        EXPECT_EQ(context->GetState(), UpnpRig::Context::State::finished);
    EXPECT_FALSE(rig.upnp.NeedsUpkeep());
    EXPECT_EQ(rig.upnp.GetNatDeviceName().view(), u"GATE##");
}

TEST(Upnp, AFetchWhoseConnectionFailsEndsAndIsNotTriedAgain) {
    UpnpRig rig;
    const uint16_t closedPort = os::Socket::listenTcp({os::loopbackAddress, 0}).localEndpoint().port;
    rig.answerSearches(format("http://127.0.0.1:%d/root.xml", closedPort));
    rig.await([&] { return rig.stateOf("127.0.0.1").has_value(); });
    rig.await([&] { return !rig.stateOf("127.0.0.1"); });
    EXPECT_TRUE(rig.upnp.GetNatDeviceName().IsEmpty());
}

TEST(Upnp, AStopClosesAFetchMidRequestAndTheWaitLastsUntilItsSocketIsClosed) {
    UpnpRig rig;
    test::ScriptedServer web([&] { rig.upkeep(); });
    rig.answerSearches(format("http://127.0.0.1:%d/root.xml", web.port()));
    rig.takeRequest(web);
    rig.await([&] { return rig.stateOf("127.0.0.1") == UpnpRig::Device::State::receiving; });

    rig.upnp.IssueStop();
    EXPECT_EQ(rig.stateOf("127.0.0.1"), UpnpRig::Device::State::closing);
    auto waited = std::async(std::launch::async, [&] { rig.upnp.WaitUntilIdle(); });
    EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "the fetch's socket is open until the next upkeep";
    rig.upkeep();
    EXPECT_EQ(waited.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(rig.stateOf("127.0.0.1"));
    uint8_t rest[16];
    test::repeatUntil([&] { return web.socket().receive(rest).closed; });
    EXPECT_FALSE(rig.upnp.NeedsUpkeep());
    EXPECT_TRUE(rig.upnp.GetNatDeviceName().IsEmpty());
}

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
