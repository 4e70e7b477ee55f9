#include "support/client.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests))
        vantorel::test::prepareClientOnce();
    return RUN_ALL_TESTS();
}
