/*
 * Builds the byte messages by hand, passes them to `message` and asks nameColour what came of
 * them; a name without a colour gets back the fallback it was asked with.
 */
#include "client/game/shop/name_colours.h"

#include "client/game/shop/qiv_shop.h"
#include "client/state/app.h"

#include <gtest/gtest.h>

namespace vantorel::qivShop {
namespace {

constexpr uint32_t plain = 0xff123456;

// The whole answer has 7 + 4 + 4 + 1 + 8 = 24 bytes, so its first 23 are one short. The mask gives
// colour 2 alone.
Bytes update(int32_t qiv, uint8_t worn) {
    return ByteWriter().zeros(7).write(qiv).write(uint32_t{1} << 2).write(worn).zeros(8).take();
}

// The type of `length` sets how many bytes it takes in the record, and the byte before it states
// that width.
template <class Length>
void addRecord(ByteWriter& list, uint8_t colour, std::u16string_view name, Length length) {
    list.zeros(4).write(colour).write(uint8_t{2}).write(uint8_t{sizeof length}).write(length);
    for (char16_t unit : name)
        list.write(unit);
}

TEST(NameColours, AnAnswerCountsOnlyWhenItIsWhole) {
    app().playerName = "Ada";
    message(NameColourAnswer, ByteSpan(update(70, 2)).first(23));
    EXPECT_EQ(nameColour("Ada", plain), plain);

    message(NameColourAnswer, update(70, 2));
    EXPECT_EQ(app().qiv, 70);
    EXPECT_TRUE(wardrobe().owns(2));
    EXPECT_EQ(nameColour("Ada", plain), 0xffff4848);

    message(NameColourAnswer, update(70, 11));
    EXPECT_EQ(nameColour("Ada", plain), plain);
}

TEST(NameColours, ABadRecordEndsTheListAndKeepsThoseBefore) {
    // The list announces three records, and the third is well formed, so only the bad second one
    // can keep "After" from getting a colour.
    const auto endsAt = [](const std::u16string& before, auto badLength) {
        ByteWriter list;
        list.write(uint16_t{3});
        addRecord(list, 1, before, int16_t(before.size()));
        addRecord(list, 1, u"Bad", badLength);
        addRecord(list, 1, u"After", int8_t{5});
        message(NameColourList, list.bytes());
        EXPECT_EQ(nameColour(toUtf8(before), plain), 0xffffc020);
        EXPECT_EQ(nameColour("Bad", plain), plain);
        EXPECT_EQ(nameColour("After", plain), plain);
    };
    // The value 3 is right here, but it is eight bytes wide. The next two lengths are negative and
    // far longer than the list. Each call uses a new first name, so an earlier list cannot satisfy
    // the check.
    endsAt(u"Zoë", int64_t{3});
    endsAt(u"Ben", int8_t{-1});
    endsAt(u"Cat", uint32_t{0x7fffffff});
}

}  // namespace
}  // namespace vantorel::qivShop
