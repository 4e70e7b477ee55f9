/*
 * Checks how options and language texts are read, above all when the input is bad or incomplete.
 * Options are laid over defaults already in the app, and texts go into a table indexed by number,
 * where a chosen language is laid over English.
 */
#include "client/game/shell/app_settings.h"
#include "client/game/shell/language_texts.h"
#include "client/host/settings.h"
#include "support/client.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

std::u16string text(int32_t number) {
    return appText(static_cast<TextId>(number));
}

TEST(Options, SenselessValuesKeepTheirDefaults) {
    for (const auto& [key, value] : {std::pair{"Language", "9"},
                                     {"Shadow", "-1"},
                                     {"KeyBoardType", "1"},
                                     {"BGMVolume", "7.5"},
                                     {"EffectVolume", "-2"},
                                     {"NetMode", "0"}})
        writeSetting("Option", key, value);
    App& game = app();
    // The defaults have to be in place first, since readOptions leaves a field alone when it
    // rejects the value.
    appSettings(game);
    readOptions(game);
    EXPECT_EQ(game.language, Language::English);
    EXPECT_EQ(game.shadows, ShadowOption::All);
    EXPECT_EQ(game.keyboardType, KeyboardType::Azerty);
    EXPECT_EQ(game.sound.musicVolume, 1);
    // The -2 is not clamped to 0: the volume stays at 0.8.
    EXPECT_EQ(game.sound.effectVolume, 0.8f);
    EXPECT_FALSE(game.netMode);
}

TEST(LanguageTexts, BadLinesAreSkippedAndLongOnesCut) {
    // Reading sets only the texts that the file names: those that earlier tests of the program read stay.
    for (auto& earlier : app().languageTexts)
        earlier = FixedWideText<128>{};
    // The input starts with a UTF-8 byte order mark, and its doubled backslash is a literal \\n
    // that becomes a line break in the text. Blanks and the carriage return at the end of a line
    // are dropped. The second [2] has no text and does not wipe the first.
    readLanguageTexts(
        app(), "\xef\xbb\xbf[2] Grüße\\nzwei \r\n; [3] comment\n[256] far\n[-1] before\n[x] none\n[4 open\n"
               "[5] " +
                   std::string(300, 'a') + "\n[2]\n[255]last");
    EXPECT_EQ(text(2), u"Grüße\nzwei");
    EXPECT_EQ(text(0) + text(3) + text(4) + text(6), u"");
    // A text holds 128 units including the terminator, so 127 of the 300 letters remain.
    EXPECT_EQ(text(5), std::u16string(127, u'a'));
    // 255 is the highest number accepted, and the last line needs no line break.
    EXPECT_EQ(text(255), u"last");
}

TEST(LanguageTexts, EnglishFillsInForWhatALanguageLacks) {
    test::putGameFile(languageFilePath(Language::English), "[1] one\n[2] two");
    test::putGameFile(languageFilePath(Language::German), "[1] eins");
    app().language = Language::German;
    ASSERT_TRUE(loadLanguageTexts(app()));
    // Text 1 comes from the German file, and text 2, which it lacks, from the English one.
    EXPECT_EQ(text(1) + text(2), u"einstwo");

    app().language = Language::Italian;
    ASSERT_TRUE(loadLanguageTexts(app()));
    // Without a file for the chosen language, loading still succeeds but the language itself
    // changes to English. Only when the English file is gone too does it fail.
    EXPECT_EQ(app().language, Language::English);

    test::removeGameFile(languageFilePath(Language::English));
    EXPECT_FALSE(loadLanguageTexts(app()));
}

}  // namespace
}  // namespace vantorel
