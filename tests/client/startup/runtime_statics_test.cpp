// The statics that lie in the image itself, as the static constructors leave them, and their exit functions.

#include "client/net/rmi.h"
#include "client/net/tolva_support.h"
#include "client/runtime/std_string.h"
#include "client/startup/runtime_statics.h"
#include "support/client.h"

#include <gmock/gmock.h>

#include <cstring>

namespace vantorel {
namespace {

TEST(RuntimeStatics, StartTicksStringAndSendContextsHoldTheirFirstValues) {
    EXPECT_THAT(test::logText(), testing::HasSubstr("own_crt: static constructors: 110 ours, 37 skipped "
                                                    "(TolvaNet, own_net), 1 without a port"));
    EXPECT_EQ(*toPtr<uint32_t>(0x9ea128), *toPtr<uint32_t>(0x9ea0dc));
    EXPECT_EQ(toPtr<stdStringValue>(0x9ea0e0)->size(), 0u);

    // A context built here supplies the default routing for the first six; the last one, k = 6,
    // has 4 instead.
    const Tolva::RmiContext image{};
    for (int k = 0; k < 7; ++k) {
        // The contexts lie 88 bytes apart, so the last is at 0x9e5fe0 + 528 = 0x9e61f0.
        const auto& context = *toPtr<Tolva::RmiContext>(0x9e5fe0 + 88 * k);
        SCOPED_TRACE(k);
        EXPECT_EQ(context.forceRelayRatio, 0.1);
        EXPECT_EQ(context.maxDirectBroadcast, 0x7fffffffu);
        EXPECT_EQ(context.unreliableRouting, k == 6 ? 4u : image.unreliableRouting);
    }
}

TEST(RuntimeStatics, TheBlockListIsFreedBlockByBlockAtExit) {
    struct Block {
        uint8_t data[12];
        // A 32-bit link at offset 12, behind the data, as the exit function expects it.
        Ptr32<Block> next;
    };
    auto& first = *toPtr<Ptr32<Block>>(0x9ea58c);
    destructor6b52c0();  // An empty list frees nothing.
    EXPECT_EQ(first.value(), 0u);

    Block* blocks[3];
    for (Block*& block : blocks)
        block = static_cast<Block*>(tolvaHeapAlloc(sizeof(Block)));
    blocks[0]->next = blocks[1];
    blocks[1]->next = blocks[2];
    blocks[2]->next = nullptr;
    first = blocks[0];
    destructor6b52c0();
    // The head is cleared as well, so another run would find an empty list. The test does not free
    // the blocks itself.
    EXPECT_EQ(first.value(), 0u);
}

TEST(RuntimeStatics, TheMissingArgumentIsClearedThroughItsImportAndAFailureEndsTheProgram) {
    // The type is the first field of a variant, so this address is also that of the whole variant.
    auto* type = toPtr<uint16_t>(0x9e7d40);
    constexpr uint16_t VT_ERROR = 10, VT_BSTR = 8;
    *type = VT_ERROR;
    destroySlotVariantClear();
    // An error variant owns nothing, so clearing it comes down to setting the type to 0, which is
    // VT_EMPTY.
    EXPECT_EQ(*type, 0);

    // A text variant is one that nothing here can free.
    EXPECT_EXIT(
        {
            *type = VT_BSTR;
            destroySlotVariantClear();
        },
        testing::ExitedWithCode(3), "_com_error");
}

}  // namespace
}  // namespace vantorel
