/*
 * Checks how log lines written under RemoteInput are limited and counted, and how the log level is
 * read from the settings. The limit tests run on a clock that they move by hand through the shared
 * variable now, so a minute passes without waiting. Their fixture notes the length of the log at
 * the start, and they look only at what was added since. The level test switches the game folder
 * for each case while the log stays the same.
 */
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "os/files.h"
#include "support/client.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantorel {
namespace {

int64_t now = 0;

struct RemoteLog : testing::Test {
    RemoteLog() {
        now += 600'000;  // Past the minutes of any test before.
        setLogClock([] { return now; });
        // Written before the length is taken, so a count still owed from an earlier test comes out
        // here and stays out of added().
        log("test: begins");
        before = test::logText().size();
    }
    ~RemoteLog() override { setLogClock(nullptr); }

    std::string added() const { return test::logText().substr(before); }

    size_t before = 0;
};

constexpr const char* leftOut = "more lines of \"peer: %d said hello\" within a minute were left out";

/// Lines that peers said so, not counting the lines that count them.
int heard(const std::string& lines, const std::string& what) {
    // A count line quotes the format with its literal %d, so it contains "said hello" as well and
    // has to be subtracted.
    return test::countOf(lines, "said " + what) - test::countOf(lines, "%d said " + what);
}

void hearHello(int times) {
    const RemoteInput remote;
    for (int peer = 0; peer < times; ++peer)
        log("peer: %d said hello", peer);
}

TEST_F(RemoteLog, AKindOfLineIsWrittenAFewTimesAMinuteAndThenCounted) {
    hearHello(1000);
    // One millisecond short of the minute, so these five are left out too: 1005 lines less the 10
    // written give the 995 expected below.
    now += 59'999;
    hearHello(5);
    EXPECT_EQ(heard(added(), "hello"), int{remoteLinesPerMinute});
    EXPECT_EQ(test::countOf(added(), leftOut), 0);

    now += 1;
    hearHello(3);
    const std::string lines = added();
    EXPECT_EQ(heard(lines, "hello"), int{remoteLinesPerMinute} + 3);
    EXPECT_EQ(test::countOf(lines, "log: 995 " + std::string(leftOut)), 1);
    // Peer 0 speaks in both bursts, so the search for its second line starts at the count.
    EXPECT_LT(lines.find("log: 995"), lines.find("peer: 0 said hello", lines.find("log: 995")));
}

TEST_F(RemoteLog, TheCountComesBeforeTheNextLineOnceTheMinuteIsOver) {
    hearHello(remoteLinesPerMinute + 2);
    log("test: local");
    now += 60'000;
    log("test: later");
    const std::string lines = added();
    EXPECT_EQ(test::countOf(lines, "log: 2 " + std::string(leftOut)), 1);
    EXPECT_LT(lines.find("test: local"), lines.find("log: 2 "));
    EXPECT_LT(lines.find("log: 2 "), lines.find("test: later"));

    // Nothing was left out in this minute, so no second count may follow.
    now += 60'000;
    log("test: at last");
    EXPECT_EQ(test::countOf(added(), "log: "), 1);
}

TEST_F(RemoteLog, EachKindAndEachThreadOutsideRemoteInputHaveTheirOwnMeasure) {
    std::jthread local([] {
        for (int line = 0; line < 50; ++line)
            log("test: local line %d", line);
    });
    {
        const RemoteInput remote;
        for (int line = 0; line < 50; ++line) {
            log("peer: %d said hello", line);
            log("peer: %d said goodbye", line);
        }
        // A nested RemoteInput(false) does not lift the limit of the scope around it: peer 99 is
        // left out. Peers 100 and 101 speak outside that scope and are written, hence the + 2
        // below.
        const RemoteInput traced(false);
        log("peer: %d said hello", 99);
    }
    local.join();
    log("peer: %d said hello", 100);
    const RemoteInput unbounded(false);
    log("peer: %d said hello", 101);

    const std::string lines = added();
    EXPECT_EQ(test::countOf(lines, "test: local line"), 50);
    EXPECT_EQ(heard(lines, "goodbye"), int{remoteLinesPerMinute});
    EXPECT_EQ(heard(lines, "hello"), int{remoteLinesPerMinute} + 2);
    EXPECT_EQ(test::countOf(lines, "peer: 99 said hello"), 0);
}

// The level is read once for each settings file, so each case reads it from a folder of its own, while the
// log stays where its first line went.
TEST(LogFile, TheLevelIsReadLowercasedAndAnythingElseIsInfo) {
    const std::string home = gameDir();
    log("test: the log begins");
    const test::TemporaryFolder folders;
    struct Case {
        const char* level;
        bool info, debug;
    };
    const Case cases[] = {{"OFF", false, false},
                          {"Debug", true, true},
                          {"verbose", true, false},
                          {"", true, false},
                          {"debugdebugdebugdebug", true, false}};
    int index = 0;
    for (const auto& [level, info, debug] : cases) {
        const std::string folder = folders / std::to_string(index++);
        ASSERT_TRUE(os::createFolders(folder));
        ASSERT_TRUE(
            os::writeFile(folder + "/vantorel_kesra.ini", asBytes(format("[Log]\nlevel=%s\n", level))));
        setGameDir(folder);
        log("test: info at [%s]", level);
        logDebug("test: debug at [%s]", level);
        setGameDir(home);
        const std::string lines = test::logText();
        // The count is compared with a bool, so true asks for exactly one line.
        EXPECT_EQ(test::countOf(lines, format("test: info at [%s]", level)), info) << level;
        EXPECT_EQ(test::countOf(lines, format("test: debug at [%s]", level)), debug) << level;
    }
}

}  // namespace
}  // namespace vantorel
