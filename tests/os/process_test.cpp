#include "os/process.h"

#include <gtest/gtest.h>

namespace vantorel::os {
namespace {

// A game started by hand may be given any text in the password's place; only a channel that was handed
// over is read, never the standard streams or a file.
TEST(HandedSecret, OnlyAChannelGivesOne) {
    for (const char* channel : {"", "x", "0", "1", "2", "-1", "3x", "99999", "4294967299"})
        EXPECT_FALSE(takeHandedSecret(channel)) << channel;
}

}  // namespace
}  // namespace vantorel::os
