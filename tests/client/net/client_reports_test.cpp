/*
 * Builds small logs and checks what faultReport takes from them: the last fault with what follows
 * it, then up to 80 lines from before it, or nothing when the run went on afterwards or the report
 * was already sent.
 */
#include "client/net/client_reports.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

std::string lines(std::string_view message, int count = 1) {
    std::string text;
    while (count-- > 0)
        text += "2026-03-07 09:05:03 " + std::string(message) + "\n";
    return text;
}

TEST(FaultReport, IsTheLastFaultWithTheLinesBeforeIt) {
    const std::string before = lines("fault 1") + lines("ordinary", 79);
    const std::string block = lines("fault 2") + lines("  detail", 5);
    EXPECT_EQ(faultReport(lines("too early") + before + block + lines("after", 10)),
              block + "\n--- the log before the fault ---\n" + before);
    // The 80 earlier lines alone take 1021 bytes each, so the report is cut to 32 KiB.
    EXPECT_EQ(faultReport(lines(std::string(1000, 'x'), 80) + block).size(), 32768u);
}

TEST(FaultReport, IsEmptyUnlessAnUnreportedFaultEndedTheRun) {
    EXPECT_EQ(faultReport(lines("ordinary")), "");
    EXPECT_EQ(faultReport(lines("fault 1") + lines("after", 11)), "");
    // A line read in eleven pieces counts as eleven lines after the fault; its line feed, read alone, is one.
    EXPECT_NE(faultReport(lines("fault 1") + lines(std::string(2047 * 10 - 21, 'x'))), "");
    // Time stamp and line feed take 21 bytes, so the case above is exactly ten pieces of 2047
    // bytes; one more x pushes the line feed into an eleventh.
    EXPECT_EQ(faultReport(lines("fault 1") + lines(std::string(2047 * 10 - 20, 'x'))), "");
    EXPECT_EQ(faultReport(lines("fault 1") + lines("crash report sent to the game server")), "");
}

}  // namespace
}  // namespace vantorel
