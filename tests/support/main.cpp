#include "support/client.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "fast");  // The dying child shares the game folder, and so the log.
    if (!GTEST_FLAG_GET(list_tests))
        vantorel::test::prepareClientOnce();
    return RUN_ALL_TESTS();
}
