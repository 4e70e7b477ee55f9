/*
 * Checks how text survives being cut to a fixed buffer, converted between UTF-8, UTF-16 and code
 * pages, or put through a printf-like formatter with bad patterns. The last two tests cover
 * readers that return zero on failure and report it through ok(). The tests share no state.
 */
#include "os/fixed_text.h"
#include "os/text_reader.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

TEST(FixedText, CutsAtWholeCharacters) {
    FixedText<3> narrow{};
    // The ü takes two bytes, but only one is free after J beside the terminator.
    EXPECT_EQ((narrow = "Jürgen").view(), "J");
    EXPECT_EQ((narrow = u"Jürgen").view(), "J");
    narrow.format("%sx", "aü");
    EXPECT_EQ(narrow.view(), "a");

    FixedWideText<3> wide{};
    EXPECT_EQ((wide = "Jürgen").view(), u"Jü");
    // The flag needs a surrogate pair, and one unit is left.
    EXPECT_EQ((wide = u"a\U0001F3C1").view(), u"a");
}

TEST(Text, ConvertsBetweenEncodings) {
    EXPECT_EQ(toUtf16("Jürgen 한 \U0001F3C1"), u"Jürgen 한 \U0001F3C1");
    EXPECT_EQ(toUtf8(u"Jürgen 한 \U0001F3C1"), "Jürgen 한 \U0001F3C1");
    // Not valid UTF-8, so the bytes are read as Windows-1252.
    EXPECT_EQ(toUtf16("J\xfcrgen \x80"), u"Jürgen €");
    // An overlong slash, then an encoded surrogate.
    EXPECT_FALSE(isUtf8("\xc0\xaf"));
    EXPECT_FALSE(isUtf8("\xed\xa0\x80"));
    EXPECT_EQ(toCodePage(CodePage::korean, u"a한"), "a\xc7\xd1");
    EXPECT_EQ(fromCodePage(CodePage::korean, "a\xc7\xd1\xc7"), u"a한?");
}

TEST(WideFormat, FollowsPrintf) {
    EXPECT_EQ(formatWide(u"%s|%5s|%-4s|%.2s", "ü", u"ab", "c", u"xyz"), u"ü|   ab|c   |xy");
    EXPECT_EQ(formatWide(u"%02d:%+d %x %.1f%% %c", 7, 3, -1, 2.25f, 'k'), u"07:+3 ffffffff 2.2% k");
}

TEST(WideFormat, TakesAHostilePatternLiterally) {
    // The unmatched %d leaves the argument for %s.
    EXPECT_EQ(formatWide(u"%d %n %s %s 100%", "name"), u"%d %n name %s 100%");
    EXPECT_EQ(formatWide(u"%99999999999d", 1).size(), 64u);
    EXPECT_EQ(formatWide(u"%s!", std::string(5000, 'a')).size(), 1023u);
}

TEST(ByteReader, FailsForGoodAtTheEnd) {
    const Bytes bytes{1, 2, 3, 4, 5};
    ByteReader reader(bytes);
    EXPECT_TRUE(reader.holds(1, 4));
    EXPECT_FALSE(reader.holds(-1, 4));
    EXPECT_FALSE(reader.holds(INT64_MAX, 4));
    EXPECT_EQ(reader.read<uint32_t>(), 0x04030201u);
    EXPECT_EQ(reader.read<uint16_t>(), 0);
    // One byte remains, yet the earlier failure stands.
    EXPECT_EQ(reader.read<uint8_t>(), 0);
    EXPECT_FALSE(reader.ok());
}

TEST(WordReader, RefusesWhatIsNoFiniteNumber) {
    WordReader good(" key +12\t-1.5e1 ");
    EXPECT_EQ(good.word(), "key");
    EXPECT_EQ(good.integer(), 12);
    EXPECT_EQ(good.real(), -15);
    EXPECT_TRUE(good.ok());
    for (const char* text : {"", "x", "nan", "1e99"}) {
        WordReader bad(text);
        EXPECT_EQ(bad.real(), 0) << text;
        EXPECT_FALSE(bad.ok()) << text;
    }
}

}  // namespace
}  // namespace vantorel
