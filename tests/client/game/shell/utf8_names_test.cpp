/*
 * Converts each text into a field of `room` units and compares what stands before the terminating
 * zero.
 */
#include "client/game/shell/utf8_names.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vantorel::test {
namespace {

TEST(Utf8Names, SequencesOfOneToThreeBytesBecomeOneUnitAndTheResultIsCutToTheField) {
    // `room` includes the terminating zero, so 4 units keep three letters of "abcdef".
    const struct {
        const char* text;
        size_t room;
        std::u16string wide;
    } cases[] = {
        {"ann", 8, u"ann"},
        {"\xc3\xa9t\xc3\xa9", 8, u"\u00e9t\u00e9"},
        {"\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98", 8, u"\uae40\ucca0\uc218"},
        {"abcdef", 4, u"abc"},
        {"ab\xea\xb9", 8, u"ab"},  // The last sequence lacks a byte.
        {"", 8, u""},
        {nullptr, 8, u""},
    };
    const App game{};
    for (const auto& [text, room, wide] : cases) {
        SCOPED_TRACE(text ? text : "null");
        std::array<char16_t, 8> out;
        // The filler is not zero, so the zero that ends the result must come from the conversion.
        out.fill(u'#');
        utf8ToWide(game, text, std::span(out).first(room));
        EXPECT_EQ(std::u16string(out.data()), wide);
    }
}

}  // namespace
}  // namespace vantorel::test
