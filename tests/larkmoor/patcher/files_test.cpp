#include "dialog/resources.h"
#include "larkmoor/patcher/leap.h"
#include "larkmoor/patcher/page_text.h"
#include "larkmoor/patcher/settings.h"
#include "larkmoor/patcher/skin.h"
#include "os/files.h"
#include "support/folders.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vantorel::larkmoor {
namespace {

struct GameFolder : testing::Test {
    void write(std::string_view name, std::string_view text) { os::writeFile(folder / name, asBytes(text)); }

    test::TemporaryFolder folder;
    Settings settings{folder / "", folder / ""};
};

TEST_F(GameFolder, StartNeedsTheKeyOrDebugMode) {
    EXPECT_TRUE(settings.admits(std::string(defaultStartKey) + "abc"));
    for (const auto& [mode, admitted] : {std::pair{"1", true}, {"0", false}, {"Nothing", false}}) {
        write("Option.ini", std::string("[Option]\nDebugMode=") + mode);
        EXPECT_EQ(settings.admits(""), admitted) << mode;
    }
    write("vantorel_kesra.ini", "[Keys]\nstart=none");
    EXPECT_FALSE(settings.admits(""));
    EXPECT_FALSE(settings.admits(defaultStartKey));
}

TEST_F(GameFolder, SettingsOutliveTheImportOfTheLegacyFiles) {
    const std::string longHost = std::string(60, 'a') + ".example";
    write("vantorel_kesra.ini", "[Option]\nLanguage=2\n[Connection]\nsession_ip=shared\nsession_port=1");
    write("OPTION.INI", "[Option]\nLanguage=3");
    write("cliconfg.inp", "[SERVER]\nSESSIONIP=" + longHost + "\nSESSIONPORT=65538");
    EXPECT_EQ(settings.option("Language"), 3);
    EXPECT_EQ(settings.sessionServer().host, longHost);
    EXPECT_EQ(settings.sessionServer().port, 2);
    settings.setOption("Language", 4);
    EXPECT_EQ(settings.option("Language"), 4);

    os::removeFile(folder / "OPTION.INI");
    os::removeFile(folder / "cliconfg.inp");
    EXPECT_EQ(settings.option("Language"), 4);
    EXPECT_EQ(settings.sessionServer().host, "shared");
}

TEST_F(GameFolder, ThePatchServerIsItsAddressFileAndTheSettings) {
    EXPECT_EQ(settings.patchServer().host, "");
    write("PatchServer.ini", "[PatchServer]\nAddress=" + std::string(130, 'h'));
    write("vantorel_kesra.ini", "[Larkmoor]\nftp_user=plumvade\nftp_password=tarvo118");
    const PatchServerAccount account = settings.patchServer();
    EXPECT_EQ(account.host, std::string(127, 'h'));
    EXPECT_EQ(account.user, "plumvade");
    EXPECT_EQ(account.password, "tarvo118");
}

TEST_F(GameFolder, LeapIsPrivateAndKeepsAnyText) {
    const Credentials login{"Jürgen û", std::string(longestCredential, '~')};
    write("Leap", std::string(300, 'x'));
    EXPECT_EQ(ReadLeap(folder / ""), Credentials());

    ASSERT_TRUE(WriteLeap(folder / "", login));
    EXPECT_EQ(ReadLeap(folder / ""), login);
    // As closed as the system makes a private file: for its owner alone, where the file modes tell owner
    // and others apart.
    using std::filesystem::perms;
    ASSERT_TRUE(os::replacePrivateFile(folder / "private", asBytes("x")));
    ASSERT_TRUE(os::writeFile(folder / "ordinary", asBytes("x")));
    const auto access = [&](const char* name) {
        return std::filesystem::status(folder / name).permissions();
    };
    EXPECT_EQ(access("Leap"), access("private"));
    if ((access("ordinary") & perms::others_write) == perms::none) {
        EXPECT_EQ(access("Leap"), perms::owner_read | perms::owner_write);
    }
    const std::string file = test::textOf(folder / "Leap");
    EXPECT_EQ(file.find("~~~~"), std::string::npos);
    EXPECT_EQ(file.find(ScrambleLeapField("~~~~")), std::string::npos);
    EXPECT_EQ(file.substr(128, 128), std::string(128, '\0'));

    WriteLeap(folder / "", {"ann", ""});
    EXPECT_EQ(test::textOf(folder / "Leap").size(), 128u);
    EXPECT_EQ(ReadLeap(folder / ""), (Credentials{"ann", ""}));
}

TEST_F(GameFolder, LeapInTheClearIsReadOnceAndSealed) {
    const auto field = [](std::string_view text) {
        std::string scrambled = ScrambleLeapField(text);
        return scrambled.append(128 - text.size(), '\0');
    };
    write("Leap", field("ann") + field("secret word"));
    EXPECT_EQ(ReadLeap(folder / ""), (Credentials{"ann", "secret word"}));
    EXPECT_EQ(test::textOf(folder / "Leap").find(ScrambleLeapField("secret")), std::string::npos);
    EXPECT_EQ(ReadLeap(folder / ""), (Credentials{"ann", "secret word"}));
}

TEST(Resources, OnlyAKnownLanguagePaintsTheBottomPanel) {
    auto module = os::ResourceModule::open(dialog::larkmoorProgram(test::buildFolder() + "/game/"));
    ASSERT_TRUE(module) << "Larkmoor is built before its tests";
    Skin skin{dialog::ResourcePictures(std::move(module))};
    const auto panelPixel = [&](int32_t language, bool loggedIn) {
        dialog::Picture window(dialogWidth, dialogHeight);
        skin.paint(window, {.loggedIn = loggedIn, .language = language});
        return std::pair(window.at(100, 290), window.at(100, 10));
    };
    for (const bool loggedIn : {false, true}) {
        const auto [emptyPanel, emptyTop] = panelPixel(0, loggedIn);
        for (const int32_t language : {1, 2, 3, 4}) {
            const auto [panel, top] = panelPixel(language, loggedIn);
            EXPECT_NE(panel, emptyPanel) << language;
            EXPECT_EQ(top, emptyTop) << "the top bar is the same in every language";
        }
        EXPECT_EQ(panelPixel(5, loggedIn).first, emptyPanel);
    }
}

TEST(NewsPage, KeepsTextAndWebLinksOnly) {
    const char* html = "<HEAD><title>x</title><Script>if (a<b) c()</SCRIPT></HEAD><!-- a > b -->"
                       "<h2>Cup &amp; more</h2>Caf&#233; <a href='cup?a=1&amp;b'>here</a>.<br>"
                       "<a href=/top>top</a> <a href=\"file:///etc\">R&D</a> <b";
    std::string read;
    for (const PageWord& word : readPage(html, "http://site/news/page.php")) {
        constexpr const char* gaps[] = {"", " ", "|", "||"};
        read += gaps[int(word.gap)] + std::string(word.heading ? "#" : "") + word.text;
        read += word.link.empty() ? "" : "(" + word.link + ")";
    }
    EXPECT_EQ(read, "||#Cup #& #more||Café here(http://site/news/cup?a=1&b).|top(http://site/top) R&D");
}

}  // namespace
}  // namespace vantorel::larkmoor
