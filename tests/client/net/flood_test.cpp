// Servers and peers that send one message again and again: the log stays small.

#include "client/host/log.h"
#include "client/host/patches.h"
#include "support/client.h"
#include "support/connection_rig.h"
#include "wire/frames.h"
#include "wire/messages.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

constexpr HostId peer = 60;
int64_t now = 0;

struct Flood : testing::Test, test::ConnectionRig {
    Flood() {
        // Time stands still unless a test moves now, so a whole flood falls into one minute of the
        // log, however slowly it runs.
        setLogClock([] { return now; });
    }
    ~Flood() override { setLogClock(nullptr); }

    /// Sends the message that often, lets the client hear it all, and answers how much the log grew.
    size_t logGrowth(Tolva::CNetClient* client, const Bytes& message, int times) {
        const size_t before = test::logText().size();
        join(client);
        server.introduce(20, peer);
        Bytes frames;
        for (int sent = 0; sent < times; ++sent) {
            wire::appendFrame(frames, message);
            // Frames go out in batches of just over 16 KiB, the last one whatever its size, and
            // the client reads between batches so that unread bytes do not pile up.
            if (frames.size() > 16 << 10 || sent + 1 == times) {
                server.sendRaw(frames);
                frames.clear();
                pump();
            }
        }
        // The close follows the last frame, so once the client reports that it left, it has heard
        // every message and the log has its full growth.
        server.close();
        test::repeatUntil([&] { return pump(), events.back().starts_with("left"); });
        return test::logText().size() - before;
    }
};

Bytes fromPeer(const char* rmi) {
    return wire::encode(wire::RelayedUnreliable{peer, hex(rmi)});
}

TEST_F(Flood, WhatAServerOrAPeerRepeatsIsLoggedAFewTimesAMinuteAndThenCounted) {
    struct Case {
        const char* what;
        Tolva::CNetClient* client;
        Bytes message;
        int times;
        std::vector<std::string> counted;
    };
    // Ten lines of a format are written and the rest counted: 20'000 messages leave 19'990, and
    // 50'000 leave 49'990. The last flood logs two formats for each message, and each has its own
    // count.
    const Case floods[] = {
        {"a message without a handler from the session server",
         all.session.netClient,
         hex("01 aa05"),
         20'000,
         {R"(log: 19990 more lines of "own_net: RMI %u from %u not handled")"}},
        {"clan chat through a peer",
         all.game.netClient,
         fromPeer("01 490d 01 02 6100"),
         50'000,
         {R"(log: 49990 more lines of "own_net: RMI %u from %u not handled")"}},
        {"a million items in no bytes",
         all.game.netClient,
         hex("01 7b05 ffff0f00"),
         20'000,
         {R"(log: 19990 more lines of "re_arrays: reader 0x%x: count %d%s, limit %d")",
          R"(log: 19990 more lines of "%s: %s from %u dropped: cut short or a bad array count")"}},
    };
    for (const Case& flood : floods) {
        // The first two floods share a log format, so a minute must pass before the second gets
        // ten lines and a count of its own.
        now += 60'000;
        EXPECT_LT(logGrowth(flood.client, flood.message, flood.times), 64u << 10) << flood.what;
        now += 60'000;
        log("test: a minute later");
        for (const std::string& count : flood.counted)
            EXPECT_EQ(test::countOf(test::logText(), count), 1) << flood.what;
        events.clear();
    }
}

}  // namespace
}  // namespace vantorel
