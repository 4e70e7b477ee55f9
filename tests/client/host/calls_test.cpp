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

/// A client function that fills its 32-bit result slot, as the containers' partners do; it notes what the
/// caller's out-pointer held meanwhile.
Thing* const* watchedOut = nullptr;
Thing* outDuringCall = nullptr;
uint32_t slotOnEntry = 1;

Ptr32<Thing>& fill(Ptr32<Thing>& result, Thing* value, bool thenThrow) {
    slotOnEntry = result.value();
    result = value;
    outDuringCall = *watchedOut;
    if (thenThrow)
        throw std::runtime_error("thrown after filling");
    return result;
}

/// The same with the guard as its parameter, passed on once more.
void fillParameter(HostSlot<Thing> slot, Thing* value) {
    const auto inner = [](HostSlot<Thing> again, Thing* to) { fill(again, to, false); };
    inner(std::move(slot), value);
}

TEST(HostSlotTest, AHostOutPointerGoesAsA32BitSlotDecodedBackAfterTheCallAndOnUnwinding) {
    auto* inArenaThing = gameNew<Thing>(Thing{4});
    Thing* out = inArenaThing;
    watchedOut = &out;

    fill(HostSlot<Thing>(out), &made, false);
    EXPECT_EQ(slotOnEntry, arenaAddress(inArenaThing)) << "the slot starts with the pointer, encoded";
    EXPECT_EQ(outDuringCall, inArenaThing) << "written back only after the call";
    EXPECT_EQ(out, &made);

    EXPECT_THROW(fill(HostSlot<Thing>(out), inArenaThing, true), std::runtime_error);
    EXPECT_EQ(out, inArenaThing);

    fillParameter(out, &made);
    EXPECT_EQ(outDuringCall, inArenaThing);
    EXPECT_EQ(out, &made) << "a guard passed on writes back once, with the last value";
    gameDelete(inArenaThing);
}

TEST(HostSlotTest, ASlotOfGameMemoryTakesTheValueAsItStandsAndNoOutPointerIsNone) {
    auto* field = gameNew<Ptr32<Thing>>();
    *field = &made;
    const uint32_t handle = field->value();
    {
        HostSlot<Thing> guard(*field);
        EXPECT_FALSE(guard.decodes());
        ASSERT_NE(guard.get(), field) << "the call fills a slot of its own";
        EXPECT_EQ(guard.get()->value(), handle);
        *guard = nullptr;
        EXPECT_EQ(field->value(), handle);
    }
    EXPECT_EQ(field->value(), 0u);
    gameDelete(field);

    HostSlot<Thing> none(nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
}

}  // namespace
}  // namespace vantorel
