#include "client/host/calls.h"
#include "client/platform/d3d/com.h"
#include "client/runtime/memory.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vantorel {
namespace {

struct Thing {
    int id;
};

Thing made{7};

/// What the callee saw: its decoded arguments and the game slot while it ran.
struct Seen {
    int* number = nullptr;
    const char* text = nullptr;
    Ptr32<Thing>* watched = nullptr;
    uint32_t slotBefore = 1;
    uint32_t slotAfterStore = 1;
} seen;

enum class Then { Store, StoreAndThrow, Fail };

template <Then What>
struct Maker {
    using Signature = HRESULT(int*, const char*, Out<Thing>);
    HRESULT operator()(int* number, const char* text, Out<Thing> out) const {
        seen.number = number;
        seen.text = text;
        seen.slotBefore = seen.watched ? seen.watched->value() : 0;
        if constexpr (What == Then::Fail)
            return E_FAIL;
        out.adopt(&made);
        seen.slotAfterStore = seen.watched ? seen.watched->value() : 0;
        if constexpr (What == Then::StoreAndThrow)
            throw std::runtime_error("thrown after storing");
        return S_OK;
    }
};

class TypedCallTest : public testing::Test {
protected:
    void SetUp() override { seen = {}; }
};

TEST_F(TypedCallTest, DecodesGamePointersAndWritesAnArenaSlotBackAfterTheCall) {
    auto* number = gameNew<int>(5);
    auto* slot = gameNew<Ptr32<Thing>>();
    ASSERT_TRUE(inArena(slot));
    seen.watched = slot;
    const char text[] = "Skin.fx";
    const Ptr32<int> asPointer(number);

    EXPECT_EQ((TypedCall<HRESULT, Maker<Then::Store>{}>::call(asPointer, text, slot)), S_OK);
    EXPECT_EQ(seen.number, number);
    EXPECT_EQ(seen.text, text);
    // The callee wrote into a host slot of its own: the game slot took the value only after it returned.
    EXPECT_EQ(seen.slotAfterStore, 0u);
    EXPECT_EQ(slot->value(), arenaAddress(&made));
    EXPECT_GE(slot->value(), layout::firstHandle);
    EXPECT_EQ(slot->get(), &made);

    // A plain 32-bit value is decoded the same way; the result may be dropped.
    *slot = nullptr;
    TypedCall<void, Maker<Then::Store>{}>::call(arenaAddress(number), text, slot);
    EXPECT_EQ(seen.number, number);
    EXPECT_EQ(slot->get(), &made);
    gameDelete(slot);
    gameDelete(number);
}

TEST_F(TypedCallTest, TheArenaSlotIsWrittenBackOnUnwindingAndKeptWhenNothingIsStored) {
    auto* slot = gameNew<Ptr32<Thing>>();
    seen.watched = slot;
    EXPECT_THROW((TypedCall<HRESULT, Maker<Then::StoreAndThrow>{}>::call(nullptr, "", slot)),
                 std::runtime_error);
    EXPECT_EQ(slot->get(), &made);

    static Thing earlier{3};
    *slot = &earlier;
    const uint32_t before = slot->value();
    EXPECT_EQ((TypedCall<HRESULT, Maker<Then::Fail>{}>::call(nullptr, "", slot)), E_FAIL);
    EXPECT_EQ(seen.slotBefore, before);
    EXPECT_EQ(slot->value(), before);
    gameDelete(slot);
}

TEST_F(TypedCallTest, ASlotOutsideTheArenaIsPassedOnUnchanged) {
    Ptr32<Thing> hostSlot = nullptr;
    ASSERT_FALSE(inArena(&hostSlot));
    seen.watched = &hostSlot;
    EXPECT_EQ((TypedCall<HRESULT, Maker<Then::Store>{}>::call(nullptr, "", &hostSlot)), S_OK);
    // The callee stored straight into it.
    EXPECT_EQ(seen.slotAfterStore, arenaAddress(&made));
    EXPECT_EQ(hostSlot.get(), &made);

    // No slot at all reaches the callee as none.
    EXPECT_EQ(
        (TypedCall<HRESULT, Maker<Then::Fail>{}>::call(nullptr, "", static_cast<Ptr32<Thing>*>(nullptr))),
        E_FAIL);
}

/// A function that hands out an object through the address of a host pointer, as the sound system's do.
struct PlainMaker {
    using Signature = int(Thing**);
    static inline Thing* found = nullptr;  ///< What the host slot held when the function began.
    int operator()(Thing** out) const {
        if (!out)
            return 1;
        found = *out;
        *out = &made;
        seen.slotAfterStore = seen.watched->value();
        return 0;
    }
};

TEST_F(TypedCallTest, AHostPointerSlotIsServedForAGameSlotInsideOrOutsideTheArena) {
    static Thing earlier{3};
    auto* inside = gameNew<Ptr32<Thing>>(&earlier);
    Ptr32<Thing> outside = &earlier;
    for (Ptr32<Thing>* slot : {inside, &outside}) {
        seen.watched = slot;
        EXPECT_EQ((TypedCall<int, PlainMaker{}>::call(slot)), 0);
        EXPECT_EQ(PlainMaker::found, &earlier) << "the host slot starts from the game slot";
        // The host pointer went into a slot of the call's own; the game slot took it encoded afterwards.
        EXPECT_EQ(seen.slotAfterStore, arenaAddress(&earlier));
        EXPECT_EQ(slot->get(), &made);
    }
    EXPECT_EQ((TypedCall<int, PlainMaker{}>::call(static_cast<Ptr32<Thing>*>(nullptr))), 1);
    gameDelete(inside);
}

TEST_F(TypedCallTest, AGameSlotOutGuardStartsFromTheFieldAndStoresIntoIt) {
    auto* slot = gameNew<Ptr32<Thing>>();
    {
        GameSlotOut guard(*slot);
        EXPECT_EQ(guard.host(), nullptr);
        Out<Thing>(guard.host()).adopt(&made);
        EXPECT_EQ(slot->value(), 0u);
    }
    EXPECT_EQ(slot->get(), &made);
    gameDelete(slot);
}

}  // namespace
}  // namespace vantorel
